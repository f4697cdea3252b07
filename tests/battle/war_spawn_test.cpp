// What the battle spawns and what units ask of it: buying soldiers, spawn points, failed spawns,
// targets, splash, coins and the removal of the dead.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/map/DungeonsData.h"
#include "core/data/Formula.h"
#include "war_fixture.h"
#include "support/CaseNames.h"

using namespace wartest;

namespace {

using eg::test::PrintTo;

// Checks how a battle creates, finds, hurts and removes its units, in normal stages and in
// dungeons. Level files are written and soldier templates removed before the stage starts or the
// map is built, because the battle works from them afterwards. Frames then carry out the spawn
// schedule, and the tests read the soldier lists, the food, the counters and the messages on the
// shared war object. currentSoldier ties many of them together: it falls with a failed spawn as
// well as with a death, and the battle moves on when it reaches zero.
class WarSpawn : public WarFixture {};

// The spawn-point choice by the index used last.
struct GetNumCase {
    const char* name;
    int points;
    // Index of the point used last, which the next choice must avoid.
    int exclude;
    int expected;
};
void PrintTo(const GetNumCase& c, std::ostream* os) { *os << c.name; }

class WarGetNum : public ::testing::TestWithParam<GetNumCase> {};

TEST_P(WarGetNum, AlternatesBetweenTheFirstTwoPoints) {
    const GetNumCase& c = GetParam();
    std::vector<int> list;
    // Values start at 10 so that an index cannot be mistaken for an element: for {10, 11} with 0
    // excluded the answer is 1, not 11.
    for (int i = 0; i < c.points; ++i) list.push_back(10 + i);
    EXPECT_EQ(WarManager::GetNum(list, c.exclude), c.expected);
}

// Fewer than two points leave nothing to alternate between and give -1. With four points,
// excluding index 2 still leads back to 0.
INSTANTIATE_TEST_SUITE_P(Lists, WarGetNum,
                         ::testing::Values(GetNumCase{"FirstUsedGivesSecond", 2, 0, 1},
                                           GetNumCase{"SecondUsedGivesFirst", 2, 1, 0},
                                           GetNumCase{"ThirdUsedGivesFirst", 4, 2, 0},
                                           GetNumCase{"OnePointIsRefused", 1, 0, -1},
                                           GetNumCase{"NoPointIsRefused", 0, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WarSpawn, BuysAlternateSpawnPointsAndKindTwoSharesTheAlternation) {
    StartStage();
    war->foodnum = 100;
    // Soldiers are scattered around their point, so the point used is recovered as the closest
    // one. The strict comparison keeps the earlier point on a tie.
    auto nearest = [](eg::Vec3 at, const std::vector<eg::Object*>& points) {
        int best = 0;
        for (int i = 1; i < static_cast<int>(points.size()); ++i)
            if (eg::Vec3::distance(points[i]->position(), at) <
                eg::Vec3::distance(points[best]->position(), at))
                best = i;
        return best;
    };
    std::vector<int> used;
    for (int kind : {1, 1, 2, 1, 1}) {
        war->CraftMyIndex(1, kind);
        // The newest soldier stands last in the list, so back() is the one just bought.
        SoldierBase* s = Soldiers(war->mySoldiers).back();
        used.push_back(nearest(s->object().position(), kind == 2 ? mypot2 : mypot1));
        const eg::Vec3 point = (kind == 2 ? mypot2 : mypot1)[used.back()]->position();
        // The scatter is at most 0.1 on each axis; the small extra absorbs float rounding.
        EXPECT_LE(std::abs(s->object().position().x - point.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(s->object().position().y - point.y), 0.1f + 1e-6f);
        EXPECT_EQ(s->object().parent(), map->my.get());
    }
    // The third buy is of kind 2 and takes its turn in the common sequence. With a counter of its
    // own, the kind 1 buys around it would give 1, 0, 1, 0 and the whole list 1, 0, 1, 1, 0.
    EXPECT_EQ(used, (std::vector{1, 0, 1, 0, 1}));
    EXPECT_EQ(war->foodnum, 100 - 3 - 3 - 5 - 3 - 3);
}

TEST_F(WarSpawn, ABuyWithTooLittleFoodDoesNothingAndSendsNothing) {
    StartStage();
    // Kind 1 costs 3, so the starting food of 2 is one short.
    ASSERT_EQ(war->foodnum, 2);
    Messages().clear();
    war->CraftMyIndex(1, 1);
    EXPECT_EQ(war->foodnum, 2);
    EXPECT_TRUE(Soldiers(war->mySoldiers).empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WarSpawn, APlayerSoldierThatCannotBeMadeCostsNoFood) {
    RemoveSoldier("tomb", 2);
    StartStage();
    // More than the price of 5, so the refusal can come only from the missing template.
    war->foodnum = 10;
    war->CraftMyIndex(1, 2);
    EXPECT_EQ(war->foodnum, 10);
    EXPECT_TRUE(Soldiers(war->mySoldiers).empty());
    EXPECT_TRUE(log.contains("spawn failed"));
}

TEST_F(WarSpawn, AnEnemyThatCannotBeMadeCountsAsRemovedSoTheBattleCanStillEnd) {
    RemoveSoldier("human", 2);
    WriteLevel("human_1",
               StageLevel(R"([{"time": 0, "index": 2, "num": 3}, {"time": 0, "index": 1, "num": 1}])"));
    StartStage();
    Frames(1);
    EXPECT_EQ(war->maxsoldier, 4);
    // The schedule holds 3 + 1 = 4 soldiers; the three without a template are taken off at once, 4
    // - 3 = 1.
    EXPECT_EQ(war->currentSoldier, 1) << "the three that failed count as removed";
    EXPECT_EQ(Soldiers(war->enemySoldiers).size(), 1u);
    EXPECT_EQ(Messages().back().key, "RefreshEnemyUI");
    EXPECT_TRUE(log.contains("enemy spawn failed"));

    // Killing the only soldier brings the count from 1 to 0, and the next frame reacts to it.
    // Without counting the failed spawns it would stay at 3 and the rush would never start.
    Soldiers(war->enemySoldiers).at(0)->ChangeState(UnitState::Die);
    Frames(1);
    EXPECT_TRUE(war->isSpeed) << "with the schedule cleared the rush begins";
}

TEST_F(WarSpawn, ADungeonEnemyWithoutATemplateCountsAsRemovedAndTheDungeonIsWon) {
    RemoveSoldier("tomb", 2);
    WriteLevel("dungenon_1", R"({"bgColor": "1&1&1&1", "terrainData": {}, "isDungeons": true,
        "dungeonsData": {"level": 2, "foodspeed": 1.5, "hp": 9,
                         "enemySoldier": [{"name": "human_1_2"}, {"name": "tomb_2_1"}],
                         "timelines": [[{"time": 0, "index": 1, "num": 1}, {"time": 0, "index": 2, "num": 2}]]}})");
    Build();
    Open("dungenon_1", 1, "tomb");
    war->GoDungeons(1, "tomb");
    ASSERT_TRUE(war->isStart);
    Frames(1);
    // One human and two tomb soldiers are scheduled; the two without a template are taken off, 3 -
    // 2 = 1.
    EXPECT_EQ(war->currentSoldier, 1);
    auto enemies = Soldiers(war->enemySoldiers);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->race, "human");
    EXPECT_EQ(enemies[0]->level, 2);
    const eg::Vec3 at = enemies[0]->object().position();
    // Which point is used is left open, so being near any one of them is enough.
    bool nearAPoint = false;
    for (auto* p : dungeonPoints) {
        const eg::Vec3 d = at - p->position();
        // The dungeon scatter is uneven in height: up to 0.1 to either side, but from 0.3 below to
        // 0.2 above the point.
        nearAPoint |= std::abs(d.x) <= 0.1f + 1e-6f && d.y >= -0.3f - 1e-6f && d.y <= 0.2f + 1e-6f;
    }
    EXPECT_TRUE(nearAPoint);

    enemies[0]->ChangeState(UnitState::Die);
    Frames(1);
    EXPECT_FALSE(war->isStart);
    EXPECT_TRUE(war->iswin);
    EXPECT_FALSE(war->isSpeed);
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1.0f) << "a dungeon never speeds up";
}

TEST_F(WarSpawn, ADungeonBattleStartsWithoutFoodOrStartMessageAndItsSoldiersGetNoRushFactor) {
    WriteLevel("dungenon_1", R"({"bgColor": "1&1&1&1", "terrainData": {}, "isDungeons": true,
        "dungeonsData": {"level": 2, "foodspeed": 1.5, "hp": 9, "enemySoldier": [{"name": "human_1_1"}],
                         "timelines": [[{"time": 30, "index": 1, "num": 1}]]}})");
    Build();
    Open("dungenon_1", 1, "human");
    Messages().clear();
    war->GoDungeons(1, "human");
    ASSERT_TRUE(war->isStart);
    EXPECT_EQ(war->foodnum, 0);
    // The flag is already set at the start of a dungeon, so the damage check below must show that
    // it brings no rush factor to soldiers.
    EXPECT_TRUE(war->isSpeed);
    EXPECT_TRUE(war->isFoodad);
    EXPECT_EQ(war->maxhp, 9);
    EXPECT_FLOAT_EQ(war->maxcurrent, 1.5f);
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(Count("RefreshEnemyUI"), 1);
    ASSERT_EQ(war->enemySoldiers.size(), 0u) << "a dungeon has no enemy egg";

    // Exactly the price of one soldier of kind 1, so the food ends at 0.
    war->foodnum = 3;
    war->CraftMyIndexDungeons(1);
    SoldierBase* s = Soldiers(war->mySoldiers).at(0);
    // 75 x 2 = 150, and 150 / 60 = 2.5; a rush factor would show up on top of this.
    EXPECT_FLOAT_EQ(s->attackDamage, 2.5f) << "kind 1 at the dungeon's level 2: 75 doubled once, x 1 s / 60";
    EXPECT_EQ(war->foodnum, 0);
}

TEST_F(WarSpawn, ADungeonStartWithAnUnknownRaceIsRefused) {
    WriteLevel("dungenon_1", R"({"bgColor": "1&1&1&1", "terrainData": {}, "isDungeons": true,
        "dungeonsData": {"level": 1, "enemySoldier": [{"name": "human_1_1"}],
                         "timelines": [[{"time": 1, "index": 1, "num": 1}]]}})");
    Build();
    Open("dungenon_1", 1, "human");
    Messages().clear();
    // Each call has a single mistake: here the level exists and the race does not, below it is the
    // other way round.
    war->GoDungeons(1, "dragons");
    EXPECT_FALSE(war->isStart);
    war->GoDungeons(2, "human");
    EXPECT_FALSE(war->isStart) << "dungeon level 2 is not in the file";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WarSpawn, TargetsAreTheNearestLivingOpponentWithTiesToTheEarlierOne) {
    WriteLevel("human_1", StageLevel(R"([{"time": 0, "index": 1, "num": 2}])"));
    StartStage();
    Frames(1);
    auto enemies = Soldiers(war->enemySoldiers);
    ASSERT_EQ(enemies.size(), 2u);
    enemies[0]->object().setPosition({1, 1, 0});
    enemies[1]->object().setPosition({1, -1, 0});
    // Both enemies stand exactly 1 away, so only the list order decides.
    EXPECT_EQ(war->GetTarget(true, {1, 0, 0}), enemies[0]);
    EXPECT_EQ(war->GetTarget(true, {1, 0, 0}, 0.5f), nullptr);
    // The limit is inclusive: a unit at exactly 1.0 is still found, while 0.5 above finds nobody.
    EXPECT_EQ(war->GetTarget(true, {1, 0, 0}, 1.0f), enemies[0]);

    // The state is written directly, which leaves the dead in the list, so the search itself has
    // to skip them. The egg is a target too and must be dead for the answer to be null.
    enemies[0]->state = UnitState::Die;
    enemies[1]->state = UnitState::Die;
    enemyEgg->state = UnitState::Die;
    EXPECT_EQ(war->GetTarget(true, {1, 0, 0}), nullptr);
}

