// The real "login" scene headless, for end-to-end tests of cards, dungeons, the shop and the task
// chain: start-up run to its end on a device clock the test sets, restarts on the same save, and
// battles played through the battle manager's calls (the calls the HUD's buttons make).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/framework/DeviceClock.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "progression/cards_screen_recorder.h"
#include "support/GameStart.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"
#include "support/UtcDate.h"

namespace cards_test {

using eg::test::Utc;

class GameRun : public ::testing::Test {
  protected:
    /// The app's data folder, kept across restarts.
    eg::test::TempDir dir{"eggfront-cards"};
    const std::filesystem::path& data = dir.path;
    std::unique_ptr<eg::test::TestDriver> driver;
    eg::Engine* engine = nullptr;
    ScreenRecorder* screens = nullptr;
    /// What the device clock answers.
    int64_t now = Utc(2026, 3, 14, 10);

    void SetUp() override {
        DeviceClock::SetNowUtcSeconds([this] { return now; });
    }
    void TearDown() override {
        engine = nullptr;
        driver.reset();
        DeviceClock::SetNowUtcSeconds({});
        GameData::Reset();
    }

    /// Starts the game on the save in `data` (none at first) and runs start-up to its end; a second
    /// call is a restart of the app.
    void Start(unsigned long long seed = 1) {
        engine = nullptr;
        driver.reset();
        auto options = eg::test::DriverOptions::WithSeed(seed);
        options.dataDir = data;
        driver = std::make_unique<eg::test::TestDriver>(options);
        engine = &driver->engine();
        ASSERT_TRUE(eg::test::StartGame(*driver));
        screens = engine->scene().createObject("screens")->addComponent<ScreenRecorder>();
        screens->Listen();
    }

    std::shared_ptr<UserFileData> Saved() const { return ReadWrite::ReadUserdata(); }
    UserForeverData& forever() const { return *GameData::userForeverData; }
    WarManager& war() const { return *WarManager::Instance(); }
    MapGenerator& map() const { return *MapGenerator::Instance(); }

    void Await(eg::Task<void> task) { ASSERT_TRUE(driver->await(task)); }

    /// Opens the chosen stage's map the way the home map does after start-up and after a battle.
    void OpenChosenStage() {
        map().Close();
        Await(map().OpenMap(forever().mapName(), 0, ""));
    }

    /// Frames until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = eg::Time::time() + seconds;
        while (!done() && eg::Time::time() < until) engine->frame();
        return done();
    }

    /// Plays frames, doing `player` before each, until the battle stops; true when it stopped.
    bool Play(const std::function<void(WarManager&)>& player, double seconds) {
        const double until = eg::Time::time() + seconds;
        while (war().isStart && eg::Time::time() < until) {
            player(war());
            engine->frame();
        }
        return !war().isStart;
    }
};

}  // namespace cards_test
