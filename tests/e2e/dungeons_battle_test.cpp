// Dungeons on the real scene: entered with a key, fought, won and paid; a lost one keeps its key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/cards_game_fixture.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// Plays dungeon battles through the manager calls and follows the key, the gems and the opened
// level through a win, a loss and a restart. The helper enters dungeon 0 and returns once the
// battle runs; Play then steps frames until it stops. A win changes the progress only when GetGem
// claims it, so the tests compare the state before the claim, after it and in the save. The
// parameterised fixture at the end enters dungeon 1 itself, because the helper insists on the race
// "tomb".
class DungeonsGame : public cards_test::GameRun {
  protected:
    DungeonsSystem& dungeons() const { return *DungeonsSystem::Instance(); }

    /// Makes the calls of the first dungeon's entry and of the entry window's start, then waits for
    /// the battle.
    void EnterFirstDungeon() {
        dungeons().OpenDungeons(0);
        dungeons().GoDungeons(0);
        ASSERT_TRUE(RunUntil([this] { return war().isStart; }, 10)) << "the dungeon battle did not start";
        EXPECT_TRUE(war().isDungeons);
        EXPECT_EQ(war().myRace, "tomb") << "the first choice of race";
    }
};

TEST_F(DungeonsGame, ADungeonEnteredWithAKeyIsWonAndPaid) {
    Start();
    dungeons().Unlock();
    EnterFirstDungeon();
    EXPECT_EQ(forever().dungeonsKey, 2) << "entering spends no key";

    // The player asks for a soldier before every frame. The 600 seconds of game time are a cap, so
    // a battle that nobody wins fails here instead of looping on.
    ASSERT_TRUE(Play([](WarManager& w) { w.CraftMyIndexDungeons(1); }, 600)) << "the dungeon did not end";
    ASSERT_TRUE(war().iswin);

    // Emptied before the claim, so the last entry checked below can only be a screen recorded
    // after it.
    screens->scenes.clear();
    dungeons().GetGem();  // the call of the end-of-dungeon window's confirm
    engine->runSeconds(1);
    EXPECT_EQ(forever().currentGem, 40);
    EXPECT_EQ(forever().dungeonsKey, 1);
    // The braces make a list with the single element 2: the first dungeon's level has gone from 1
    // to 2.
    EXPECT_EQ(GameData::userDungeons->levelList, std::vector{2});
    EXPECT_TRUE(war().mySoldiers.empty()) << "the battle is closed";
    ASSERT_FALSE(screens->scenes.empty());
    EXPECT_EQ(screens->scenes.back(), EnumType::ScenesType::Dungeons) << "back on the dungeon screen";

    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData && saved->userDungeons);
    EXPECT_EQ(saved->userForeverData->currentGem, 40);
    EXPECT_EQ(saved->userForeverData->dungeonsKey, 1);
    EXPECT_EQ(saved->userDungeons->levelList, std::vector{2});

    // Level 2 is open now and can be chosen and entered with the last key.
    GameData::userDungeons->inLevelList[0] = 2;
    EnterFirstDungeon();
    EXPECT_EQ(war().myRace, "tomb");
}

TEST_F(DungeonsGame, ALostDungeonKeepsTheKeyAndReturnsToTheDungeonScreen) {
    Start();
    dungeons().Unlock();
    EnterFirstDungeon();
    // This player sends nothing, so the battle can stop only by being lost.
    ASSERT_TRUE(Play([](WarManager&) {}, 600)) << "the enemies never reached the egg";
    EXPECT_FALSE(war().iswin);
    screens->scenes.clear();
    engine->runSeconds(4);  // the egg sinks and the battle closes
    EXPECT_EQ(forever().dungeonsKey, 2);
    EXPECT_EQ(forever().currentGem, 0);
    EXPECT_EQ(GameData::userDungeons->levelList, std::vector{1});
    ASSERT_FALSE(screens->scenes.empty());
    EXPECT_EQ(screens->scenes.back(), EnumType::ScenesType::Dungeons);
}

TEST_F(DungeonsGame, QuittingBeforeTheRewardIsClaimedLosesTheWholeWin) {
    Start();
    dungeons().Unlock();
    EnterFirstDungeon();
    ASSERT_TRUE(Play([](WarManager& w) { w.CraftMyIndexDungeons(1); }, 600)) << "the dungeon did not end";
    ASSERT_TRUE(war().iswin);
    // GetGem has not been called at this point, so what is saved holds the won battle without its
    // claim; the restart then reads that save.
    engine->scene().sendAppPause(true);  // the app is left at the reward window: it saves
    Start();
    EXPECT_EQ(forever().dungeonsKey, 2) << "the key stays";
    EXPECT_EQ(forever().currentGem, 0);
    // Either no level list or a first level of 1 counts as no progress. The emptiness check comes
    // first because it guards the index.
    EXPECT_TRUE(GameData::userDungeons->levelList.empty() || GameData::userDungeons->levelList[0] == 1);
}

struct Choice {
    const char* name;
    int raceIndex;
    const char* race;
};

// DungeonsGame already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DungeonRaceChoice : public DungeonsGame, public ::testing::WithParamInterface<Choice> {};

TEST_P(DungeonRaceChoice, TheSavedRaceIndexIsKeptWithinTheRaceList) {
    const Choice& c = GetParam();
    Start();
    dungeons().Unlock();
    dungeons().OpenDungeons(1);
    // Set between the two calls, so that GoDungeons starts the battle with this index in place.
    GameData::userDungeons->inReseList[1] = c.raceIndex;
    dungeons().GoDungeons(1);
    ASSERT_TRUE(RunUntil([this] { return war().isStart; }, 10)) << "the dungeon battle did not start";
    EXPECT_EQ(war().myRace, c.race);
}

// Indices 0 and 6 are the two ends of the list; 42 ends at 6, "demon", and -5 at 0, "human".
INSTANTIATE_TEST_SUITE_P(Races, DungeonRaceChoice,
                         ::testing::Values(Choice{"Human", 0, "human"}, Choice{"Goblin", 2, "goblin"},
                                           Choice{"LastRace", 6, "demon"}, Choice{"PastTheList", 42, "demon"},
                                           Choice{"Negative", -5, "human"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