TEST_F(WarSpawn, SplashHitsEveryOtherOpponentNearTheImpactByHalfTheEggIncluded) {
    WriteLevel("human_1", StageLevel(R"([{"time": 0, "index": 3, "num": 3}])"));
    StartStage();
    Frames(1);
    auto enemies = Soldiers(war->enemySoldiers);
    ASSERT_EQ(enemies.size(), 3u);
    // 0.3 from the egg, which places it inside the splash radius of 0.35.
    const eg::Vec3 impact = enemyEgg->object().position() + eg::Vec3(-0.3f, 0, 0);
    enemies[0]->object().setPosition(impact);                          // the shot's target
    enemies[1]->object().setPosition(impact + eg::Vec3(0, 0.34f, 0));  // within 0.35
    enemies[2]->object().setPosition(impact + eg::Vec3(0, -0.4f, 0));  // out of reach
    const float hp0 = enemies[0]->currentHealth, hp1 = enemies[1]->currentHealth,
                hp2 = enemies[2]->currentHealth;
    const float egg = enemyEgg->currentHealth;

    // A hit of 10 splashes 5 on the second soldier and on the egg. The first argument is the unit
    // already hit, which gets no splash although it stands at the centre.
    war->GroupAttack(enemies[0], impact, true, 10);
    EXPECT_FLOAT_EQ(enemies[0]->currentHealth, hp0);
    EXPECT_FLOAT_EQ(enemies[1]->currentHealth, hp1 - 5);
    EXPECT_FLOAT_EQ(enemies[2]->currentHealth, hp2);
    EXPECT_FLOAT_EQ(enemyEgg->currentHealth, egg - 5);

    war->StopWar(false);
    war->GroupAttack(enemies[0], impact, true, 10);
    EXPECT_FLOAT_EQ(enemies[1]->currentHealth, hp1 - 5) << "no splash once the battle has stopped";
}

