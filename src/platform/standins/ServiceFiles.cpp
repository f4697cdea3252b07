/*
 * Reads and writes the services' settings, state files and JSON-lines logs, passing file faults to
 * the log instead of to the caller. Override reads, state reads and appends share a per-engine
 * record of faults already told, keyed by path: a success or a missing file clears the entry, a
 * fault adds or changes it. Settings are merged afresh from the shipped file and the override on
 * each read.
 */
#include "platform/standins/ServiceFiles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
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

// Both stateFolder and statePath build on this, so a given file has one path text and therefore
// one entry in the fault record.
fs::path folderPath() { return Engine::current().app().dataPath() / "services"; }

// Faults of files under services/ already told, by path. Some settings are read at every ad call:
// each fault is told once, and again only when it changes or comes back after a mend.
struct ToldFaults {
    // Holds the last line logged for each path that is at fault; a path without an entry has no
    // fault outstanding.
    std::map<std::string, std::string> byPath;
};

void tellOnce(const fs::path& path, const std::string& line) {
    auto& told = perEngine<ToldFaults>().byPath;
    // try_emplace leaves an existing entry alone, so the old line can still be compared. The same
    // fault met ten times is logged once; if its text changes on the eleventh, it is logged again.
    auto [it, fresh] = told.try_emplace(path.string(), line);
    if (!fresh && it->second == line) return;
    it->second = line;
    Log::error(line);
}

// Must be called wherever a path proves good or absent; otherwise the same fault coming back later
// would stay silent. Erasing a path without an entry does nothing.
void mended(const fs::path& path) { perEngine<ToldFaults>().byPath.erase(path.string()); }

// The shipped settings come with the build.
nlohmann::json readShippedSettings(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Logged directly, not through tellOnce, so it is repeated at each read while the file is
        // absent.
        Log::error("service settings missing: " + path.string());
        return nlohmann::json::object();
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    nlohmann::json value = parseOutsideJson(bytes.str(), &why);
    if (value.is_object()) return value;
    Log::error("service settings are not a JSON object, ignored: " + path.string());
    return nlohmann::json::object();
}

// A tester's override: a missing one is normal; a fault is told once and the override ignored.
nlohmann::json readOverride(const fs::path& path) {
    FileJson read = readDataJson(path);
    // Both tests are needed: a file can be read and parsed and still hold an array or a number,
    // which ends in the last branch below.
    if (read.status == FileStatus::Ok && read.value.is_object()) {
        mended(path);
        return std::move(read.value);
    }
    if (read.status == FileStatus::Missing) {
        // A deleted override clears its fault, so one put back with the same fault is told again.
        mended(path);
    } else if (read.status == FileStatus::Refused || read.status == FileStatus::Failed) {
        // The file's content was not obtained in these cases, so the line carries the reader's
        // reason instead of speaking of JSON.
        tellOnce(path, "service settings ignored: " + path.string() + " " + read.why);
    } else {
        tellOnce(path, "service settings are not a JSON object, ignored: " + path.string() +
                           (read.why.empty() ? "" : " (" + read.why + ")"));
    }
    return nlohmann::json::object();
}

std::string utcNowText() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

template <class Json>
void appendJsonLine(const std::string& file, const Json& line) {
    const fs::path path = statePath(file);
    // The replace handler swaps invalid UTF-8 for a replacement character where the default would
    // throw, so odd text in a record does not cost the whole line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string why;
    // An append that works again clears the fault, so a later failure with the same reason is
    // logged anew.
    if (appendLine(path, text, why))
        mended(path);
    else
        tellOnce(path, "cannot append to " + path.string() + ": it " + why);
}

}  // namespace

