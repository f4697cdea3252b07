/*
 * Writes service events as JSON lines with POSIX file calls, reads such lines back past torn ones,
 * and builds a service's settings from a resource with an override file merged on top. Nothing is
 * kept between calls: the data folder, the resources and the frame loop's queue are taken from
 * `Engine::current()` each time, so an engine must exist first. Failures end in a log message and
 * a default, not in an error to the caller.
 */
#include "platform/services/analytics/ServiceLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace fs = std::filesystem;

namespace eg::analytics {

namespace {

std::string utcNowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The text takes 20 characters and a terminator for a four-digit year, so 32 bytes leave room.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// True when the file is empty or missing, or its last byte ends a line.
bool endsWithNewline(int fd) {
    struct stat st {};
    // An empty file has no last byte, and the read below would ask for offset -1. A failed stat or
    // read also counts as a finished line, so no newline is added on a guess.
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) != 1) return true;
    return last == '\n';
}

bool appendLine(const fs::path& file, std::string line, std::string& why) {
    std::error_code ec;
    // The error is not looked at, because a folder that could not be made shows up as a failed
    // `open` with its reason.
    fs::create_directories(file.parent_path(), ec);
    // Reading is needed as well as writing, since `endsWithNewline` looks at the last byte through
    // this descriptor. O_APPEND puts each write at the current end of the file.
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // A writer killed mid-line left a fragment: close it off so this event stands on its own line.
    if (!endsWithNewline(fd)) line.insert(line.begin(), '\n');
    line.push_back('\n');
    size_t done = 0;
    // `write` may take only part of the data: of 100 bytes it may accept 60, and the next round
    // sends the other 40 from offset 60. An interrupted call is repeated with `done` unchanged.
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Taken before `close`, which may overwrite `errno`.
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

nlohmann::json parseSettings(const std::string& text, const std::string& where) {
    // The `false` turns exceptions off, so bad text comes back as a discarded value. Valid JSON
    // that is no object, such as [1, 2], is refused too, because the callers merge and look up by
    // key.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("service settings " + where + " are not a JSON object; defaults are used");
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace

fs::path serviceFolder() { return Engine::current().app().dataPath() / "services"; }

fs::path serviceLogPath(const std::string& service) { return serviceFolder() / (service + ".jsonl"); }

void appendServiceEvent(const std::string& service, const std::string& event, const nlohmann::json& params,
                        const std::optional<std::string>& user) {
    // The ordered type keeps the keys as inserted here; plain `json` would sort them by name.
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["params"] = params;
    if (user) line["user"] = *user;
    line["time"] = utcNowText();
    std::string why;
    // Invalid UTF-8 from outside is replaced rather than thrown on, so one bad name loses no event.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!appendLine(serviceLogPath(service), text, why))
        Log::error("service log " + serviceLogPath(service).string() + " not written: " + why);
}

void answerOnALaterFrame(std::function<void()> answer) {
    // What is posted while the posted pass runs waits for the next frame, whenever this first
    // post is run.
    Engine::current().post(
        [answer = std::move(answer)]() mutable { Engine::current().post(std::move(answer)); });
}

std::vector<nlohmann::json> readServiceLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string text;
    // A missing file leaves the stream failed, so the loop does not run and the result is empty.
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::warning("skipped a broken line in " + file.string());
            continue;
        }
        lines.push_back(std::move(j));
    }
    return lines;
}

nlohmann::json loadServiceSettings(const std::string& name) {
    nlohmann::json settings = nlohmann::json::object();
    auto& resources = Engine::current().resources();
    if (auto asset = resources.text("config/" + name))
        settings = parseSettings(asset->text, "config/" + name);
    const fs::path override = serviceFolder() / (name + ".json");
    std::error_code ec;
    if (fs::is_regular_file(override, ec)) {
        std::ifstream in(override);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Objects merge key by key, arrays are replaced whole, and null removes a key: {"a": 1,
        // "b": 2} patched with {"b": null, "c": 3} gives {"a": 1, "c": 3}.
        settings.merge_patch(parseSettings(text, override.string()));
    }
    return settings;
}

std::string settingString(const nlohmann::json& settings, const std::string& key,
                          const std::string& fallback) {
    auto it = settings.find(key);
    // Nothing is converted: a number 3 at `key` gives the fallback, not "3".
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace eg::analytics
