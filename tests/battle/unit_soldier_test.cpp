// Soldiers: stats from the formulas with the card and chapter factors, the game's soldier
// templates, walking by physics, the attack cycle timed by the animation, death and buffs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/units/AnimatorTook.h"
#include "battle/units/ArcherSoldier.h"
#include "battle/units/FlamethrowerSoldier.h"
#include "battle/units/KnightSoldier.h"
#include "battle/units/MoveVelocity.h"
#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "unit_fixture.h"
#include "support/CaseNames.h"

namespace unittest {

namespace {

using eg::test::PrintTo;

// One soldier's setup and the stats expected from it. `chapter` is written to the saved
// `timeline`, and `dungeons` is passed on to `SetData`.
struct StatsCase {
    const char* name;
    bool isMy;
    bool dungeons;
    int chapter;
    // Fractions added to one: 0.1 makes the health factor 1.1. They count for the player's
    // soldiers.
    float addHp, addAtk;
    int kind, level;
    float health, damage, coin;
};

class SoldierStats : public UnitFixture, public ::testing::WithParamInterface<StatsCase> {};

// Chapter and card bonuses are set before `Spawn`, because `SetData` works out the stats there and
// later changes would not show. In the enemy cases chapter 3 adds nothing, chapter 4 gives 6 *
// 1.05 = 6.3 health and chapter 6 gives 6 * 1.15 = 6.9. The player's soldier outside dungeons gets
// 6 * 1.1 * 1.1 = 7.26, the card factor and then the flat ten percent. The coin value stays 12 in
// all of these.
TEST_P(SoldierStats, ComeFromTheFormulasWithTheirFactors) {
    const StatsCase& c = GetParam();
    GameData::userForeverData->timeline = c.chapter;
    MiscData::AddHp = c.addHp;
    MiscData::AddAtk = c.addAtk;
    SoldierBase* s = Spawn("human", c.kind, c.level, c.isMy, {0, 0, 0}, c.dungeons);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->maxHealth, c.health);
    EXPECT_FLOAT_EQ(s->currentHealth, c.health);
    EXPECT_FLOAT_EQ(s->attackDamage, c.damage);
    EXPECT_FLOAT_EQ(s->coin, c.coin);
    EXPECT_EQ(s->IsMy(), c.isMy);
}

// The human knight strikes every 1 s (1.25 damage at level 1), the flamethrower every 1.2 s.
INSTANTIATE_TEST_SUITE_P(
    Factors, SoldierStats,
    ::testing::Values(StatsCase{"EnemyChapter1", false, false, 1, 0, 0, 1, 1, 6, 1.25f, 12},
                      StatsCase{"EnemyChapter3", false, false, 3, 0, 0, 1, 1, 6, 1.25f, 12},
                      StatsCase{"EnemyChapter4", false, false, 4, 0, 0, 1, 1, 6.3f, 1.3125f, 12},
                      StatsCase{"EnemyChapter6", false, false, 6, 0, 0, 1, 1, 6.9f, 1.4375f, 12},
                      StatsCase{"EnemyInDungeonKeepsFormula", false, true, 6, 0, 0, 1, 1, 6, 1.25f, 12},
                      StatsCase{"PlayerGetsCardsAndTenPercent", true, false, 6, 0.1f, 0.04f, 1, 1,
                                6 * 1.1f * 1.1f, 1.25f * 1.04f * 1.1f, 12},
                      StatsCase{"PlayerInDungeonGetsCardsOnly", true, true, 1, 0.1f, 0.04f, 1, 1, 6 * 1.1f,
                                1.25f * 1.04f, 12},
                      StatsCase{"FlamethrowerLevel4", false, false, 1, 0, 0, 3, 4, 112, 19.2f, 34560},
                      StatsCase{"FlamethrowerLevel2Coin", false, false, 1, 0, 0, 3, 2, 28, 4.8f, 240}),
    [](const auto& info) { return std::string(info.param.name); });

// Every race's three soldiers exist, carry the kind the battle expects, and find their sprites and
// animation states at every level.
TEST_F(UnitFixture, EveryRaceHasItsThreeSoldiersWithArtAtEveryLevel) {
    // Capturing starts before the first template is loaded, so that errors logged while loading or
    // setting up a soldier are caught by the check at the end.
    eg::LogCapture log;
    for (const std::string& race : Constant::RaceList()) {
        for (int kind = 1; kind <= 3; ++kind) {
            SCOPED_TRACE(race + " " + std::to_string(kind));
            ASSERT_NE(GameAsset::LoadSoldierIconObj(race, kind), nullptr);
            for (int level = 1; level <= 6; ++level) {
                // Even levels go to the player and odd ones to the enemy, so both sides' setup is
                // covered without doubling the loop.
                SoldierBase* s = Spawn(race, kind, level, level % 2 == 0, {0, 0, 0});
                ASSERT_NE(s, nullptr);
                // The soldier class comes with the template, not from `SetData`, so a template
                // carrying the wrong component would show up here.
                const bool rightKind = kind == 1   ? dynamic_cast<KnightSoldier*>(s) != nullptr
                                       : kind == 2 ? dynamic_cast<ArcherSoldier*>(s) != nullptr
                                                   : dynamic_cast<FlamethrowerSoldier*>(s) != nullptr;
                EXPECT_TRUE(rightKind) << "kind 1 knights, 2 archers, 3 flamethrowers";
                EXPECT_NE(s->object().find("people/all/body")->getComponent<eg::SpriteRenderer>()->sprite,
                          nullptr);
                EXPECT_NE(
                    s->object().find("people/all/dot/weapon")->getComponent<eg::SpriteRenderer>()->sprite,
                    nullptr);
                EXPECT_NE(s->object().find("people/shadow")->getComponent<eg::SpriteRenderer>()->sprite,
                          nullptr);
                // Only archers are asked for a bullet picture; the other two kinds are not
                // expected to have one.
                if (kind == 2) {
                    EXPECT_NE(GameAsset::LoadSoldierBullet(race, level, kind), nullptr);
                }
                ASSERT_NE(s->object().find("top"), nullptr);
                ASSERT_NE(s->animatorTook, nullptr);
                ASSERT_NE(s->animatorTook->animator, nullptr);
                const std::string weapon = Formula::GetWeapenName(s->animatorTook->weapen);
                const auto& controller = s->animatorTook->animator->controller();
                ASSERT_NE(controller, nullptr);
                const eg::AnimState* attack = controller->find(weapon + "_attack");
                ASSERT_NE(attack, nullptr);
                EXPECT_NE(controller->find(weapon + "_idle"), nullptr);
                EXPECT_LE(attack->length, s->attackInterval)
                    << "an attack must end before the next may start";
                // Event names are compared letter for letter, so "CompleteArrack" has to match the
                // spelling in the animation data.
                auto named = [&](const char* n) {
                    return std::any_of(attack->events.begin(), attack->events.end(),
                                       [&](const eg::AnimEvent& e) { return e.name == n; });
                };
                EXPECT_TRUE(named("Attack"));
                EXPECT_TRUE(named("CompleteArrack"));
                scene().destroy(&s->object());
            }
        }
    }
    // No frame has run inside the loops. One runs now, so that errors from the scene's own update
    // reach the log before it is read.
    Frames(1);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eg::LogLevel::Error) << line.text;
}

