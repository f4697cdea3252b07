// Eggs: damage capped by the remaining health, coins for hits on the enemy's egg, the death that
// stops the battle and sinks the egg, and no damage at all once the battle has stopped.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Text.h"
#include "unit_fixture.h"
#include "support/CaseNames.h"

namespace unittest {

namespace {

using eg::test::PrintTo;

// One hit on the enemy's egg: `hp` and `level` go to `Init`, then `health` replaces the current
// health, so a case can start partway, such as 4 left of 25.
struct HitCase {
    const char* name;
    int hp;
    int level;
    float health;  // before the hit
    float damage;
    float healthAfter;
    // The battle's whole purse after the hit; it starts at zero.
    float coins;
    bool dies;
};

class EggHit : public UnitFixture, public ::testing::WithParamInterface<HitCase> {};

// The hit pays for the health it really takes, times the level's rate, cut to a whole number. At
// level 2, 50 damage against 10 health counts as 10 and pays 80. With 1.5 left, 0.7 damage leaves
// 0.8, which is below one, so the egg falls; the pay is still for 0.7: 5.6, cut to 5.
TEST_P(EggHit, CapsTheDamageAtTheRemainingHealthAndPaysForIt) {
    const HitCase& c = GetParam();
    EggObject* egg = Egg(false, {3, 0, 0}, c.hp, c.level);
    egg->currentHealth = c.health;
    egg->TakeDamage(c.damage);
    EXPECT_FLOAT_EQ(egg->currentHealth, c.healthAfter);
    EXPECT_FLOAT_EQ(war->coin, c.coins);
    EXPECT_EQ(egg->State() == UnitState::Die, c.dies);
    // No frame runs between the hit and this check, so the egg's death has to stop the battle
    // inside `TakeDamage` itself.
    EXPECT_EQ(war->isStart, !c.dies);
}

// Level 2 pays 8 coins per point of damage, level 1 pays 2, level 6 pays 340.
INSTANTIATE_TEST_SUITE_P(
    Hits, EggHit,
    ::testing::Values(HitCase{"OrdinaryHit", 10, 2, 10, 3, 7, 24, false},
                      HitCase{"OverkillCountsOnlyWhatWasLeft", 10, 2, 10, 50, 0, 80, true},
                      HitCase{"TheFinalRushStaysBounded", 25, 6, 4, 125 * 100, 0, 4 * 340, true},
                      HitCase{"LessThanOneLeftDestroysIt", 10, 2, 1.5f, 0.7f, 0, 5, true},
                      HitCase{"ExactlyOneLeftStillStands", 10, 2, 2, 1, 1, 8, false},
                      HitCase{"CoinsAreTruncated", 10, 1, 10, 0.3f, 9.7f, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Same damage path as for the enemy's egg, 10 - 4 = 6, but the side decides the pay.
TEST_F(UnitFixture, HitsOnThePlayersEggPayNothing) {
    EggObject* egg = Egg(true, {-3, 0, 0}, 10, 3);
    egg->TakeDamage(4);
    EXPECT_FLOAT_EQ(egg->currentHealth, 6);
    EXPECT_FLOAT_EQ(war->coin, 0);
}

// The two asserts make sure the stop has taken hold before the hits; otherwise unchanged health
// would prove nothing. The 20 damage would be fatal to an egg with 10 health, so it also shows
// that no late death can follow the result.
TEST_F(UnitFixture, AnEggTakesNoDamageOnceTheBattleHasStopped) {
    EggObject* mine = Egg(true, {-3, 0, 0}, 10, 1);
    EggObject* theirs = Egg(false, {3, 0, 0}, 10, 2);
    war->StopWar(true);
    ASSERT_FALSE(war->isStart);
    ASSERT_EQ(mine->State(), UnitState::Will);
    theirs->TakeDamage(3);
    mine->TakeDamage(20);
    EXPECT_FLOAT_EQ(theirs->currentHealth, 10);
    EXPECT_FLOAT_EQ(mine->currentHealth, 10);
    EXPECT_FLOAT_EQ(war->coin, 0);
    EXPECT_EQ(mine->State(), UnitState::Will);  // no death after the stop
}

// The fatal hit pays 80 coins and also stops the battle, so the second hit meets a dead egg in a
// stopped battle. It must neither pay again nor change the state.
TEST_F(UnitFixture, AFallenEggIsNotHitAgain) {
    EggObject* egg = Egg(false, {3, 0, 0}, 10, 2);
    egg->TakeDamage(10);
    ASSERT_EQ(egg->State(), UnitState::Die);
    const float coins = war->coin;
    egg->TakeDamage(5);  // a shot still in flight
    EXPECT_FLOAT_EQ(war->coin, coins);
    EXPECT_EQ(egg->State(), UnitState::Die);
}

TEST_F(UnitFixture, TheFallenEggStopsTheBattleShakesSinksAndThenEndsIt) {
    EggObject* mine = Egg(true, {-3, 0, 0}, 10, 1);
    EggObject* theirs = Egg(false, {3, 0.5f, 0}, 10, 2);
    SoldierBase* winner = Spawn("human", 1, 1, true, {2, 0, 0});
    SoldierBase* loser = Spawn("tomb", 1, 1, false, {-2, 0, 0});
    // 4 of 10 leaves the egg standing, so the bar can be checked while the battle runs; the next 6
    // are exactly fatal.
    theirs->TakeDamage(4);  // the first hit makes the bar
    ASSERT_TRUE(theirs->object().find("top/hp")->activeSelf());
    theirs->TakeDamage(6);

    EXPECT_EQ(theirs->State(), UnitState::Die);  // at once, not a frame later
    EXPECT_FALSE(war->isStart);
    EXPECT_TRUE(war->iswin);
    EXPECT_EQ(winner->State(), UnitState::Will);
    EXPECT_EQ(loser->State(), UnitState::Die);
    EXPECT_EQ(mine->State(), UnitState::Will);

    // The egg starts at y 0.5 and sinks 2 units, so being below zero here means it has gone more
    // than a quarter of the way; 1.3 s in all must be enough to reach -1.5.
    Seconds(0.6);
    EXPECT_LT(theirs->object().position().y, 0.0f);  // halfway down
    Seconds(0.7);
    EXPECT_NEAR(theirs->object().position().y, 0.5f - 2, 1e-3f);
    EXPECT_NEAR(theirs->object().position().x, 3, 1e-3f);  // the shake ends where it began
    EXPECT_FALSE(theirs->object().find("top/hp")->activeSelf());
}

TEST_F(UnitFixture, InitPreparesTheEggForTheNextBattle) {
    EggObject* egg = Egg(false, {3, 0, 0}, 10, 2);
    egg->TakeDamage(10);
    ASSERT_EQ(egg->State(), UnitState::Die);
    // The egg's death cleared this flag, so the test raises it again by hand before the egg is set
    // up anew.
    war->isStart = true;
    egg->Init(30, 3, false);
    EXPECT_EQ(egg->State(), UnitState::Idle);
    EXPECT_FLOAT_EQ(egg->currentHealth, 30);
    EXPECT_FLOAT_EQ(egg->maxHealth, 30);
    EXPECT_EQ(egg->mylevel, 3);
}

struct LabelCase {
    const char* name;
    float damage;
    std::string label;
};

class EggLabel : public UnitFixture, public ::testing::WithParamInterface<LabelCase> {};

// The label is checked against 1500 health: 200 damage leaves 1300, shown as "1.3K", and 1001
// leaves 499, shown in full. 1499 leaves exactly one, which reads "0" although an egg with one
// left still stands.
TEST_P(EggLabel, ShowsTheRemainingHealthAndZeroFromOneDown) {
    EggObject* egg = Egg(true, {-3, 0, 0}, 1500, 1);
    eg::Object* top = egg->object().find("top");
    eg::Object* hp = eg::instantiate(GameData::templateDic.at("hp"), top);
    // The bar has to sit at "top/hp", where the egg looks for it, so that the hit writes to the
    // label added here.
    hp->setName("hp");
    auto* label = scene().createObject("text", hp)->addComponent<eg::Text>();
    egg->TakeDamage(GetParam().damage);
    EXPECT_EQ(label->text, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Labels, EggLabel,
                         ::testing::Values(LabelCase{"Thousands", 200, "1.3K"},
                                           LabelCase{"Hundreds", 1001, "499"},
                                           LabelCase{"OneLeftShowsZero", 1499, "0"},
                                           LabelCase{"Gone", 1500, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace unittest
