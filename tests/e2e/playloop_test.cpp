// The game between and through battles on the real scene, headless, driven by pressing the
// interface through real hit-testing (ManagerProgression makes the same calls without the
// buttons): stages played from the home screen's battle button, upgrades bought on the upgrade
// screen, the base-level rise with its transition, and the chapter change after stage 10, each
// checked on the screens the player sees. Only the end-of-battle payout is made by its call.
#include <gtest/gtest.h>

#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserFileData.h"
#include "home_save.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "support/GameStart.h"
#include "support/PlayerMoves.h"
#include "support/TestDriver.h"

namespace {

class PlayLoop : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;

    void TearDown() override { GameData::Reset(); }

    void StartWith(const UserForeverData& progress) {
        ASSERT_TRUE(home_test::WriteSave(driver.dataDir(), progress));
        ASSERT_TRUE(eg::test::StartGame(driver));
        ASSERT_TRUE(driver.active("UI/scenes/home"));
    }
    UserForeverData& save() { return *GameData::userForeverData; }
    std::shared_ptr<UserForeverData> Saved() {
        auto file = ReadWrite::ReadUserdata();
        return file ? file->userForeverData : nullptr;
    }
    void Settle() { eg::test::AwaitMap(driver); }
    /// Presses through the real hit-testing; a failure names what lies on top of the element.
    void Press(const std::string& path) { eg::test::PressAsPlayer(driver, "UI/" + path); }
    /// From the home screen's battle button to the end of the battle, sending the strongest
    /// soldiers whose buttons are pressable. True when it was won.
    bool Fight() {
        WarManager& war = *WarManager::Instance();
        Press("scenes/home/go");
        EXPECT_TRUE(war.isStart) << "the battle did not start";
        driver.frames(2);
        EXPECT_TRUE(driver.active("UI/scenes/war"));
        const double until = eg::Time::time() + 900;
        while (war.isStart && eg::Time::time() < until) {
            bool sent = false;
            for (const char* slot : {"scenes/war/panel/soldier3/btn", "scenes/war/panel/soldier2/btn",
                                     "scenes/war/panel/soldier1/btn"}) {
                const std::string path = std::string("UI/") + slot;
                if (!war.isStart || !driver.active(path) || !driver.interactable(path)) continue;
                Press(slot);
                sent = true;
            }
            if (!sent) driver.frames(1);
        }
        EXPECT_FALSE(war.isStart) << "the battle did not end";
        driver.seconds(3);
        return war.iswin;
    }
    /// The end of the battle: the result window is closed, then the test pays and goes home by
    /// the calls that the window's collect button makes.
    void Collect() {
        WarManager& war = *WarManager::Instance();
        if (war.coin > 0) {
            ASSERT_TRUE(driver.active("UI/msg/msg_endwar"))
                << "the result window opens after a battle with coins";
            Press("msg/msg_endwar/main/close");
            driver.seconds(0.3);
            war.GetCoin();
            war.CloseWar();
        }
        Settle();
        ASSERT_TRUE(driver.active("UI/scenes/home"));
    }
    void OpenUpgrades() {
        Press("main/bottom/tap/upgrades");
        driver.frames(2);
        ASSERT_TRUE(driver.active("UI/scenes/upgrades"));
    }
    /// The loading transition runs its 1.5 s and the home map is back.
    void AwaitTransition() {
        ASSERT_TRUE(driver.active("UI/msg/msg_loading"));
        driver.seconds(2);
        EXPECT_FALSE(driver.active("UI/msg/msg_loading"));
        Settle();
        EXPECT_TRUE(driver.active("UI/scenes/home"));
    }
    std::string SlotFrame(int stage) {
        return driver.spriteName("UI/scenes/home/stages/container/slot" + std::to_string(stage));
    }
};