// The mirroring is a negative x scale on `people`, the part that holds the art. Only the sign is
// checked, not the size.
TEST_F(UnitFixture, ThePlayersSoldiersAreDrawnMirrored) {
    SoldierBase* mine = Spawn("human", 1, 1, true, {-1, 0, 0});
    SoldierBase* theirs = Spawn("human", 1, 1, false, {1, 0, 0});
    EXPECT_LT(mine->people->localScale().x, 0);
    EXPECT_GT(theirs->people->localScale().x, 0);
}

// Two soldiers start 2 units apart and close the gap at 0.7 units per second together. To come
// within the knight's reach of 0.3 they need about 1.7 / 0.7 = 2.4 s, which the 3.5 s of this test
// cover.
TEST_F(UnitFixture, SoldiersWalkToEachOtherByPhysicsAndStopInReach) {
    SoldierBase* mine = Spawn("human", 1, 1, true, {-1, 0, 0});
    SoldierBase* theirs = Spawn("goblin", 1, 1, false, {1, 0, 0});
    // Two frames let both soldiers leave `Idle` with a target chosen. The little way they may
    // already have walked is covered by the 0.03 tolerance below.
    Frames(2);
    EXPECT_EQ(mine->State(), UnitState::Run);
    EXPECT_EQ(mine->Target(), theirs);
    EXPECT_EQ(theirs->Target(), mine);

    Seconds(1.0);
    // 0.35 world units per second of game time, each toward the other.
    EXPECT_NEAR(mine->object().position().x, -1 + 0.35f * 1.0f, 0.03f);
    EXPECT_NEAR(theirs->object().position().x, 1 - 0.35f * 1.0f, 0.03f);

    Seconds(2.5);
    EXPECT_EQ(mine->State(), UnitState::Attack);
    EXPECT_EQ(theirs->State(), UnitState::Attack);
    const float gap = eg::Vec3::distance(mine->object().position(), theirs->object().position());
    // At 60 frames a second the pair closes about 0.012 units per frame, so the tolerance allows
    // for less than two frames of movement.
    EXPECT_LE(gap, mine->attackDistance + 0.02f);
    // The velocity has to be cleared on stopping, since physics would otherwise go on carrying the
    // soldier through its target.
    EXPECT_EQ(mine->moveVelocity->velocityVector, eg::Vec3{});
}

