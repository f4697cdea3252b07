/*
 * Holds the preferences as one JSON object in memory, read once from the data folder when the
 * object is made. Getters answer from that copy; each setter changes it and then rewrites the
 * whole file through savePrefs. A file that cannot be used is renamed by setPrefsAside, and the
 * run continues with an empty object. Links are checked, recorded, then handed to the desktop's
 * opener in a separate process.
 */
#include "platform/app/App.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ctime>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include "platform/app/DataFiles.h"
#include "platform/core/ControlChars.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/core/BoundedRecord.h"

namespace eg {

namespace fs = std::filesystem;

App::App(Engine& engine, fs::path dataDir) : engine_(engine), dataDir_(std::move(dataDir)) {
    std::error_code ec;
    // The error code overload keeps a folder that cannot be made from throwing here; the trouble
    // shows later, when a save fails and is logged.
    fs::create_directories(dataDir_, ec);
    FileJson read = readDataJson(prefsPath());
    if (read.status == FileStatus::Missing) return;
    if (read.status == FileStatus::Ok && read.value.is_object()) {
        prefs_ = std::move(read.value);
        return;
    }
    // A file that parsed, say as `[1, 2]`, carries no reason from the reader, so the phrase is
    // supplied here.
    setPrefsAside(read.status == FileStatus::Ok ? "is not an object of keys" : read.why);
}

fs::path App::prefsPath() const { return dataDir_ / "prefs.json"; }

void App::setPrefsAside(const std::string& why) {
    prefs_ = nlohmann::json::object();
    const fs::path path = prefsPath();
    std::string error;
    const fs::path aside = moveAside(path, std::time(nullptr), error);
    if (aside.empty())
        Log::error("preferences file " + path.string() + " " + why + " and cannot be set aside (" + error +
                   "); starting with none");
    else
        Log::error("preferences file " + path.string() + " " + why + "; set aside as " + aside.string() +
                   ", starting with none");
}

fs::path App::defaultDataDir() {
    // An empty variable counts as unset. With XDG_DATA_HOME empty and HOME `/srv/g`, the result is
    // `/srv/g/.local/share/eggfront`.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "eggfront";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local/share/eggfront";
    return fs::current_path() / "eggfront-data";
}

bool App::hasKey(const std::string& key) const { return prefs_.contains(key); }

bool App::hasText(const std::string& key) const {
    auto it = prefs_.find(key);
    return it != prefs_.end() && it->is_string();
}

std::string App::getString(const std::string& key, const std::string& fallback) const {
    auto it = prefs_.find(key);
    return it != prefs_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

int App::getInt(const std::string& key, int fallback) const {
    auto it = prefs_.find(key);
    // A stored 3.0 is not an integer and gives the fallback, while getFloat accepts a stored 3 as
    // well.
    return it != prefs_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float App::getFloat(const std::string& key, float fallback) const {
    auto it = prefs_.find(key);
    return it != prefs_.end() && it->is_number() ? it->get<float>() : fallback;
}

void App::setString(const std::string& key, const std::string& value) {
    prefs_[key] = value;
    savePrefs();
}

void App::setInt(const std::string& key, int value) {
    prefs_[key] = value;
    savePrefs();
}

void App::setFloat(const std::string& key, float value) {
    prefs_[key] = value;
    savePrefs();
}

void App::deleteKey(const std::string& key) {
    prefs_.erase(key);
    savePrefs();
}

void App::savePrefs() const {
    std::string why;
    // A failed write is logged and not reported to the setter's caller; the new value still holds
    // in memory for this run.
    if (!writeFileAtomic(prefsPath(), prefs_.dump(2), &why)) Log::error("preferences not saved: " + why);
}

void App::quit() { engine_.requestQuit(); }

std::string App::version() {
#ifdef EGGFRONT_VERSION
    return EGGFRONT_VERSION;
#else
    return "0.0.0";
#endif
}

bool App::openURL(const std::string& url) {
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    const bool clean = url.find_first_of(" \"'`$;|&<>\\") == std::string::npos && !hasControlChars(url);
    if (!web || !clean) {
        Log::warning("refused to open a link that is not a plain http or https address");
        return false;
    }
    // Recorded before the headless return, so openedURLs lists accepted links in both modes.
    opened_.push_back(url);
    Log::info("open link " + url);
    if (engine_.backend().headless()) return true;
    // The browser is started directly (no shell), so nothing in the address is interpreted. A
    // middle process starts the opener and ends at once: it is reaped here, and the opener, left
    // without a parent, is reaped by the system, so no link leaves a zombie behind.
    const pid_t pid = ::fork();
    // The forked processes leave through _exit, so exit handlers and buffered output copied from
    // the game do not run a second time.
    if (pid == 0) {
        ::setsid();
        const pid_t opener = ::fork();
        if (opener == 0) {
            const int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0), ::dup2(devnull, 1), ::dup2(devnull, 2);
            }
            ::execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(opener > 0 ? 0 : 1);
    }
    if (pid < 0) return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the opener process was forked; the 127 of a failed exec stays with the opener and
    // is not seen here.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void App::haptic(HapticPreset preset) {
    appendBounded(haptics_, preset, 10000);
    // The number is the enum position, Selection 0 to Soft 8, so reordering the enum changes what
    // the log lines mean.
    Log::info("haptic " + std::to_string(static_cast<int>(preset)));
}

}  // namespace eg
