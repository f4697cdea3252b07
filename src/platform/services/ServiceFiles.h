// Files of the local stand-ins for outside services: their state under "<data folder>/services/" and
// their settings under the resource folder "config/", with an override file in the data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eg::services {

/// "<data folder>/services/" of the current engine; created when missing.
std::filesystem::path stateFolder();

/// The settings "<resources>/config/<name>.json", with "<data folder>/services/<name>.json" merged
/// over it (an object merge: keys of the override replace those of the shipped file, nested objects
/// merge). A missing or unreadable file logs an error (a missing override is normal and silent) and
/// counts as an empty object, so the caller always gets an object.
nlohmann::json readSettings(const std::string& name);

/// A state file "<data folder>/services/<file>" parsed as JSON; none when it is missing. A file that
/// does not parse logs an error naming it and reads as none.
std::optional<nlohmann::json> readState(const std::string& file);

/// Writes a state file atomically (a temporary file renamed over the old one); false and an error
/// logged when that fails, with the old file left whole.
bool writeState(const std::string& file, const nlohmann::json& value);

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

/// Runs `answer` on the main thread once `seconds` of real time have passed, never before the next
/// frame and never inside the call that asked: stand-ins answer like a remote service would.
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