// The target is a bystander, so it neither walks nor strikes back, and at 0.22 it is within the
// knight's reach of 0.3 from the start. A drop in its health can therefore only come from the
// knight.
TEST_F(UnitFixture, TheHitLandsOnTheAttackEventOfTheAnimation) {
    SoldierBase* knight = Spawn("human", 1, 1, true, {0, 0, 0});
    SoldierBase* target = Bystander("tomb", 3, false, {0.22f, 0, 0});
    const float full = target->currentHealth;

    // Frame 1: Idle finds the target in reach and runs; frame 2: Attack; frame 3: the attack starts.
    for (int i = 0; i < 10 && knight->lastAttackTime == 0; ++i) Frames(1);
    // Zero means that no attack has started yet; the search above gives up after ten frames.
    ASSERT_NE(knight->lastAttackTime, 0);
    eg::Animator* animator = knight->animatorTook->animator;
    ASSERT_EQ(animator->currentState(), "strike_attack");
    const eg::AnimState* attack = animator->controller()->find("strike_attack");
    // This relies on the hit being the first event of the attack animation.
    const float hitAt = attack->events.front().time;

    float struckAt = -1;
    // Sixty frames are one second, the knight's whole attack interval, and the search ends at the
    // first loss of health.
    for (int i = 0; i < 60 && struckAt < 0; ++i) {
        Frames(1);
        if (target->currentHealth < full) struckAt = animator->stateTime();
    }
    ASSERT_GE(struckAt, 0) << "the hit never landed";
    EXPECT_GE(struckAt, hitAt);
    // An event fires on the first frame at or after its time, so the hit can be up to one frame
    // late; the other half frame is slack.
    EXPECT_LT(struckAt, hitAt + 1.5f / 60);
    EXPECT_FLOAT_EQ(target->currentHealth, full - knight->attackDamage);
}

// Four starts fit into 3.55 s, and the fourth hit must land before the end: 1000 - 4 * 1.25 = 995.
// A fifth start would need more than 4 s. The health is raised to 1000 so that the target outlives
// the test.
TEST_F(UnitFixture, AttacksStartNoMoreOftenThanTheInterval) {
    SoldierBase* knight = Spawn("human", 1, 1, true, {0, 0, 0});
    SoldierBase* target = Bystander("tomb", 3, false, {0.22f, 0, 0});
    target->maxHealth = target->currentHealth = 1000;
    Seconds(3.55);  // starts near 0, 1, 2 and 3 s: strictly after the last start plus 1 s
    EXPECT_NEAR(target->currentHealth, 1000 - 4 * knight->attackDamage, 0.001f);
}

