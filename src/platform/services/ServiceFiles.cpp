/*
 * Reads service settings as a shipped JSON file patched by an override, and keeps recorded state
 * as whole JSON files or appended JSON lines. State paths are built from the current engine's data
 * path on each call and nothing is cached, so an edited settings file takes effect at the next
 * read. Faults are logged rather than thrown by the readers: callers get an empty object, no
 * value, or their own fallback. Answers to callers go through the engine's post queue and then a
 * timer.
 */
#include "platform/services/ServiceFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/app/App.h"
#include "platform/app/DataFiles.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace eg::services {

namespace fs = std::filesystem;

namespace {

fs::path folderPath() { return Engine::current().app().dataPath() / "services"; }

enum class Read { Missing, Broken, Parsed };

// Missing means the stream did not open; Broken covers text that does not parse, an empty file
// included. The value holds something usable only with Parsed, and that may be any JSON type.
Read readJsonFile(const fs::path& path, nlohmann::json& value) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Read::Missing;
    std::stringstream bytes;
    bytes << in.rdbuf();
    // With exceptions turned off, a syntax error yields a discarded value, which the next line
    // tests.
    value = nlohmann::json::parse(bytes.str(), nullptr, false);
    return value.is_discarded() ? Read::Broken : Read::Parsed;
}

// A settings file as an object; anything else is logged and reads as empty.
nlohmann::json readSettingsFile(const fs::path& path, bool required) {
    nlohmann::json value;
    const Read read = readJsonFile(path, value);
    // A file holding [1] parses but fails this test, so it is reported and ignored like a broken
    // one.
    if (read == Read::Parsed && value.is_object()) return value;
    if (read != Read::Missing)
        Log::error("service settings are not a JSON object, ignored: " + path.string());
    else if (required)
        Log::error("service settings missing: " + path.string());
    return nlohmann::json::object();
}

std::string utcNowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // gmtime_r fills the caller's own struct, so no static buffer is shared. The text takes 20
    // characters and a terminator, which fits the 32 below.
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// True when the file is empty or missing, or its last byte ends a line.
bool endsWithNewline(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    // pread leaves the file offset alone. A failed read counts as a finished line, so no extra
    // newline is added on a guess.
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) return true;
    return last == '\n';
}

// Takes the line by value because it adds newlines to it. Returns false with the system's reason
// in why, which is left untouched on success.
bool appendText(const fs::path& file, std::string line, std::string& why) {
    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, the open below fails and
    // reports the reason.
    fs::create_directories(file.parent_path(), ec);
    // Read access is needed for the look at the last byte, and O_APPEND puts each write at the end
    // of the file as it is at that moment.
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // A writer killed mid-line left a fragment: close it off so this line stands on its own.
    if (!endsWithNewline(fd)) line.insert(line.begin(), '\n');
    line.push_back('\n');
    size_t done = 0;
    // write may take fewer bytes than offered. If it takes 60 of 100, done becomes 60 and the next
    // call offers the remaining 40.
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR) continue;
            // The reason is taken before close, which may change errno.
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // close can report a write error that was delayed until now, so its result decides success
    // too.
    if (::close(fd) == 0) return true;
    why = std::strerror(errno);
    return false;
}

// One body serves both JSON types: nlohmann::json sorts its keys, while ordered_json keeps the
// order in which they were added.
template <class Json>
void appendJsonLine(const std::string& file, const Json& line) {
    const fs::path path = statePath(file);
    // An indent of -1 gives compact output and line breaks inside strings are escaped, so one
    // record stays on one line. Invalid UTF-8 is replaced instead of making dump throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string why;
    if (!appendText(path, text, why)) Log::error("cannot append to " + path.string() + ": " + why);
}

}  // namespace

