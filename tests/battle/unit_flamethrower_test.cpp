// The flamethrower's cone: 60 degrees wide around the target, within reach, at most five units,
// never the units standing idle (which keeps the eggs out of it).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "battle/units/FlamethrowerSoldier.h"
#include "unit_fixture.h"
#include "support/CaseNames.h"

namespace unittest {

namespace {

using eg::test::PrintTo;

eg::Vec3 AtAngle(float degrees, float distance) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r) * distance, std::sin(r) * distance, 0};
}

struct ConeCase {
    const char* name;
    eg::Vec3 offset;
    bool burned;
};

class FlameCone : public UnitFixture, public ::testing::WithParamInterface<ConeCase> {};

// The flamethrower stands at the origin facing its target straight along +x; reach 0.6.
TEST_P(FlameCone, BurnsOnlyInsideTheCone) {
    auto* flame = dynamic_cast<FlamethrowerSoldier*>(Bystander("human", 3, true, {0, 0, 0}));
    ASSERT_NE(flame, nullptr);
    ASSERT_FLOAT_EQ(flame->attackDistance, 0.6f);
    SoldierBase* target = Bystander("tomb", 1, false, {0.5f, 0, 0});
    SoldierBase* other = Bystander("tomb", 1, false, GetParam().offset);
    flame->target = eg::Ref<Unit>(target);
    flame->Attack();
    EXPECT_FLOAT_EQ(target->currentHealth, target->maxHealth - flame->attackDamage);
    EXPECT_EQ(other->currentHealth < other->maxHealth, GetParam().burned);
}

INSTANTIATE_TEST_SUITE_P(Offsets, FlameCone,
                         ::testing::Values(ConeCase{"StraightAheadClose", AtAngle(0, 0.25f), true},
                                           ConeCase{"At29DegreesAbove", AtAngle(29, 0.5f), true},
                                           ConeCase{"At29DegreesBelow", AtAngle(-29, 0.5f), true},
                                           ConeCase{"At31DegreesAbove", AtAngle(31, 0.5f), false},
                                           ConeCase{"BeyondReach", AtAngle(0, 0.62f), false},
                                           ConeCase{"Behind", AtAngle(180, 0.3f), false},
                                           ConeCase{"OnTopOfTheFlamethrower", {0, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlameConeMath, HasNoAngleTestWithoutADirection) {
    EXPECT_TRUE(FlamethrowerSoldier::InCone({}, {0, -0.5f, 0}, 0.6f));
    EXPECT_FALSE(FlamethrowerSoldier::InCone({}, {0, -0.7f, 0}, 0.6f));
}

TEST_F(UnitFixture, TheFlameBurnsTheFirstFiveInListOrderAndSkipsIdleUnits) {
    auto* flame = dynamic_cast<FlamethrowerSoldier*>(Bystander("human", 3, true, {0, 0, 0}));
    SoldierBase* idle = Bystander("tomb", 1, false, AtAngle(0, 0.2f));
    idle->state = UnitState::Idle;
    // Only idle units are passed over: a dying one takes one of the five places (and, being
    // a soldier kind that ignores damage while dying, loses nothing).
    SoldierBase* dying = Bystander("tomb", 1, false, AtAngle(10, 0.2f));
    dying->state = UnitState::Die;
    std::vector<SoldierBase*> crowd;
    for (int i = 0; i < 6; ++i) crowd.push_back(Bystander("tomb", 1, false, AtAngle(-20.0f + 8 * i, 0.45f)));
    flame->target = eg::Ref<Unit>(crowd[2]);  // the whole crowd stands inside the cone
    flame->Attack();

    EXPECT_FLOAT_EQ(idle->currentHealth, idle->maxHealth);
    for (int i = 0; i < 4; ++i) EXPECT_LT(crowd[i]->currentHealth, crowd[i]->maxHealth) << i;
    EXPECT_FLOAT_EQ(crowd[4]->currentHealth, crowd[4]->maxHealth);
    EXPECT_FLOAT_EQ(crowd[5]->currentHealth, crowd[5]->maxHealth);
}

TEST_F(UnitFixture, TheFlameNeverReachesAnEgg) {
    auto* flame = dynamic_cast<FlamethrowerSoldier*>(Spawn("human", 3, 1, true, {0, 0, 0}));
    EggObject* egg = Egg(false, {0.5f, 0, 0}, 100, 1);
    Seconds(3);
    EXPECT_EQ(flame->State(), UnitState::Attack);
    EXPECT_EQ(flame->Target(), egg);
    EXPECT_GT(flame->lastAttackTime, 1.0f);  // it went on attacking
    EXPECT_FLOAT_EQ(egg->currentHealth, 100);
}

TEST_F(UnitFixture, AFlamethrowerWhoseTargetDiedGoesBackToIdle) {
    auto* flame = dynamic_cast<FlamethrowerSoldier*>(Bystander("human", 3, true, {0, 0, 0}));
    SoldierBase* target = Bystander("tomb", 1, false, {0.3f, 0, 0});
    flame->state = UnitState::Attack;
    flame->target = eg::Ref<Unit>(target);
    target->currentHealth = 0.1f;
    flame->AttackAction();
    EXPECT_EQ(flame->State(), UnitState::Attack);  // the target dies only a frame later
    Frames(1);
    flame->AttackAction();
    EXPECT_EQ(flame->State(), UnitState::Idle);
}

}  // namespace
}  // namespace unittest