// The fatal hit only lowers the health; the soldier's next frame notices it and carries out the
// death. Leaving the list, paying the coins and counting the enemy off (1000 down to 999, from the
// fixture) all belong to that one frame.
TEST_F(UnitFixture, ASoldierDiesOneFrameAfterTheFatalHitAndLeavesItsList) {
    SoldierBase* enemy = Bystander("human", 1, false, {1, 0, 0});
    enemy->ChangeState(UnitState::Idle);
    enemy->TakeDamage(enemy->currentHealth + 1);
    EXPECT_EQ(enemy->State(), UnitState::Idle);
    EXPECT_TRUE(enemy->object().activeSelf());

    Frames(1);
    EXPECT_EQ(enemy->State(), UnitState::Die);
    EXPECT_FALSE(enemy->object().activeSelf());
    EXPECT_TRUE(war->enemySoldiers.empty());
    EXPECT_FLOAT_EQ(war->coin, enemy->coin);  // an enemy outside dungeons pays its coins
    EXPECT_EQ(war->currentSoldier, 999);

    // The death is already settled, so a second call must not pay or count the same soldier twice.
    enemy->OnDieComplete();  // the animation's die event finds nothing left to do
    EXPECT_FLOAT_EQ(war->coin, enemy->coin);
    EXPECT_EQ(war->currentSoldier, 999);
}

// The battle and the soldier are both marked as being in a dungeon. The soldier still carries its
// 12 coins there, as the stats cases show, so a zero purse means that the payment itself is
// withheld.
TEST_F(UnitFixture, AKillInADungeonPaysNothing) {
    war->isDungeons = true;
    SoldierBase* enemy = Spawn("human", 1, 1, false, {1, 0, 0}, true);
    enemy->TakeDamage(100);
    Frames(1);
    EXPECT_EQ(enemy->State(), UnitState::Die);
    EXPECT_FLOAT_EQ(war->coin, 0);
}

TEST_F(UnitFixture, ATargetThatDiesDuringTheAttackIsDroppedAndAnotherIsChosen) {
    SoldierBase* knight = Spawn("human", 1, 1, true, {0, 0, 0});
    SoldierBase* first = Bystander("tomb", 3, false, {0.22f, 0, 0});
    SoldierBase* second = Bystander("tomb", 3, false, {0, 0.26f, 0});
    Frames(3);
    ASSERT_EQ(knight->State(), UnitState::Attack);
    ASSERT_EQ(knight->Target(), first);

    // Setting the field directly skips what `ChangeState` does for a death, so the test also takes
    // the soldier off the list by hand; it was spawned first and is therefore at the front.
    first->state = UnitState::Die;
    war->enemySoldiers.erase(war->enemySoldiers.begin());
    Frames(1);
    EXPECT_EQ(knight->State(), UnitState::Idle);
    EXPECT_EQ(knight->Target(), nullptr);
    // One frame goes from `Idle` to `Run` and the next from `Run` to `Attack`, as the second
    // target at 0.26 is already within the reach of 0.3.
    Frames(2);
    EXPECT_EQ(knight->Target(), second);
    EXPECT_EQ(knight->State(), UnitState::Attack);
}

