// Archers and their shots: homing onto a moving target, falling back to the recorded point when
// the target is gone, splash, and the shot fired at the animation's hit moment.
#include <gtest/gtest.h>

#include "battle/units/ArcherSoldier.h"
#include "battle/units/Bullet.h"
#include "platform/render/SpriteRenderer.h"
#include "unit_fixture.h"

namespace unittest {
namespace {

// Fires an archer's shots and reads from the units' health where the damage ended up. Some tests
// build a shot by hand, others let the archer attack or call its attack step directly; then frames
// are stepped until the shot object is gone. The archer starts in the winners' state, so it fires
// only when a test makes it. Shots live as root objects of the scene, which is how they are
// counted.
class ArcherTest : public UnitFixture {
  protected:
    ArcherSoldier* archer = nullptr;

    // The base set-up has to run first: it makes the engine, the scene and the battle manager that
    // placing a soldier needs. The cast gives null if the template carries another soldier class,
    // and the assertion then ends the test before the pointer is used.
    void SetUp() override {
        UnitFixture::SetUp();
        archer = dynamic_cast<ArcherSoldier*>(Bystander("human", 2, true, {0, 0, 0}));
        ASSERT_NE(archer, nullptr);
    }

    // Passes the target and the fallback separately, so a test can aim at a unit, at a bare point
    // (null target), or at a unit that disappears later. The position is set before `Init`, so the
    // shot is already at its start when it is set up.
    Bullet* Shoot(Unit* target, eg::Vec3 fallback, eg::Vec3 from = {0, 0, 0}) {
        eg::Object* shot = scene().createObject("shot");
        shot->addComponent<eg::SpriteRenderer>();
        shot->setPosition(from);
        auto* bullet = shot->addComponent<Bullet>();
        bullet->Init(*archer, target, fallback, 0);
        return bullet;
    }

