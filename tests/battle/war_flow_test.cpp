// A battle's life: start, food, the schedule, the speed-up, the stop with the stage's progress,
// the end and the close.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/units/EggObject.h"
#include "core/data/Formula.h"
#include "war_fixture.h"
#include "support/CaseNames.h"

using namespace wartest;

namespace {

using eg::test::PrintTo;

class WarFlow : public WarFixture {};

TEST_F(WarFlow, ANormalStartSetsUpBothEggsAndTellsTheScreenInOrder) {
    StartStage();
    // Order matters here: the screen is opened before it is refreshed, and the scene change comes
    // last.
    const std::vector<std::string> expected = {"OpenWarUI", "RefreshWarFillUI", "RefreshGetCoin",
                                               EventName::ACTION_EVENT, "ChangeScent"};
    EXPECT_EQ(Keys(), expected);
    EXPECT_EQ(Actions(), std::vector{EnumType::ActionType::StartWar});
    EXPECT_EQ(Messages().back().scene, EnumType::ScenesType::War);
    // A reference into the message list, valid only until another message is added, since a
    // growing vector moves its entries.
    const auto& open = Messages().front().war;
    EXPECT_EQ(open->myRace, "tomb");
    EXPECT_TRUE(open->isfoodad) << "stage 1 of chapter 1 offers no food ad";
    EXPECT_FLOAT_EQ(open->alltime, 1);

    EXPECT_EQ(war->foodnum, 2);
    EXPECT_EQ(war->enemyRace, "human");
    EXPECT_EQ(war->maxsoldier, 1);
    // These are ASSERTs because the lines below index both lists. Each side starts with one unit,
    // its egg, at index 0.
    ASSERT_EQ(war->mySoldiers.size(), 1u);
    ASSERT_EQ(war->enemySoldiers.size(), 1u);
    EXPECT_EQ(war->mySoldiers[0].get(), myEgg);
    EXPECT_EQ(war->enemySoldiers[0].get(), enemyEgg);
    EXPECT_FLOAT_EQ(myEgg->currentHealth, 2) << "egg-health level 1: 1 x 2 / 2 + 1";
    EXPECT_FLOAT_EQ(enemyEgg->currentHealth, 25) << "stage 1's enemy egg";
    EXPECT_EQ(myEgg->State(), UnitState::Idle);
}

TEST_F(WarFlow, TheFoodAdIsOfferedFromStageThreeOfTheFirstChapter) {
    // The save and the level file must be ready before StartStage, which opens the level and
    // starts the battle in one go.
    GameData::userForeverData->currentLevel = 3;
    WriteLevel("human_3", StageLevel(R"([{"time": 1, "index": 1, "num": 1}])"));
    StartStage("human_3");
    // The flag is true when no ad can be taken, so false means the offer stands.
    EXPECT_FALSE(war->isFoodad);
}

TEST_F(WarFlow, FoodGrowsOneUnitPerIntervalAndNeverMoreThanOnePerFrame) {
    GameData::userForeverData->foodLevel = 11;  // 2 s per unit
    StartStage();
    ASSERT_FLOAT_EQ(war->maxcurrent, 2.0f);
    Messages().clear();
    // The battle starts with 2 food. After 1.9 s the 2 s interval is not yet full; the next 0.2 s
    // carry it past and bring the third unit.
    BattleSeconds(1.9f);
    EXPECT_EQ(war->foodnum, 2);
    BattleSeconds(0.2f);
    EXPECT_EQ(war->foodnum, 3);
    EXPECT_EQ(Count("RefreshWarFillUI"), 1) << "each new unit refreshes the food bar";

    // Frames longer than the interval still bring one unit each: the overshoot is dropped.
    eg::Time::setTimeScale(300);  // 5 s of game time per frame
    // Ten such frames bring 50 s of game time, or 25 intervals of 2 s, but only 10 units of food.
    const int before = war->foodnum;
    Frames(10);
    EXPECT_EQ(war->foodnum, before + 10);
    eg::Time::setTimeScale(1);
}

TEST_F(WarFlow, ScheduleEntriesDueTogetherFireFromTheLastOneAndOnlyOnceTheClockIsPastThem) {
    // Walked from the end, the entry for index 2 fires before the one for index 1, so the enemies
    // appear as 2, 2, 1. The entry at 0.5 s stays as the only one left.
    WriteLevel("human_1", StageLevel(R"([{"time": 0, "index": 1, "num": 1}, {"time": 0, "index": 2, "num": 2},
                              {"time": 0.5, "index": 3, "num": 1}])"));
    StartStage();
    Frames(1);  // the first frame after the start has game time: both entries at 0 fire
    auto enemies = Soldiers(war->enemySoldiers);
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[0]->index, 2);
    EXPECT_EQ(enemies[1]->index, 2);
    EXPECT_EQ(enemies[2]->index, 1);
    EXPECT_EQ(war->timeLineList.size(), 1u);

