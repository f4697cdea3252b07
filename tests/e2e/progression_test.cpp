// The managers of the life between battles, on the real scene, headless and driven by their own
// calls (what the buttons call; PlayLoop presses the buttons and checks the screens): stages
// played one after another with the home map reloaded between them, the upgrade calls paid from
// the coins won, the base-level rise with its unlocks, and the chapter change after the tenth
// stage, each checked in the save file, the open level and the screen messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/ReadWrite.h"
#include "core/data/UserFileData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "progression/home/HomeManger.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/upgrades/UpgradeSystem.h"
#include "support/GameStart.h"
#include "support/PlayerMoves.h"

namespace fs = std::filesystem;

namespace {

// Kept as a function-local static because the listener is a free function and cannot reach the
// fixture. The list therefore outlives each test, and SetUp has to empty it.
std::vector<EnumType::ScenesType>& Screens() {
    static std::vector<EnumType::ScenesType> screens;
    return screens;
}
void RecordScreen(std::shared_ptr<ScenesDataArgs> args) { Screens().push_back(args->type); }

class ManagerProgression : public ::testing::Test {
  protected:
    eg::test::TestDriver driver{eg::test::DriverOptions::WithSeed(3)};
    eg::Engine* const engine = &driver.engine();

    void SetUp() override { Screens().clear(); }
    void TearDown() override { GameData::Reset(); }

    /// Writes a save file holding `progress`, then starts the game on it and runs start-up out.
    void StartWith(const UserForeverData& progress) {
        ReadWrite::SetDataFolder(driver.dataDir());
        UserFileData file;
        *file.userForeverData = progress;
        ASSERT_TRUE(ReadWrite::WriteUserdata(file));
        ASSERT_TRUE(eg::test::StartGame(driver, {.leaveTutorial = false}));
        ASSERT_TRUE(HomeManger::Instance() && UpgradeSystem::Instance() && ReddotSystem::Instance());
        EventManagerCustom::StartListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI,
                                                           EventListener<ScenesDataArgs>(&RecordScreen));
    }

    UserForeverData& save() const { return *GameData::userForeverData; }
    WarManager& war() const { return *WarManager::Instance(); }
    UpgradeSystem& upgrades() const { return *UpgradeSystem::Instance(); }
    // Reads the file again on each call instead of looking at memory, so it shows only what the
    // game has really written. Gives null when the read fails; callers assert on that first.
    std::shared_ptr<UserForeverData> Saved() const {
        auto file = ReadWrite::ReadUserdata();
        return file ? file->userForeverData : nullptr;
    }

    void Await(eg::Task<void> task) { ASSERT_TRUE(driver.await(task)); }
    /// Frames until no map load runs any more.
    void Settle() { eg::test::AwaitMap(driver); }

    /// Calls `CraftMyIndex` for every unlocked kind, strongest first, as the HUD's buttons call it; a
    /// soldier goes for each kind the food allows.
    void SendSoldiers() {
        const auto& f = save();
        // Level 0 means the kind is not unlocked yet, so it is skipped; the first kind has no such
        // guard and uses mylevel. Results are ignored because Fight repeats the calls before each
        // frame.
        if (f.soldierLevel3 > 0) war().CraftMyIndex(f.soldierLevel3, 3);
        if (f.soldierLevel2 > 0) war().CraftMyIndex(f.soldierLevel2, 2);
        war().CraftMyIndex(f.mylevel, 1);
    }

    /// Fights the loaded stage to its end and lets the fallen egg sink. True when it was won.
    bool Fight() {
        war().GoWar();
        EXPECT_TRUE(war().isStart) << "the battle did not start on " << save().mapName();
        // A deadline of 900 seconds on the engine's clock; a battle still running then leaves the
        // loop and fails the check below.
        const double until = eg::Time::time() + 900;
        while (war().isStart && eg::Time::time() < until) {
            SendSoldiers();
            engine->frame();
        }
        EXPECT_FALSE(war().isStart) << "the battle did not end";
        engine->runSeconds(3);
        return war().iswin;
    }

    /// The calls of the end-of-battle window's collect button: pay, then close the battle.
    void CollectAndClose() {
        war().GetCoin();
        war().CloseWar();
        Settle();
    }
};

