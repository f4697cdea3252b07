// A headless engine holding the wallet, the saver and one or more of the card, dungeon, shop and
// task systems, with a recorder of the messages they send to the screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "platform/core/Random.h"
#include "progression/cards_screen_recorder.h"
#include "support/TestDriver.h"

namespace cards_test {

/// Fresh records, a save folder of the test's own, and a "[System]" object the test adds to.
class SystemsTest : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;
    eg::Scene& scene = driver.engine().scene();
    ScreenRecorder* screens = nullptr;
    eg::Object* systems = nullptr;

    void SetUp() override {
        ReadWrite::SetDataFolder(driver.dataDir());
        GameData::Reset();
        eg::Random::seed(7);
        scene.createObject("EventManager")->addComponent<EventManagerCustom>();
        scene.createObject("Game")->addComponent<GameSaver>();
        scene.createObject("[Manager]")->addComponent<UserProfileManager>();
        screens = scene.createObject("screens")->addComponent<ScreenRecorder>();
        screens->Listen();
        systems = scene.createObject("[System]");
    }

    void TearDown() override { GameData::Reset(); }

    UserForeverData& forever() { return *GameData::userForeverData; }

    /// The save file as it is on the disk now.
    std::shared_ptr<UserFileData> Saved() { return ReadWrite::ReadUserdata(); }
};

}  // namespace cards_test
