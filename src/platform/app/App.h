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

    // Key-value preferences, kept in "<data>/prefs.json" and written safely on every set.
    bool hasKey(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void deleteKey(const std::string& key);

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
};

}  // namespace eg