// Creates the folder as a side effect; statePath below only builds a path.
fs::path stateFolder() {
    fs::path folder = folderPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) Log::error("cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

fs::path statePath(const std::string& file) { return folderPath() / file; }

nlohmann::json readSettings(const std::string& name) {
    const std::string file = name + ".json";
    nlohmann::json settings = readShippedSettings(Engine::current().resources().root() / "config" / file);
    // The override comes second so that its keys win: {"standIn":{"a":1,"b":2}} patched with
    // {"standIn":{"b":3}} keeps a at 1 and sets b to 3. Both sides are objects, so the result is
    // one too.
    settings.merge_patch(readOverride(statePath(file)));
    return settings;
}

std::string settingString(const nlohmann::json& settings, const std::string& key,
                          const std::string& fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double settingNumber(const nlohmann::json& settings, const std::string& key, double fallback) {
    auto it = settings.find(key);
    // The text "3" is not a number here and gives the fallback; nothing is converted or logged.
    return it != settings.end() && it->is_number() ? it->get<double>() : fallback;
}

// Unlike settingNumber, this warns when the key is present but unusable. The owner serves only to
// name the setting in that warning.
double settingSeconds(const nlohmann::json& settings, const std::string& key, double fallback,
                      const std::string& owner) {
    auto it = settings.find(key);
    // An absent key is an ordinary case and takes the fallback silently.
    if (it == settings.end()) return fallback;
    // Zero is refused along with negative values. With a fallback of 30, both 0 and "soon" are
    // warned about and give 30, while 0.5 is returned as it is.
    if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() > 0)
        return it->get<double>();
    char text[32];
    std::snprintf(text, sizeof text, "%g", fallback);
    // The last argument escapes everything outside ASCII, so the cut at 40 bytes below cannot
    // split a multi-byte character.
    std::string shown = it->dump(-1, ' ', true);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    Log::warning(owner + "." + key + " is " + shown + ", not a number of seconds above 0; waiting " + text +
                 " s");
    return fallback;
}

bool settingFlag(const nlohmann::json& settings, const std::string& key, bool fallback) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

nlohmann::json settingSection(const nlohmann::json& settings, const std::string& key) {
    auto it = settings.find(key);
    // The empty object lets callers chain the setting readers without testing whether the section
    // exists.
    return it != settings.end() && it->is_object() ? *it : nlohmann::json::object();
}

std::string readStandIn(const std::string& name, const std::string& key, const std::string& fallback) {
    return settingString(settingSection(readSettings(name), "standIn"), key, fallback);
}

// Gives whatever JSON type the file holds, so callers check the type themselves. All faults end as
// no value, told once per path.
std::optional<nlohmann::json> readState(const std::string& file) {
    const fs::path path = stateFolder() / file;
    FileJson read = readDataJson(path);
    switch (read.status) {
        case FileStatus::Ok:
            mended(path);
            // Moves the parsed document into the optional instead of copying the whole tree.
            return std::move(read.value);
        case FileStatus::Missing:
            // Absence is normal for a state file: nothing is logged, and an earlier fault is
            // forgotten.
            mended(path);
            break;
        case FileStatus::Broken:
            tellOnce(path, "service file does not parse: " + path.string() + " (" + read.why + ")");
            break;
        case FileStatus::Refused:
        case FileStatus::Failed:
            tellOnce(path, "service file refused: " + path.string() + " " + read.why);
            break;
    }
    return std::nullopt;
}

// Each failed write is logged, since this does not go through the fault record.
bool writeState(const std::string& file, const nlohmann::json& value) {
    const fs::path path = stateFolder() / file;
    std::string error;
    if (writeFileAtomic(path, value.dump(2), &error)) return true;
    Log::error("cannot write " + path.string() + ": " + error);
    return false;
}

// Moves a state file out of the way so that its name is free again; why is the caller's reason and
// appears in the log either way.
void setStateAside(const std::string& file, const std::string& why) {
    const fs::path path = statePath(file);
    if (!somethingAt(path)) return;
    std::string error;
    const fs::path aside = moveAside(path, std::time(nullptr), error);
    // An empty path is the sign that the move failed, with the reason in error.
    if (aside.empty())
        Log::error("service file " + path.string() + " " + why + " and cannot be set aside: " + error);
    else
        Log::error("service file " + path.string() + " set aside as " + aside.string() + ": " + why);
    // Clears the record after a failed move too, so the next fault met at this path is logged even
    // if its text is the same as before.
    mended(path);
}

bool stateExists(const std::string& file) { return somethingAt(statePath(file)); }

void appendStateLine(const std::string& file, const nlohmann::json& line) { appendJsonLine(file, line); }

void appendStateLine(const std::string& file, const nlohmann::ordered_json& line) {
    appendJsonLine(file, line);
}

void appendEvent(const std::string& service, const std::string& event, const nlohmann::json& params,
                 const std::optional<std::string>& user) {
    // The ordered type keeps the keys in the order added here; the keys inside params stay sorted,
    // as it is a plain nlohmann::json.
    nlohmann::ordered_json line;
    line["service"] = service;
    line["event"] = event;
    line["params"] = params;
    if (user) line["user"] = *user;
    line["time"] = utcNowText();
    appendStateLine(service + ".jsonl", line);
}

// The whole file is read first and split afterwards. Its faults are warnings given at each call,
// outside the fault record.
std::vector<nlohmann::json> readJsonLines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    const FileText read = readDataFile(file);
    if (read.status != FileStatus::Ok) {
        if (read.status != FileStatus::Missing)
            Log::warning("cannot read " + file.string() + ": it " + read.why);
        // An unreadable file gives the same empty list as a missing one; only the warning tells
        // them apart.
        return lines;
    }
    std::istringstream in(read.bytes);
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty()) continue;
        nlohmann::json j = parseOutsideJson(text);
        // Valid JSON that is not an object, such as 12, is dropped too, so callers can rely on
        // each entry being an object.
        if (j.is_discarded() || !j.is_object()) {
            Log::warning("skipped a broken line in " + file.string());
            continue;
        }
        lines.push_back(std::move(j));
    }
    return lines;
}

Mode readMode(const nlohmann::json& settings, const std::string& owner) {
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
    // The joined name tells the reader of the warning which settings file and section to look in.
    b.mode = readMode(part, name + "." + section);
    // Negative values are raised to 0, and a missing or non-number value is 0 already.
    b.latencySeconds = std::max(0.0, settingNumber(part, "latencySeconds", 0));
    return b;
}

void answerLater(double seconds, std::function<void()> answer) {
    // Posting first guarantees a later frame even for no latency: a timer set in this frame's
    // posted pass is looked at in the next frame's.
    Engine::current().post([seconds, answer = std::move(answer)]() mutable {
        // The comparison also turns a NaN into 0, since NaN > 0 is false. Moving the answer out
        // needs the lambda to be mutable.
        Engine::current().afterRealSeconds(seconds > 0 ? seconds : 0, std::move(answer));
    });
}

}  // namespace eg::services