// The path is returned even when the folder could not be made; the caller's own file access then
// fails and is handled there.
fs::path stateFolder() {
    fs::path folder = folderPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::error("cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

// Only builds the path, so looking for an override does not create the folder.
fs::path statePath(const std::string& file) { return folderPath() / file; }

nlohmann::json readSettings(const std::string& name) {
    const std::string file = name + ".json";
    nlohmann::json settings = readSettingsFile(Engine::current().resources().root() / "config" / file, true);
    // A merge patch goes key by key: {"a":1,"b":2} patched with {"b":3} gives {"a":1,"b":3}. A
    // null in the override removes the key, arrays are replaced whole, and the empty object of a
    // missing override changes nothing.
    settings.merge_patch(readSettingsFile(statePath(file), false));
    return settings;
}

std::string settingString(const nlohmann::json& settings, const std::string& key,
                          const std::string& fallback) {
    auto it = settings.find(key);
    // A value of the wrong type is treated like a missing key, without a log line. The number and
    // flag readers below do the same.
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double settingNumber(const nlohmann::json& settings, const std::string& key, double fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_number() ? it->get<double>() : fallback;
}

bool settingFlag(const nlohmann::json& settings, const std::string& key, bool fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Returns a copy, and an empty object when the section is absent or not an object, so the setting
// readers can be applied to the result without a check.
nlohmann::json settingSection(const nlohmann::json& settings, const std::string& key) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_object() ? *it : nlohmann::json::object();
}

// Reads and merges both files again at each call.
std::string readStandIn(const std::string& name, const std::string& key, const std::string& fallback) {
    return settingString(settingSection(readSettings(name), "standIn"), key, fallback);
}

// A file holding the JSON text null gives an optional that contains a null value, which differs
// from no value. The caller must check the type it gets.
std::optional<nlohmann::json> readState(const std::string& file) {
    const fs::path path = stateFolder() / file;
    nlohmann::json value;
    switch (readJsonFile(path, value)) {
        case Read::Parsed:
            return value;
        case Read::Broken:
            Log::error("service file does not parse: " + path.string());
            break;
        case Read::Missing:
            break;
    }
    return std::nullopt;
}

bool writeState(const std::string& file, const nlohmann::json& value) {
    const fs::path path = stateFolder() / file;
    std::string error;
    if (writeFileAtomic(path, value.dump(2), &error)) return true;
    Log::error("cannot write " + path.string() + ": " + error);
    return false;
}

void appendStateLine(const std::string& file, const nlohmann::json& line) { appendJsonLine(file, line); }

// This overload keeps the key order of an ordered line; converting it to nlohmann::json would sort
// the keys.
void appendStateLine(const std::string& file, const nlohmann::ordered_json& line) {
    appendJsonLine(file, line);
}

void appendEvent(const std::string& service, const std::string& event, const nlohmann::json& params,
                 const std::optional<std::string>& user) {
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["params"] = params;
    // The key is left out altogether when there is no user, rather than written as null.
    if (user) line["user"] = *user;
    line["time"] = utcNowText();
    appendStateLine(service + ".jsonl", line);
}

std::vector<nlohmann::json> readJsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string text;
    // A file that did not open fails the first getline, so the result is simply empty.
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        // A line such as 12 is valid JSON but no record, so it is skipped like a torn one.
        if (j.is_discarded() || !j.is_object()) {
            Log::warning("skipped a broken line in " + file.string());
            continue;
        }
        lines.push_back(std::move(j));
    }
    return lines;
}

Mode readMode(const nlohmann::json& settings, const std::string& owner) {
    // A missing mode and an unknown one take the same way down to the warning.
    const std::string mode = settingString(settings, "mode");
    if (mode == "success") return Mode::Success;
    if (mode == "failure") return Mode::Failure;
    if (mode == "silent") return Mode::Silent;
    Log::warning(owner + ": unknown mode \"" + mode + "\", answering with success");
    return Mode::Success;
}

Behaviour readBehaviour(const std::string& name, const std::string& section) {
    const nlohmann::json part = settingSection(readSettings(name), section);
    Behaviour b;
    b.mode = readMode(part, name + "." + section);
    // A latency of -2 becomes 0 and 1.5 stays 1.5.
    b.latencySeconds = std::max(0.0, settingNumber(part, "latencySeconds", 0));
    return b;
}

void answerLater(double seconds, std::function<void()> answer) {
    // Posting first guarantees a later frame even for no latency: a timer set in this frame's
    // posted pass is looked at in the next frame's.
    Engine::current().post([seconds, answer = std::move(answer)]() mutable {
        // The lambda is mutable so that the captured answer can be moved on to the timer; in a
        // const lambda it would be copied.
        Engine::current().afterRealSeconds(seconds > 0 ? seconds : 0, std::move(answer));
    });
}

}  // namespace eg::services
