// The player's sound, music and haptics switches, and the settings window's language change, data
// deletion and privacy link; created at start-up on "[System]".
#pragma once

#include "core/framework/EnumType.h"
#include "core/framework/Singleton.h"

/// The switches mirror `UserForeverData` (true on a new install); each flip applies and saves at once.
class SettingSystem : public Singleton<SettingSystem> {
  public:
    bool sound = true;
    /// Read through the saved flag by `Utility::Haptic`, which plays nothing while it is off.
    bool haptic = true;
    bool music = true;

    /// Copies the saved switches and sets the effects and music volumes from them.
    void Init();
    void OnSound();
    void OnMusic();
    void OnHaptic();
    /// Opens the privacy page (the setting "config/links" privacyPolicy) in the browser.
    void OnPolicy();
    /// Stores the language, saves, closes the popups and reloads the scene in that language.
    void ChangeLanguage(EnumType::Language language);
    /// Deletes the save file, closes the popups and quits.
    void DeleteData();

  private:
    static void Save();
};