// `AttackAction` is called directly, without frames, to test the moment of the hit apart from the
// animation. The dead soldier stays in the enemy list, so the search for a replacement has to pass
// over it.
TEST_F(UnitFixture, AtTheHitMomentADeadTargetIsReplacedByOneInReachOrTheHitIsLost) {
    SoldierBase* knight = Spawn("human", 1, 1, true, {0, 0, 0});
    SoldierBase* dead = Bystander("tomb", 3, false, {0.2f, 0, 0});
    SoldierBase* far = Bystander("tomb", 3, false, {3, 0, 0});
    dead->state = UnitState::Die;
    knight->target = eg::Ref<Unit>(dead);
    knight->AttackAction();  // only one opponent lives, out of reach: the hit is lost
    EXPECT_EQ(knight->Target(), nullptr);
    EXPECT_FLOAT_EQ(far->currentHealth, far->maxHealth);

    SoldierBase* near = Bystander("tomb", 3, false, {-0.25f, 0, 0});
    // The lost hit cleared the target, so the dead one is set again. This time a living opponent
    // stands 0.25 away, and the same call both switches to it and damages it, even though it is on
    // the other side of the knight.
    knight->target = eg::Ref<Unit>(dead);
    knight->AttackAction();
    EXPECT_EQ(knight->Target(), near);
    EXPECT_FLOAT_EQ(near->currentHealth, near->maxHealth - knight->attackDamage);
}

// Egg and soldier stand at the same 0.45, so only the kind of target can make the difference: the
// soldier is beyond the plain reach of 0.3.
TEST_F(UnitFixture, AgainstAnEggTheReachIsLonger) {
    EggObject* egg = Egg(false, {0.45f, 0, 0}, 100, 1);
    SoldierBase* knight = Spawn("human", 1, 1, true, {0, 0, 0});
    ASSERT_FLOAT_EQ(knight->attackDistance, 0.3f);
    EXPECT_TRUE(knight->InReach(*egg));  // 0.45 <= 0.3 + 0.2
    SoldierBase* soldier = Bystander("tomb", 1, false, {0.45f, 0, 0});
    EXPECT_FALSE(knight->InReach(*soldier));
}

// With nobody to fight, each state hands over to the other every frame. The position check makes
// sure that these passes through `Run` leave no velocity behind.
TEST_F(UnitFixture, WithNoOpponentASoldierAlternatesIdleAndRunInPlace) {
    SoldierBase* s = Spawn("human", 1, 1, true, {1, 0, 0});
    Frames(1);
    EXPECT_EQ(s->State(), UnitState::Run);  // away from the rest point, so it "runs"
    Frames(1);
    EXPECT_EQ(s->State(), UnitState::Idle);
    Seconds(0.5);
    EXPECT_NEAR(s->object().position().x, 1, 1e-5f);
}

// Changing to `Will` must clear target and velocity at once, as no frame runs before the checks. A
// velocity left over would carry the soldier about 0.17 units in the half second that follows.
TEST_F(UnitFixture, WinnersStopAndDropTheirTargets) {
    SoldierBase* mine = Spawn("human", 1, 1, true, {-1, 0, 0});
    Spawn("goblin", 1, 1, false, {1, 0, 0});
    Frames(5);
    ASSERT_EQ(mine->State(), UnitState::Run);
    mine->ChangeState(UnitState::Will);
    EXPECT_EQ(mine->Target(), nullptr);
    EXPECT_EQ(mine->moveVelocity->velocityVector, eg::Vec3{});
    const float x = mine->object().position().x;
    Seconds(0.5);
    EXPECT_NEAR(mine->object().position().x, x, 1e-4f);
}

// --- buffs ---

TEST_F(UnitFixture, SpeedBuffsAreSetNotMultipliedAndTheFirstCloseRestores) {
    // A buff is given as its type and its seconds. Tomb sets the speed to half of 0.35 and Slime
    // sets it to zero; the second Tomb brings it back to 0.175, which multiplying could not do
    // from zero.
    SoldierBase* s = Bystander("human", 1, true, {0, 0, 0});
    Frames(1);  // first frame: walking speed 0.35
    s->StartBuff({BuffData::BUffType::Tomb, 1.0f});
    EXPECT_FLOAT_EQ(s->speed, 0.175f);
    s->StartBuff({BuffData::BUffType::Slime, 2.0f});
    EXPECT_FLOAT_EQ(s->speed, 0);
    s->StartBuff({BuffData::BUffType::Tomb, 3.0f});
    EXPECT_FLOAT_EQ(s->speed, 0.175f);

    // About one second of Slime and two of the second Tomb are left, yet closing the first Tomb
    // restores the full speed without looking at them.
    Seconds(1.05);  // the first Tomb closes: full speed while the others still run
    EXPECT_FLOAT_EQ(s->speed, 0.35f);
    EXPECT_EQ(s->buffs.size(), 2u);
}