    // Holds the clock as it stood before the latest frame. When the loop ends, the entry fired
    // between `before` and the present time, which pins the moment down to one frame.
    float before = war->currentTime;
    // The limit of 1 s ends the loop if the entry never fires; the size check below then fails.
    while (Soldiers(war->enemySoldiers).size() == 3 && war->currentTime < 1) {
        before = war->currentTime;
        Frames(1);
    }
    EXPECT_LE(before, 0.5f) << "the entry waits while the clock has not passed its time";
    EXPECT_GT(war->currentTime, 0.5f);
    enemies = Soldiers(war->enemySoldiers);
    ASSERT_EQ(enemies.size(), 4u);
    EXPECT_EQ(enemies[3]->index, 3);
    EXPECT_EQ(enemies[3]->level, 1) << "scheduled enemies fight at the level's baseLevel";
}

TEST_F(WarFlow, TheBattleCopiesTheScheduleSoTheSameLevelCanBeFoughtAgain) {
    StartStage();
    // The level's only entry is due at 1 s, so by now the battle's own list has been used up while
    // the map's still has it.
    BattleSeconds(1.5f);
    EXPECT_TRUE(war->timeLineList.empty());
    ASSERT_EQ(map->mapData->timeline.size(), 1u) << "the open level keeps its schedule";
    war->StopWar(false);
    war->CloseWar();
    Frames(3);
    Messages().clear();
    // Starts again without opening the level anew, which works only if the first battle left the
    // map's schedule untouched.
    war->GoWar();
    EXPECT_TRUE(war->isStart);
    EXPECT_EQ(war->maxsoldier, 1);
}

// The speed-up: once the schedule's enemies are all gone, the battle runs at 1.5 and the player's
// soldiers hit a hundred times harder, once per battle.
TEST_F(WarFlow, TheSpeedUpComesOnceWhenTheScheduleIsClearedAndAppliesToLaterSoldiersToo) {
    StartStage();
    // Plenty of food, so that no craft in this test is turned down for its cost.
    war->foodnum = 100;
    war->CraftMyIndex(1, 1);
    SoldierBase* early = Soldiers(war->mySoldiers).at(0);
    // Read before the speed-up, as the measure for the later checks.
    const float base = early->attackDamage;

    // Takes the clock past the entry at 1 s: its enemy is on the field and nothing more is
    // scheduled, so this enemy's death clears the schedule.
    BattleSeconds(1.2f);
    SoldierBase* enemy = Soldiers(war->enemySoldiers).at(0);
    enemy->ChangeState(UnitState::Die);  // it vanishes and is removed at once
    EXPECT_EQ(war->currentSoldier, 0);
    // The count drops as soon as the enemy dies, but the speed-up is only checked for in the
    // battle's next frame.
    Frames(1);
    EXPECT_TRUE(war->isSpeed);
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.5f);
    EXPECT_FLOAT_EQ(early->attackDamage, base * 100);
    EXPECT_EQ(Count("ShowTimeWarUI"), 1);

    // Applying the factor again would give base x 10000 and send a second ShowTimeWarUI.
    war->Speed();
    Frames(5);
    EXPECT_FLOAT_EQ(early->attackDamage, base * 100) << "a second speed-up changes nothing";
    EXPECT_EQ(Count("ShowTimeWarUI"), 1);

    // This soldier did not exist when the factor was applied, so it must receive it as it is
    // crafted.
    war->CraftMyIndex(1, 1);
    EXPECT_FLOAT_EQ(Soldiers(war->mySoldiers).back()->attackDamage, base * 100);

    war->StopWar(true);
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.0f);
}

TEST_F(WarFlow, AFasterTimeScaleSetBeforeTheSpeedUpStays) {
    StartStage();
    eg::Time::setTimeScale(2);
    // The speed-up only raises the scale: 2 is already above 1.5 and is kept. The stop then sets
    // it to 1, not back to the 2 it found.
    war->Speed();
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 2.0f);
    war->StopWar(false);
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.0f);
}