TEST_F(ManagerProgression, ThreeStagesAndTheUpgradeCallsCarryAFreshSaveToBaseLevelTwo) {
    UserForeverData fresh;
    fresh.currentCoin = 1000;
    StartWith(fresh);
    EXPECT_FLOAT_EQ(save().currentCoin, 1000) << "the coins come from the save";
    // The tutorial opens the first map once the intro ends.
    Await(HomeManger::Instance()->InitOpenMap());

    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(save().currentLevel, stage);
        ASSERT_TRUE(Fight());
        Screens().clear();
        const float before = save().currentCoin;
        const float won = war().coin;
        CollectAndClose();
        EXPECT_FLOAT_EQ(save().currentCoin, before + std::nearbyint(won));
        EXPECT_EQ(Screens(), std::vector{EnumType::ScenesType::Home}) << "back on the home screen";
        EXPECT_TRUE(MapGenerator::Instance()->CanFightWar()) << "the next stage is open for battle";
    }
    EXPECT_EQ(save().currentLevel, 4);
    EXPECT_EQ(save().mapName(), "human_4");

    const float coins = save().currentCoin;
    ASSERT_GE(coins, 10 + 224 + 50 + 750);
    upgrades().UpgradeFoodLevel();
    upgrades().UpgradeHpLevel();
    upgrades().UnlockSoloier1();
    upgrades().Age();
    Settle();
    EXPECT_FLOAT_EQ(save().currentCoin, coins - 10 - 224 - 50 - 750);

    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->foodLevel, 2);
    EXPECT_EQ(saved->hpLevel, 2);
    EXPECT_EQ(saved->soldierLevel2, 1);
    EXPECT_EQ(saved->mylevel, 2);
    EXPECT_TRUE(saved->isUnlockCard);
    EXPECT_TRUE(saved->isUnlockShop);
    EXPECT_FALSE(saved->isUnlockDungeons);
    EXPECT_FLOAT_EQ(saved->currentCoin, save().currentCoin);
    EXPECT_EQ(saved->currentLevel, 4);

    // The stronger player fights the next stage on the reloaded map.
    ASSERT_TRUE(Fight());
    CollectAndClose();
    EXPECT_EQ(save().currentLevel, 5);
}

TEST_F(ManagerProgression, TheTenthStageAndTheChapterCallResetTheSaveForTheNextChapter) {
    UserForeverData player;
    player.isFirst = false;
    player.timeline = 1;
    player.currentLevel = 10;
    player.enemylevel = 10;
    player.mylevel = 4;
    player.soldierLevel2 = 4;
    player.soldierLevel3 = 4;
    player.foodLevel = 40;
    player.hpLevel = 40;
    player.currentCoin = 123;
    player.currentGem = 45;
    player.isUnlockUpgrades = player.isUnlockCard = player.isUnlockShop = player.isUnlockDungeons = true;
    StartWith(player);
    Settle();
    ASSERT_EQ(save().mapName(), "human_10");
    ASSERT_TRUE(MapGenerator::Instance()->CanFightWar()) << "start-up opens the current stage";

    ASSERT_TRUE(Fight());
    EXPECT_TRUE(save().isPass);
    EXPECT_TRUE(ReddotSystem::Instance()->rightdot);
    EXPECT_EQ(save().currentLevel, 10);

    // The calls of the window's pass button: close the battle, then change the chapter.
    war().CloseWar();
    upgrades().ChangeChapter();
    Settle();
    Settle();

    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->timeline, 2);
    EXPECT_EQ(saved->mylevel, 1);
    EXPECT_FLOAT_EQ(saved->currentCoin, 0);
    EXPECT_EQ(saved->currentLevel, 1);
    EXPECT_EQ(saved->enemylevel, 1);
    EXPECT_EQ(saved->foodLevel, 1);
    EXPECT_EQ(saved->hpLevel, 1);
    EXPECT_EQ(saved->soldierLevel2, 0);
    EXPECT_EQ(saved->soldierLevel3, 0);
    EXPECT_FALSE(saved->isPass);
    EXPECT_EQ(saved->currentGem, 45);
    EXPECT_TRUE(saved->isUnlockCard && saved->isUnlockShop && saved->isUnlockDungeons);

    EXPECT_EQ(save().mapName(), "tomb_1");
    ASSERT_TRUE(MapGenerator::Instance()->mapData);
    EXPECT_EQ(MapGenerator::Instance()->mapData->treeName, "tree_dead") << "the tombs' first stage";
    EXPECT_TRUE(MapGenerator::Instance()->CanFightWar()) << "the new chapter's first stage is open";
    EXPECT_EQ(Screens().back(), EnumType::ScenesType::Home);
}

// Quitting sends the app its pause, and the pause saves: a stage chosen on the home map just before
// the player quits is there at the next launch. The test drives the home map's slot operation.
TEST_F(ManagerProgression, AStageChosenJustBeforeQuittingReachesTheFileWithTheQuitsPause) {
    UserForeverData player;
    player.isFirst = false;
    player.currentLevel = 2;
    player.enemylevel = 5;
    StartWith(player);
    Settle();
    HomeManger::Instance()->GoToLevel(3);  // the fourth stage's slot
    Settle();
    ASSERT_EQ(save().currentLevel, 4);
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->currentLevel, 2) << "the choice alone writes nothing";

    Game::Instance()->GameQuit();
    ASSERT_TRUE(engine->quitRequested());
    engine->scene().sendAppPause(true);  // as the frame loop's end sends it on quitting
    ASSERT_TRUE(Saved());
    EXPECT_EQ(Saved()->currentLevel, 4);
}

}  // namespace