// The interval is halved by each buff, 1 to 0.5 to 0.25, while the speed is set to twice 0.35 and
// stays at 0.7 for the second one. After 1.1 s both have closed and both values must be back where
// they began.
TEST_F(UnitFixture, GoblinBuffsHalveTheIntervalAndTheirClosesRestoreIt) {
    SoldierBase* s = Bystander("human", 1, true, {0, 0, 0});
    Frames(1);
    s->StartBuff({BuffData::BUffType::Goblin, 0.5f});
    s->StartBuff({BuffData::BUffType::Goblin, 1.0f});
    EXPECT_FLOAT_EQ(s->attackInterval, 0.25f);
    EXPECT_FLOAT_EQ(s->speed, 0.7f);
    Seconds(1.1);
    EXPECT_FLOAT_EQ(s->attackInterval, 1.0f);
    EXPECT_FLOAT_EQ(s->speed, 0.35f);
}

// The ticks depend on the time left, not on the time since the start: 2.5 s passes 2, 1 and 0, so
// there are three ticks of 5, and 100 ends at 85. The soldier is in `Will`, which shows that buffs
// run on in that state.
TEST_F(UnitFixture, TombDamagesOnEveryWholeSecondItsTimePasses) {
    SoldierBase* s = Bystander("human", 3, false, {0, 0, 0});
    s->maxHealth = s->currentHealth = 100;
    s->StartBuff({BuffData::BUffType::Tomb, 2.5f});
    Seconds(1.0);  // 2.5 -> 1.5: passes 2
    EXPECT_FLOAT_EQ(s->currentHealth, 95);
    Seconds(1.7);  // passes 1, then 0 on the frame that ends it
    EXPECT_FLOAT_EQ(s->currentHealth, 85);
    EXPECT_TRUE(s->buffs.empty());
}

// Both buffs have 5 s left and no frame runs after the change, so entering `Die` has to close them
// itself. Closing also undoes their effects, so interval and speed return to their normal values.
TEST_F(UnitFixture, ADyingSoldierClosesAllItsBuffsAtOnce) {
    SoldierBase* s = Bystander("human", 1, false, {0, 0, 0});
    Frames(1);
    s->StartBuff({BuffData::BUffType::Goblin, 5});
    s->StartBuff({BuffData::BUffType::Zombie, 5});
    s->ChangeState(UnitState::Die);
    EXPECT_TRUE(s->buffs.empty());
    EXPECT_FLOAT_EQ(s->attackInterval, 1.0f);
    EXPECT_FLOAT_EQ(s->speed, 0.35f);
}

// `StartBuff` changes only the soldier's own `speed`; the mover keeps its copy, 0.35, until the
// soldier looks for a target on its next frame.
TEST_F(UnitFixture, ABuffsSpeedReachesTheMoverAtTheNextTargetSearch) {
    SoldierBase* mine = Spawn("human", 1, 1, true, {-2, 0, 0});
    Spawn("goblin", 1, 1, false, {2, 0, 0});
    Frames(3);
    ASSERT_EQ(mine->State(), UnitState::Run);
    mine->StartBuff({BuffData::BUffType::Slime, 1});
    EXPECT_FLOAT_EQ(mine->moveVelocity->moveSpeed, 0.35f);
    Frames(1);
    EXPECT_FLOAT_EQ(mine->moveVelocity->moveSpeed, 0);
    const float x = mine->object().position().x;
    // Half a second stays within the one second of Slime, so the soldier must stand still
    // throughout.
    Seconds(0.5);
    EXPECT_NEAR(mine->object().position().x, x, 1e-4f);
}

}  // namespace
}  // namespace unittest