TEST_F(WarFlow, ASpeedPressWhileNoBattleRunsLeavesTheTimeScaleAlone) {
    StartStage();
    war->StopWar(false);
    // Without a check for a running battle, the scale would rise to 1.5 after the stop that should
    // have reset it.
    war->Speed();
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.0f);
    EXPECT_FALSE(war->isSpeed);
}

// The stage's progress on a win of a normal battle, by the stage that was fought.
struct WinCase {
    const char* name;
    int stage;
    int unlocked;  // the save's highest unlocked stage
    float coins;   // dropped by the win
    int stageAfter;
    int unlockedAfter;
    bool pass;
};
// GoogleTest finds this overload by the argument's type and shows the case's name in failures
// instead of its raw bytes.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WarWin : public WarFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WarWin, AdvancesTheStageAndPaysTheFirstClearBonusOnce) {
    const WinCase& c = GetParam();
    auto& save = *GameData::userForeverData;
    // The stage fought and the highest one unlocked are set apart from each other, so a case can
    // replay an old stage: stage 3 with 7 already unlocked.
    save.currentLevel = c.stage;
    save.enemylevel = c.unlocked;
    WriteLevel("human_" + std::to_string(c.stage), StageLevel(R"([{"time": 1, "index": 1, "num": 1}])"));
    StartStage("human_" + std::to_string(c.stage));
    // Called without any fighting, so the progress and the bonus must come from the stop itself.
    war->StopWar(true);
    EXPECT_FLOAT_EQ(war->coin, c.coins);
    EXPECT_EQ(save.currentLevel, c.stageAfter);
    EXPECT_EQ(save.enemylevel, c.unlockedAfter);
    EXPECT_EQ(save.isPass, c.pass);
    EXPECT_TRUE(war->iswin);
}