TEST_F(PlayLoop, AFreshPlayerPlaysThreeStagesUpgradesAndRisesToBaseLevelTwo) {
    UserForeverData fresh;
    fresh.currentCoin = 1100;
    fresh.isUnlockUpgrades = true;
    StartWith(fresh);
    EXPECT_EQ(SlotFrame(1), "ui_btn1");

    float coins = save().currentCoin;
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(save().currentLevel, stage);
        ASSERT_TRUE(Fight());
        const float won = WarManager::Instance()->coin;
        EXPECT_GT(won, 0);
        Collect();
        EXPECT_FLOAT_EQ(save().currentCoin, coins + won);
        coins = save().currentCoin;
        EXPECT_EQ(save().currentLevel, stage + 1);
        EXPECT_EQ(save().enemylevel, stage + 1);
        EXPECT_EQ(SlotFrame(stage), "ui_frame2_select") << "a stage won is ticked";
        EXPECT_EQ(SlotFrame(stage + 1), "ui_btn1") << "the next stage is current";
    }
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->enemylevel, 4);

    OpenUpgrades();
    Press("scenes/upgrades/property/food/btn");
    Press("scenes/upgrades/property/hp/btn");
    Press("scenes/upgrades/duck/soldier2/bottom/btn");
    EXPECT_EQ(save().foodLevel, 2);
    EXPECT_EQ(save().hpLevel, 2);
    EXPECT_EQ(save().soldierLevel2, 1);
    EXPECT_FALSE(driver.active("UI/scenes/upgrades/duck/soldier2/image/mask"))
        << "the second kind is unlocked";

    ASSERT_TRUE(driver.interactable("UI/scenes/upgrades/select/upgread_btn")) << save().currentCoin;
    Press("scenes/upgrades/select/upgread_btn");
    AwaitTransition();
    EXPECT_EQ(save().mylevel, 2);
    EXPECT_TRUE(save().isUnlockCard);
    EXPECT_TRUE(save().isUnlockShop);
    EXPECT_FALSE(save().isUnlockDungeons);
    saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mylevel, 2);
    EXPECT_EQ(saved->soldierLevel2, 1);

    // The second kind may follow the base level again, and it fights in the next stage.
    OpenUpgrades();
    EXPECT_TRUE(driver.active("UI/scenes/upgrades/duck/soldier2/bottom/btn"));
    Press("main/bottom/tap/home");
    driver.frames(2);
    ASSERT_TRUE(Fight());
    Collect();
    EXPECT_EQ(save().currentLevel, 5);
}

TEST_F(PlayLoop, WinningTheTenthStagePassesToTheNextChapter) {
    UserForeverData last;
    last.currentLevel = 10;
    last.enemylevel = 10;
    last.mylevel = 4;
    last.soldierLevel2 = 4;
    last.soldierLevel3 = 4;
    last.foodLevel = 30;
    last.hpLevel = 30;
    last.currentCoin = 500;
    last.isUnlockUpgrades = last.isUnlockCard = last.isUnlockShop = last.isUnlockDungeons = true;
    StartWith(last);
    const int gems = save().currentGem;

    OpenUpgrades();
    EXPECT_TRUE(driver.active("UI/scenes/upgrades/select/stop")) << "the chapter is not won yet";
    EXPECT_FALSE(driver.active("UI/scenes/upgrades/select/timeline_btn"));
    Press("main/bottom/tap/home");
    driver.frames(2);

    ASSERT_TRUE(Fight());
    EXPECT_TRUE(save().isPass);
    Collect();

    OpenUpgrades();
    EXPECT_FALSE(driver.active("UI/scenes/upgrades/select/stop"));
    Press("scenes/upgrades/select/timeline_btn");
    AwaitTransition();
    EXPECT_EQ(save().timeline, 2);
    EXPECT_EQ(save().mylevel, 1);
    EXPECT_EQ(save().currentLevel, 1);
    EXPECT_EQ(save().enemylevel, 1);
    EXPECT_FLOAT_EQ(save().currentCoin, 0);
    EXPECT_EQ(save().soldierLevel2, 0);
    EXPECT_EQ(save().currentGem, gems);
    EXPECT_FALSE(save().isPass);
    EXPECT_EQ(SlotFrame(1), "ui_btn1");
    EXPECT_EQ(SlotFrame(2), "ui_btn1_lck");
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->timeline, 2);

    // The new chapter's first stage is on the map and can be fought.
    ASSERT_TRUE(Fight());
    Collect();
    EXPECT_EQ(save().currentLevel, 2);
}

}  // namespace