TEST_F(WarSpawn, CoinDropsOfNothingChangeNothing) {
    StartStage();
    war->DropCoin(0, {});
    war->DropCoin(-5, {});
    EXPECT_FLOAT_EQ(war->coin, 0);
    // A real drop after the two ignored ones shows that coins are counted at all.
    war->DropCoin(12.5f, {});
    EXPECT_FLOAT_EQ(war->coin, 12.5f);
}

TEST_F(WarSpawn, ADeadSoldierLeavesBothListsAtOnceAndItsObjectHalfASecondLater) {
    WriteLevel("human_1", StageLevel(R"([{"time": 0, "index": 1, "num": 2}])"));
    StartStage();
    Frames(1);
    SoldierBase* dead = Soldiers(war->enemySoldiers).at(0);
    // A reference that turns false once the object is destroyed, which the raw pointer cannot
    // tell.
    eg::Ref<eg::Object> object(&dead->object());
    Messages().clear();
    war->DestroySoldier(dead);
    EXPECT_EQ(Soldiers(war->enemySoldiers).size(), 1u);
    EXPECT_EQ(war->currentSoldier, 1);
    ASSERT_EQ(Count("RefreshEnemyUI"), 1);
    EXPECT_EQ(Messages().back().war->currentEnemy, 1);
    EXPECT_EQ(Messages().back().war->maxEnemy, 2);

    // Has to come before the wait below, while the object behind the pointer still exists.
    war->DestroySoldier(dead);
    EXPECT_EQ(war->currentSoldier, 1) << "a second report of the same death counts nothing";

    // 0.45 s is short of the half second and 0.55 s is past it; the extra frame gives the removal
    // time to be carried out.
    BattleSeconds(0.45f);
    EXPECT_TRUE(object);
    BattleSeconds(0.1f);
    Frames(1);
    EXPECT_FALSE(object);
}

}  // namespace