// A win counts as the first when the stage is also the highest unlocked: 3 and 3 pay 600 and move
// both to 4. With 7 unlocked the same win pays nothing and leaves the 7. Stage 1 advances without
// a bonus, and stage 10 stays at 10 with isPass set.
INSTANTIATE_TEST_SUITE_P(Stages, WarWin,
                         ::testing::Values(WinCase{"FirstWinOfStage3", 3, 3, 600, 4, 4, false},
                                           WinCase{"LaterWinOfStage3", 3, 7, 0, 4, 7, false},
                                           WinCase{"FirstWinOfStage1", 1, 1, 0, 2, 2, false},
                                           WinCase{"WinOfStage10", 10, 10, 0, 10, 10, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarFlow, TheStopSetsWinnersAndLosersAndALaterStopChangesNothing) {
    // Due at 0 with two soldiers, so both enemies are on the field after a single frame.
    WriteLevel("human_1", StageLevel(R"([{"time": 0, "index": 1, "num": 2}])"));
    StartStage();
    war->foodnum = 100;
    war->CraftMyIndex(1, 1);
    Frames(1);
    auto mine = Soldiers(war->mySoldiers);
    auto theirs = Soldiers(war->enemySoldiers);
    ASSERT_EQ(theirs.size(), 2u);

    war->StopWar(false);
    EXPECT_FALSE(war->isStart);
    // No frame has run since the stop, so the states change within the call and the pointers taken
    // before it can still be read.
    EXPECT_EQ(mine[0]->State(), UnitState::Die);
    EXPECT_EQ(myEgg->State(), UnitState::Die);
    EXPECT_EQ(theirs[0]->State(), UnitState::Will);
    EXPECT_EQ(enemyEgg->State(), UnitState::Will);
    EXPECT_EQ(Count("CloseTimeWarUI"), 1);

    const int stage = GameData::userForeverData->currentLevel;
    // The opposite result on purpose: if it were accepted, iswin would turn true, the stage would
    // advance and a second CloseTimeWarUI would be sent.
    war->StopWar(true);
    EXPECT_FALSE(war->iswin) << "the first result stands";
    EXPECT_EQ(GameData::userForeverData->currentLevel, stage);
    EXPECT_EQ(Count("CloseTimeWarUI"), 1);
    EXPECT_EQ(theirs[0]->State(), UnitState::Will);
}

TEST_F(WarFlow, EachCloseSendsExactlyOneEndMessageOfTheBattleJustClosed) {
    StartStage();
    // Drops the StartWar of the first battle, so that only its end is counted.
    Messages().clear();
    war->StopWar(false);
    war->EndWar();  // nothing was earned: the close follows at once
    Frames(5);
    EXPECT_EQ(Actions(), (std::vector{EnumType::ActionType::EndWar}));
    EXPECT_TRUE(war->mySoldiers.empty());

    Open("human_1");
    Messages().clear();
    war->GoWar();
    war->StopWar(true);
    war->CloseWar();
    war->CloseWar();  // a double press of the window's button
    // The extra frames give a late second end message time to appear.
    Frames(5);
    EXPECT_EQ(Actions(), (std::vector{EnumType::ActionType::StartWar, EnumType::ActionType::EndWar}));
}

TEST_F(WarFlow, CloseRemovesTheSoldiersButKeepsTheEggs) {
    StartStage();
    war->foodnum = 100;
    war->CraftMyIndex(1, 1);
    BattleSeconds(1.5f);
    // Taken while the soldier is alive; the Ref turns false once the object is destroyed, which a
    // plain pointer could not show.
    eg::Ref<eg::Object> soldier(&Soldiers(war->mySoldiers).at(0)->object());
    war->StopWar(true);
    war->CloseWar();
    Frames(3);
    EXPECT_FALSE(soldier);
    EXPECT_TRUE(war->mySoldiers.empty());
    EXPECT_TRUE(war->enemySoldiers.empty());
    EXPECT_NE(map->egg1.get(), nullptr);
    EXPECT_NE(map->egg2.get(), nullptr);
}

TEST_F(WarFlow, AWinWithCoinsWaitsForTheWindowInsteadOfClosing) {
    StartStage();
    // Coins dropped before the stop are what makes EndWar wait. A first win of stage 1 adds none,
    // so the total stays at 40.
    war->DropCoin(40, {});
    war->StopWar(true);
    war->EndWar();
    Frames(5);
    // The one action is the StartWar from StartStage.
    EXPECT_EQ(Actions().size(), 1u) << "no end message until the window closes the battle";
    war->GetCoin();
    EXPECT_FLOAT_EQ(GameData::userForeverData->currentCoin, 40);
}

// Levels that cannot be fought start nothing: no messages, no battle, no change of the screen.
struct RefusedCase {
    const char* name;
    const char* level;  // level text; empty: no level opened at all
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class WarRefused : public WarFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(WarRefused, LogsAnErrorAndChangesNothing) {
    const RefusedCase& c = GetParam();
    // Looks at the first character, which is the terminator for an empty text. SetUp's human_1
    // file still exists in that case, but it is not opened.
    if (*c.level) WriteLevel("human_1", c.level);
    Build();
    if (*c.level) Open("human_1");
    Messages().clear();
    war->GoWar();
    EXPECT_FALSE(war->isStart);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(war->mySoldiers.empty());
    EXPECT_TRUE(log.contains("GoWar: the open level cannot be fought"));
}

// The three level texts can be opened, so the refusal has to come from GoWar. They fail in
// different ways: nothing scheduled, a soldier kind of 7 where the templates go from 1 to 3, and a
// dungeon file with no schedule.
INSTANTIATE_TEST_SUITE_P(
    Levels, WarRefused,
    ::testing::Values(
        RefusedCase{"NoLevelOpen", ""},
        RefusedCase{"EmptySchedule", R"({"bgColor": "1&1&1&1", "terrainData": {}, "baseLevel": 1,
                                                       "timeline": []})"},
        RefusedCase{"KindOutOfRange", R"({"bgColor": "1&1&1&1", "terrainData": {}, "baseLevel": 1,
                                                        "timeline": [{"time": 1, "index": 7, "num": 1}]})"},
        RefusedCase{"DungeonFile", R"({"bgColor": "1&1&1&1", "terrainData": {}, "isDungeons": true,
                                                     "dungeonsData": {"level": 1}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarFlow, TooFewSpawnPointsRefuseTheBattle) {
    Build();
    Open("human_1");
    // Leaves one enemy spawn point of two. It is removed after the level was opened, so the lists
    // must be checked when the battle starts.
    map->pot2.pop_back();
    Messages().clear();
    war->GoWar();
    EXPECT_FALSE(war->isStart);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WarFlow, FoodFromAnAdAfterTheStopChangesNothing) {
    StartStage();
    war->GetFood();
    // No frame runs between the start and this line, so the rise from 2 to 11 comes from the ad
    // alone, not from food that grew meanwhile.
    const int withAd = war->foodnum;
    EXPECT_EQ(withAd, 2 + 9) << "food level 1: 0.3 food a second for 30 s";
    EXPECT_TRUE(war->isFoodad);
    war->StopWar(false);
    Messages().clear();
    war->GetFood();
    EXPECT_EQ(war->foodnum, withAd);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
