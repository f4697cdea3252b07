// App-level services: the data folder, key-value preferences, quit, version, links, haptics.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eg {

class Engine;

enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Rigid,
    Soft
};

class App {
  public:
    App(Engine& engine, std::filesystem::path dataDir);

    /// The per-app data folder (the --data-dir flag, else the user's data home + "/eggfront").
    const std::filesystem::path& dataPath() const { return dataDir_; }
    static std::filesystem::path defaultDataDir();

    // Key-value preferences, kept in "<data>/prefs.json" and written safely on every set. The file
    // is read once, when the app is made, as a data file (DataFiles.h): one that cannot be read as
    // an object of keys (cut, empty, not an object, nested too deep, over 1 MiB, or a link, FIFO or
    // folder in its place) is set aside as setPrefsAside does, and the app starts with none.
    bool hasKey(const std::string& key) const;
    /// True when the key holds text (a value the game wrote with setString).
    bool hasText(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void deleteKey(const std::string& key);
    /// Keeps the preferences file aside, whole, as "prefs_corrupt_<UTC YYYYMMDD-HHMMSS>.json" and
    /// goes on with no preferences, with an error logged that names both files and `why`. For a
    /// caller that finds a value it cannot use (a number where it wrote text); the next set writes
    /// a new file.
    void setPrefsAside(const std::string& why);

    /// Asks the frame loop to stop after this frame (pause callbacks run first).
    void quit();
    static std::string version();

    /// Opens an http or https address in the desktop's browser (never through a shell, and the
    /// process that starts it is reaped before this returns). Anything else, and an address with
    /// a blank, a quote, a shell sign or a control character, is refused with a warning. Headless
    /// and tests only record it.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }

    /// Haptics are logged on the desktop.
    void haptic(HapticPreset preset);
    const std::vector<HapticPreset>& haptics() const { return haptics_; }

    int sleepTimeout = 0;  // -1: never sleep

  private:
    Engine& engine_;
    std::filesystem::path dataDir_;
    nlohmann::json prefs_ = nlohmann::json::object();
    std::vector<std::string> opened_;
    std::vector<HapticPreset> haptics_;
    void savePrefs() const;
    std::filesystem::path prefsPath() const;
};

}  // namespace eg
