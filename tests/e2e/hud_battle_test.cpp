// A whole battle played through the HUD on the real scene, headless: start-up, the battle started
// by the call the home screen's battle button makes, soldiers bought and the skill used by pressing
// the HUD's buttons through real hit-testing, the win, and the coins flown into their counters.
#include <gtest/gtest.h>

#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/Utility.h"
#include "platform/core/Time.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "progression/home/HomeManger.h"
#include "support/GameStart.h"
#include "support/TestDriver.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each battle gets its own driver and
// engine. The HUD paths in the tests are built on the hud prefix, which ends in a slash so that a
// child's name can follow it directly.
class HudBattle : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;
    const std::string hud = "UI/scenes/war/panel/";

    // GameData is static and outlives the driver, so what one test earned or unlocked has to be
    // cleared before the next test in the same process.
    void TearDown() override { GameData::Reset(); }

    /// Start-up to its end, on a stage where the race skill is open.
    void StartOnStage(int stage) {
        ASSERT_TRUE(eg::test::StartGame(driver));
        ASSERT_NE(WarManager::Instance(), nullptr);
        // A fresh install gets the intro video instead of the home map: open the stage as the home
        // map does.
        GameData::userForeverData->currentLevel = stage;
        // The stage number has to be set before this call, which opens the map for it. The reset
        // runs over several frames, so the driver steps the engine until it is done, and only then
        // is the map asked whether a battle can start.
        auto open = HomeManger::Instance()->HomeReset();
        driver.await(open);
        ASSERT_TRUE(MapGenerator::Instance()->CanFightWar());
    }
};

TEST_F(HudBattle, SoldiersBoughtAndTheSkillUsedFromTheHudWinTheBattleAndItsCoinsFlyHome) {
    StartOnStage(3);
    WarManager& war = *WarManager::Instance();
    war.GoWar();
    ASSERT_TRUE(war.isStart);
    // GoWar sets isStart at once, but the screens change on the next frame. Checking on both sides
    // of that one frame pins down the delay.
    EXPECT_FALSE(driver.active("UI/scenes/war")) << "the switch waits a frame";
    driver.frames(1);
    EXPECT_TRUE(driver.active("UI/scenes/war"));
    EXPECT_FALSE(driver.active("UI/main/bottom")) << "the tab bar hides in battle";
    EXPECT_TRUE(driver.active(hud + "soldier1"));
    EXPECT_FALSE(driver.active(hud + "soldier2")) << "kind 2 is not bought on a fresh install";
    EXPECT_TRUE(driver.interactable(hud + "skill/btn"));

    int bought = 0;
    bool skillUsed = false, rushed = false;
    // The loop has two ways out: the battle stops, or 240 seconds pass on the engine's clock. The
    // assertion on isStart after the loop tells them apart.
    const double until = eg::Time::time() + 240;
    while (war.isStart && eg::Time::time() < until) {
        if (driver.interactable(hud + "soldier1/btn")) {
            // Read before the press, because the purchase takes its food within the press itself.
            const int food = war.foodnum;
            ASSERT_TRUE(driver.press(hud + "soldier1/btn"));
            EXPECT_LT(war.foodnum, food) << "the press bought a soldier";
            ++bought;
        }
        // The skill waits for three purchases. On the pass that makes bought 3 it can be pressed
        // straight away, if its button is ready. The flag limits it to one use, so the cooldown
        // checks run once.
        if (!skillUsed && bought >= 3 && driver.interactable(hud + "skill/btn")) {
            ASSERT_TRUE(driver.press(hud + "skill/btn"));
            skillUsed = true;
            EXPECT_FALSE(driver.interactable(hud + "skill/btn")) << "cooling down";
            EXPECT_TRUE(driver.active(hud + "skill/btn/ad"));
        }
        // Comes after the skill block, so the rush starts on the same pass that used the skill.
        // The flag keeps the speed button from being pressed again on later passes.
        if (!rushed && skillUsed) {
            ASSERT_TRUE(driver.press("UI/scenes/war/speed"));
            rushed = true;
            EXPECT_TRUE(driver.active("UI/scenes/war/showtime")) << "the rush indicator";
            EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.5f);
        }
        // Moves the engine on. Without it the clock would stand still and neither exit of the loop
        // could be reached.
        driver.frames();
    }
    ASSERT_FALSE(war.isStart) << "the battle did not end";
    EXPECT_TRUE(rushed);
    // activeSelf reads the indicator's own switch. The battle screen above it is hidden as well,
    // so a check that includes the parents would be false even if the indicator had been left on.
    EXPECT_FALSE(driver.find("UI/scenes/war/showtime")->activeSelf()) << "the stop hides the rush indicator";
    EXPECT_TRUE(war.iswin);
    EXPECT_TRUE(skillUsed);
    EXPECT_GE(bought, 3);
    EXPECT_FALSE(driver.active("UI/scenes/war")) << "the battle screen hides at the stop";

    // Leaves time for the coins in flight to land and for the end window to open.
    driver.seconds(4);
    ASSERT_GT(war.coin, 0) << "fallen enemies drop coins";
    EXPECT_EQ(driver.text("UI/scenes/war/coinget/text"),
              "<sprite=0> " + Utility::CaculateStringNum(war.coin, false))
        << "every dropped coin flew into the HUD's counter";
    ASSERT_TRUE(driver.active("UI/msg/msg_endwar")) << "the end-of-battle window";

    // The window's payout by the call its collect button makes: the wallet flies the coins to the
    // top bar.
    const float before = GameData::GetCoin();
    // The wallet grows within this call while the label still shows the old sum, so the label is
    // compared first with before and, three seconds later, with the new total.
    war.GetCoin();
    EXPECT_GT(GameData::GetCoin(), before);
    EXPECT_EQ(driver.text("UI/main/top/t/coin/text"), Utility::CaculateStringNum(before, false))
        << "the counter waits for the first icon";
    driver.seconds(3);
    EXPECT_EQ(driver.text("UI/main/top/t/coin/text"), Utility::CaculateStringNum(GameData::GetCoin(), false));
}