    /// Every shot object still flying.
    int ShotsInFlight() const {
        int n = 0;
        // The comparison adds 0 or 1 per object. Only roots are looked at, so a shot parented to
        // another object would not be counted.
        for (eg::Object* root : engine->scene().roots()) n += root->getComponent<Bullet>() != nullptr;
        return n;
    }
};

TEST_F(ArcherTest, AShotTakesTheArchersDamageSideAndSplashAsTheyAreWhenFired) {
    // Set before the shot is made, because the shot takes the archer's values in `Init`.
    archer->GroupAttack = true;
    Bullet* b = Shoot(nullptr, {1, 0, 0});
    EXPECT_FLOAT_EQ(b->attack, archer->attackDamage);
    EXPECT_TRUE(b->ismy);
    EXPECT_TRUE(b->GroupAttack);
    EXPECT_FLOAT_EQ(b->speed, 5);  // 0 asks for the default
    EXPECT_EQ(b->sfxname, "arrow");
    EXPECT_EQ(b->object().getComponent<eg::SpriteRenderer>()->sortingLayerName(), "soldier");
}

TEST_F(ArcherTest, AShotHomesOntoAMovingTarget) {
    SoldierBase* target = Bystander("tomb", 3, false, {2, 0, 0});
    const float full = target->currentHealth;
    Bullet* b = Shoot(target, {2, 0, 0});
    // The reference turns false once the object is destroyed, so it can end the loop where a raw
    // pointer could not tell.
    eg::Ref<eg::Object> shot(&b->object());

    // The target walks straight up at 1 unit/s: a shot aimed at where it stood would miss.
    eg::Vec3 landed{};
    for (int i = 0; i < 120 && shot; ++i) {
        target->object().setPosition(target->object().position() + eg::Vec3{0, 1.0f / 60, 0});
        // Read before the frame runs, so after the loop it holds the last place where the shot
        // still existed.
        if (shot) landed = shot->position();
        Frames(1);
    }
    ASSERT_FALSE(shot) << "the shot never arrived";
    // At 5 units/s the shot needs roughly 0.4 s for 2 units, long enough for the target to climb
    // over 0.3 and make a straight shot miss.
    EXPECT_GT(target->object().position().y, 0.3f);
    // The shot aims 0.2 above the target's position and ends about 0.2 short of that; the
    // tolerance also allows for one frame of flight, 5 / 60 or about 0.08.
    EXPECT_LT(eg::Vec3::distance(landed, target->object().position() + eg::Vec3{0, 0.2f, 0}), 0.3f);
    EXPECT_FLOAT_EQ(target->currentHealth, full - archer->attackDamage);
}

TEST_F(ArcherTest, AShotWhoseTargetIsDestroyedFliesToItsEndAndHitsNothing) {
    SoldierBase* target = Bystander("tomb", 3, false, {1, 0, 0});
    SoldierBase* bystander = Bystander("tomb", 3, false, {0, 2, 0});
    Bullet* b = Shoot(target, {0, 2, 0});
    eg::Ref<eg::Object> shot(&b->object());
    // Three frames at 5 units/s are at most 0.25 units, so the target disappears while the shot is
    // still on its way.
    Frames(3);
    scene().destroy(&target->object());
    Frames(1);

    eg::Vec3 last{};
    for (int i = 0; i < 120 && shot; ++i) {
        last = shot->position();
        Frames(1);
    }
    ASSERT_FALSE(shot);
    // The fallback is raised by 0.2 like a living target's position, so {0, 2} becomes {0, 2.2}.
    // The bystander stands right at the fallback and would show any damage dealt there.
    EXPECT_LT(eg::Vec3::distance(last, eg::Vec3{0, 2.2f, 0}), 0.3f);
    EXPECT_FLOAT_EQ(bystander->currentHealth, bystander->maxHealth);  // no splash: nothing at all
}

TEST_F(ArcherTest, ASplashingShotHitsItsTargetFullyAndOthersNearbyByHalf) {
    archer->GroupAttack = true;
    SoldierBase* target = Bystander("tomb", 3, false, {1, 0, 0});
    // The shot lands 0.2 short of the target's raised end point, near (0.82, 0.16).
    SoldierBase* near = Bystander("tomb", 3, false, {0.9f, 0.35f, 0});
    SoldierBase* far = Bystander("tomb", 3, false, {1, -0.5f, 0});
    // About 0.13 from the landing point, nearer than `near` at about 0.21, so only its side can
    // spare it. `far` is about 0.68 away and is spared by distance.
    SoldierBase* friendly = Bystander("human", 3, true, {0.7f, 0.2f, 0});
    Bullet* b = Shoot(target, {1, 0, 0});
    eg::Ref<eg::Object> shot(&b->object());
    for (int i = 0; i < 120 && shot; ++i) Frames(1);
    ASSERT_FALSE(shot);
    EXPECT_FLOAT_EQ(target->currentHealth, target->maxHealth - archer->attackDamage);
    EXPECT_FLOAT_EQ(near->currentHealth, near->maxHealth - archer->attackDamage * 0.5f);
    EXPECT_FLOAT_EQ(far->currentHealth, far->maxHealth);
    EXPECT_FLOAT_EQ(friendly->currentHealth, friendly->maxHealth);
}

TEST_F(ArcherTest, TheArcherFiresAtTheHitMomentAndTheDamageArrivesWithTheShot) {
    SoldierBase* target = Bystander("tomb", 3, false, {1.2f, 0, 0});
    const float full = target->currentHealth;
    // Leaving the winners' state lets the archer look for a target and attack by itself over the
    // next frames.
    archer->ChangeState(UnitState::Idle);
    for (int i = 0; i < 10 && archer->lastAttackTime == 0; ++i) Frames(1);
    ASSERT_EQ(archer->State(), UnitState::Attack);
    // The point recorded when the attack begins, which the shot falls back to if the target is
    // lost.
    EXPECT_EQ(archer->vector, target->object().position());

    for (int i = 0; i < 60 && ShotsInFlight() == 0; ++i) Frames(1);
    ASSERT_EQ(ShotsInFlight(), 1) << "no shot left the bow";
    // The shot exists but has not arrived, so the health must still be full.
    EXPECT_FLOAT_EQ(target->currentHealth, full);
    EXPECT_TRUE(archer->object().find("people/all/dot/arrow") &&
                !archer->object().find("people/all/dot/arrow")->activeSelf());

    for (int i = 0; i < 60 && ShotsInFlight() > 0; ++i) Frames(1);
    EXPECT_FLOAT_EQ(target->currentHealth, full - archer->attackDamage);
}

TEST_F(ArcherTest, ATargetThatWalkedOutOfReachIsDroppedAndTheShotFliesToTheRecordedPoint) {
    SoldierBase* target = Bystander("tomb", 3, false, {1.2f, 0, 0});
    archer->ChangeState(UnitState::Idle);
    for (int i = 0; i < 10 && archer->State() != UnitState::Attack; ++i) Frames(1);
    ASSERT_EQ(archer->State(), UnitState::Attack);
    // Moved in the middle of the attack, after `vector` was recorded at the old place, 1.2 units
    // away.
    target->object().setPosition({5, 0, 0});
    archer->AttackAction();
    EXPECT_EQ(archer->Target(), nullptr);
    ASSERT_EQ(ShotsInFlight(), 1);
    for (int i = 0; i < 120 && ShotsInFlight() > 0; ++i) Frames(1);
    EXPECT_FLOAT_EQ(target->currentHealth, target->maxHealth);
}

TEST_F(ArcherTest, ADeadTargetIsReplacedByTheNearestLivingOpponentAtAnyDistance) {
    SoldierBase* dead = Bystander("tomb", 3, false, {1, 0, 0});
    SoldierBase* inReach = Bystander("tomb", 3, false, {1.4f, 0, 0});
    // The state is set by hand, so the dead unit stays in the enemy list and the search has to
    // pass over it.
    dead->state = UnitState::Die;
    archer->target = eg::Ref<Unit>(dead);
    archer->AttackAction();
    EXPECT_EQ(archer->Target(), inReach);
    // No frame runs in this test, so earlier shots stay in the air and the count is a running
    // total: one, then two, then still two.
    EXPECT_EQ(ShotsInFlight(), 1);

    // The only one left is out of reach: it is dropped at once, and the shot flies to `vector`.
    inReach->state = UnitState::Die;
    SoldierBase* faraway = Bystander("tomb", 3, false, {4, 0, 0});
    archer->target = eg::Ref<Unit>(inReach);
    archer->AttackAction();
    EXPECT_EQ(archer->Target(), nullptr);
    EXPECT_EQ(ShotsInFlight(), 2);

    // With nobody at all there is no shot.
    faraway->state = UnitState::Die;
    archer->target = eg::Ref<Unit>(faraway);
    archer->AttackAction();
    EXPECT_EQ(ShotsInFlight(), 2);
}

}  // namespace
}  // namespace unittest
