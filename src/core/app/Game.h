// The start object's component: runs the start-up and owns the app-level operations (pause save,
// deleting the saved game, quitting, changing the language, the forced-update stop).
#pragma once

#include "core/framework/EnumType.h"
#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

class Game : public Singleton<Game> {
  public:
    // Switches set in the scene.
    bool isTest = false;
    /// The test build's start flag: turns `isTest` on in every scene load of this process.
    static inline bool testBuild = false;
    bool isAppAnalytics = false;
    bool isAnalytics = false;
    bool isAdNetwork = false;
    bool isRemoteConfig = false;
    bool isProductAnalytics = false;
    bool isInstallAttribution = false;
    /// False until the completion steps of the start-up have run; gates the pause handling.
    bool isGameStart = false;

    /// The first, awaited half of the start-up; returns at its first wait and nobody awaits it.
    eg::Task<void> GameStart();
    /// Opens the loading screen and starts the second half.
    void InitGame();
    /// Repairs the saved base level and the unlock and tutorial flags.
    void InspectData();
    /// Shows the forced-update panel; the start-up stops there.
    void UpdateNeeded();
    /// Deletes the save file, closes the popups and quits; nothing is saved again in this process.
    void DeleteData();
    void GameQuit();
    /// Stores the language, saves, closes the popups and reloads the scene.
    void ChangeLanguage(EnumType::Language language);

    bool isDeleted() const { return isDelete; }

  protected:
    void onStart() override;
    void onAppPause(bool paused) override;

  private:
    bool isDelete = false;
};