TEST_F(HudBattle, ADungeonIsFoughtFromTheHudWithItsEnemyCounter) {
    ASSERT_TRUE(eg::test::StartGame(driver));
    auto& map = *MapGenerator::Instance();
    // The map from the start-up is closed before the dungeon's map opens. GoDungeons then gets the
    // same level and race that OpenMap was given.
    map.Close();
    auto open = map.OpenMap("dungenon_1", 1, "human");
    driver.await(open);
    WarManager& war = *WarManager::Instance();
    war.GoDungeons(1, "human");
    ASSERT_TRUE(war.isStart);
    driver.frames(1);
    EXPECT_TRUE(driver.active("UI/scenes/war/enemyTile"));
    EXPECT_FALSE(driver.active("UI/scenes/war/coinget"));
    EXPECT_FALSE(driver.active("UI/main/top/task")) << "no task slide in a dungeon";
    // Kept from the start, so the last check also proves that the total did not change: with 20
    // enemies the counter goes from "20/20" to "0/20".
    const std::string total = "/" + std::to_string(war.maxsoldier);
    EXPECT_EQ(driver.text("UI/scenes/war/enemyTile/text"), std::to_string(war.maxsoldier) + total);
    // All three kinds are offered here, although kind 2 is hidden in a stage battle on a fresh
    // install.
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(driver.active(hud + "soldier" + std::to_string(k)));

    // Soldiers of kind 1 alone have to win this one, with neither skill nor rush, within 600
    // seconds of engine time.
    const double until = eg::Time::time() + 600;
    while (war.isStart && eg::Time::time() < until) {
        if (driver.interactable(hud + "soldier1/btn")) {
            ASSERT_TRUE(driver.press(hud + "soldier1/btn"));
        }
        driver.frames();
    }
    ASSERT_FALSE(war.isStart);
    EXPECT_TRUE(war.iswin);
    EXPECT_EQ(driver.text("UI/scenes/war/enemyTile/text"), "0" + total);
    driver.seconds(3);
    EXPECT_TRUE(driver.active("UI/msg/msg_enddungeons")) << "the end-of-dungeon window";
}

}  // namespace
