// Files of the local stand-ins for outside services: their state and logs under
// "<data folder>/services/" and their settings under the resource folder "config/", with a tester's
// override file in the data folder.
//
// Every call runs on the main thread and finishes before it returns. A log line is one JSON object
// on one line, appended with a single write; if an earlier writer was killed mid-line, the new line
// starts on a line of its own, so a torn fragment never swallows the next line, and readers skip
// such fragments. Everything under services/ comes from outside the build and is read and written
// through DataFiles.h.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eg::services {

/// "<data folder>/services/" of the current engine; created when missing.
std::filesystem::path stateFolder();

/// "<data folder>/services/<file>" of the current engine (nothing is created).
std::filesystem::path statePath(const std::string& file);

/// The settings "<resources>/config/<name>.json", with "<data folder>/services/<name>.json" merged
/// over it (a JSON merge patch: keys of the override replace or add, nested objects merge, null
/// removes). A missing file or one that is not a JSON object logs an error (a missing override is
/// normal and silent) and counts as an empty object, so the caller's own defaults apply. An
/// override is read only as a regular file (see DataFiles.h): a link, FIFO or folder in its place,
/// one over 1 MiB or one nested deeper than 64 levels is ignored too. A fault of an override is
/// logged once, not at every read, and again when it changes or comes back after a mend.
nlohmann::json readSettings(const std::string& name);

/// The value at `key` of a settings object, or `fallback` when it is missing or of another type.
std::string settingString(const nlohmann::json& settings, const std::string& key,
                          const std::string& fallback = "");
double settingNumber(const nlohmann::json& settings, const std::string& key, double fallback);
bool settingFlag(const nlohmann::json& settings, const std::string& key, bool fallback);
/// A time-out in real seconds at `key` of a settings object: `fallback` when the key is missing,
/// and with a warning naming `owner` and the key when it is not a finite number above 0 (a wait
/// of 0 or less would give up before any answer could come).
double settingSeconds(const nlohmann::json& settings, const std::string& key, double fallback,
                      const std::string& owner);
/// The object at `key` of a settings object; an empty object when it is missing or not an object.
nlohmann::json settingSection(const nlohmann::json& settings, const std::string& key);

/// What a stand-in is told to answer: the text at "standIn"."<key>" of the settings `name`, read at
/// the moment it is asked, or `fallback`.
std::string readStandIn(const std::string& name, const std::string& key, const std::string& fallback);

/// A state file "<data folder>/services/<file>" parsed as JSON; none when it is missing. A file that
/// does not parse, or is refused as an override is, logs an error naming it (once, as above) and
/// reads as none.
std::optional<nlohmann::json> readState(const std::string& file);

/// Writes a state file atomically (a temporary file renamed over the old one); false and an error
/// logged when that fails, with the old file left whole. Something in its place that is not a
/// regular file is never replaced nor written through.
bool writeState(const std::string& file, const nlohmann::json& value);

/// Moves a state file that cannot be used out of the way, keeping it under a name with the UTC
/// time in it ("<stem>_corrupt_<YYYYMMDD-HHMMSS>.json"), and logs an error naming both and `why`.
/// Nothing happens when nothing is there.
void setStateAside(const std::string& file, const std::string& why);

/// True when anything at all stands at "<data folder>/services/<file>", a dangling link included.
bool stateExists(const std::string& file);

/// Appends `line` as one compact JSON line to "<data folder>/services/<file>" (the folder is
/// created when missing). Text that is not UTF-8 is replaced rather than refused, so one bad name
/// loses no line. Only a regular file is appended to, never through a link. A failed write logs an
/// error (once, as above) and loses only that line; the game goes on.
void appendStateLine(const std::string& file, const nlohmann::json& line);
void appendStateLine(const std::string& file, const nlohmann::ordered_json& line);

/// Appends one event line to "<data folder>/services/<service>.jsonl": "service", "event",
/// "params", "user" (only once the game has given the service a user id) and "time" (UTC,
/// "YYYY-MM-DDTHH:MM:SSZ"), in that order.
void appendEvent(const std::string& service, const std::string& event, const nlohmann::json& params,
                 const std::optional<std::string>& user = std::nullopt);

/// Every whole line of a JSON-lines file, in order. Lines that do not parse as a JSON object
/// (a fragment left by a kill mid-write) are skipped with a warning. A missing file gives none,
/// and so does one that is not a regular file of at most 1 MiB (with a warning). Needs no engine.
std::vector<nlohmann::json> readJsonLines(const std::filesystem::path& file);

/// The mode of a stand-in: answer with success, answer with a failure, or never answer.
enum class Mode { Success, Failure, Silent };

/// Reads "mode" of a settings object: "success", "failure" or "silent"; anything else (or none)
/// logs a warning and counts as success.
Mode readMode(const nlohmann::json& settings, const std::string& owner);

/// How one stand-in answers: its mode and how long (real seconds) an answer takes.
struct Behaviour {
    Mode mode = Mode::Success;
    double latencySeconds = 0;
};
/// The section `section` of the settings `name` ("mode" and "latencySeconds", which a negative or
/// non-number value turns into 0).
Behaviour readBehaviour(const std::string& name, const std::string& section);

/// Runs `answer` on the main thread once `seconds` of real time have passed, never inside the call
/// that asked and never in the frame in which it asked: stand-ins answer like a remote service would.
void answerLater(double seconds, std::function<void()> answer);

}  // namespace eg::services

#include <memory>

#include "platform/engine/Engine.h"

namespace eg::services {

/// The one instance of a stand-in for the current engine, made on first use. An engine stands for
/// one process: the instance lives until that engine shuts down, across scene reloads, and the next
/// engine (a new test) gets a fresh one.
template <class T>
T& perEngine() {
    static std::unique_ptr<T> instance;
    static const Engine* owner = nullptr;
    Engine& engine = Engine::current();
    if (!instance || owner != &engine) {
        instance = std::make_unique<T>();
        owner = &engine;
        engine.addHook(
            Phase::Shutdown,
            [] {
                instance.reset();
                owner = nullptr;
            },
            instance.get());
    }
    return *instance;
}

}  // namespace eg::services
