// The real scene headless with the ad network started, for end-to-end tests of the battle's end:
// battles fought to their end through the battle manager's calls, then the result windows and the
// local ad network's own screens pressed by path.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/framework/ActionArgs.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/standins/ads/LocalAdNetwork.h"
#include "services/ads/AdNetworkManager.h"
#include "support/TestDriver.h"
#include "support/GameStart.h"

namespace endwar_test {

inline std::vector<EnumType::ActionType>& Actions() {
    static std::vector<EnumType::ActionType> seen;
    return seen;
}
inline void OnAction(std::shared_ptr<ActionArgs> args) { Actions().push_back(args->actionType); }

class BattleEnd : public ::testing::Test {
  protected:
    std::unique_ptr<eg::test::TestDriver> driver;
    static constexpr const char* kEndwar = "UI/msg/msg_endwar/main/";
    static constexpr const char* kEndDungeons = "UI/msg/msg_enddungeons/main/";

    void SetUp() override {
        Actions().clear();
        driver = std::make_unique<eg::test::TestDriver>();
        ASSERT_TRUE(eg::test::StartGame(*driver));
        ASSERT_TRUE(Game::Instance()->isAdNetwork) << "the shipped scene has the ad switch on";
        if (!MiscData::isAdNetwork) {
            AdNetworkManager::Instance()->Init();
            driver->seconds(1);
        }
        ASSERT_TRUE(MiscData::isAdNetwork);
        EventManagerCustom::StartListening<ActionArgs>(EventName::ACTION_EVENT,
                                                       EventListener<ActionArgs>(&OnAction));
    }
    void TearDown() override {
        EventManagerCustom::StopListening<ActionArgs>(EventName::ACTION_EVENT,
                                                      EventListener<ActionArgs>(&OnAction));
        driver.reset();
        MiscData::isAdNetwork = false;
        GameData::Reset();
    }

    WarManager& war() const { return *WarManager::Instance(); }
    UserForeverData& save() const { return *GameData::userForeverData; }
    eg::LocalAdNetwork& network() const {
        return dynamic_cast<eg::LocalAdNetwork&>(eg::AdMediation::current());
    }
    bool adOnScreen() const {
        const eg::Object* o = driver->engine().scene().findObject(eg::LocalAdNetwork::kRewardedScreen);
        return o && !o->destroyRequested();
    }
    std::string Endwar(const char* part) const { return std::string(kEndwar) + part; }
    std::string EndDungeons(const char* part) const { return std::string(kEndDungeons) + part; }

    /// Opens `stage` of the current chapter as the home map does and makes the battle button's call.
    /// Base level 3 lets the window offer the doubled coins.
    void StartBattle(int stage) {
        save().currentLevel = stage;
        save().enemylevel = std::max(save().enemylevel, stage);
        save().mylevel = 3;
        auto& map = *MapGenerator::Instance();
        map.Close();
        auto open = map.OpenMap(save().mapName(), 0, "");
        ASSERT_TRUE(driver->await(open));
        war().GoWar();
        ASSERT_TRUE(war().isStart);
    }
    /// Frames while `player` acts before each, until the battle stops; true when it stopped.
    bool Play(const std::function<void(WarManager&)>& player, double seconds = 600) {
        const double until = eg::Time::time() + seconds;
        while (war().isStart && eg::Time::time() < until) {
            player(war());
            driver->frames(1);
        }
        return !war().isStart;
    }
    /// A normal battle of `stage` fought with first-kind soldiers and won; then the egg sinks and the
    /// result window opens. Returns the coins it offers.
    float WinBattle(int stage) {
        StartBattle(stage);
        if (!Play([this](WarManager& w) { w.CraftMyIndex(save().mylevel, 1); })) ADD_FAILURE() << "no end";
        EXPECT_TRUE(war().iswin);
        driver->seconds(3);
        EXPECT_TRUE(driver->active("UI/msg/msg_endwar")) << "the result window";
        driver->seconds(0.3);
        return war().coin;
    }
    /// Waits the video out and claims its reward on the ad screen, as the player does.
    void WatchAndClaim() {
        ASSERT_TRUE(adOnScreen());
        driver->seconds(15.2);
        ASSERT_TRUE(driver->press(std::string(eg::LocalAdNetwork::kRewardedScreen) + "/claim"));
        driver->seconds(1);
    }
    int EndActions() const {
        int n = 0;
        for (auto a : Actions()) n += a != EnumType::ActionType::StartWar;
        return n;
    }
    std::shared_ptr<UserFileData> Saved() const { return ReadWrite::ReadUserdata(); }
};

}  // namespace endwar_test
