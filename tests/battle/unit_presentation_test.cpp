// How units look and move: the mover's physics step, the hit flash, the health bar with its
// trailing bar, the speech bubble, the animation bridge and the bloodstain's fade.
#include <gtest/gtest.h>

#include <string>

#include "battle/units/AnimatorTook.h"
#include "battle/units/Bloodstain.h"
#include "battle/units/MoveVelocity.h"
#include "battle/units/WhiteFlashController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "unit_fixture.h"

namespace unittest {
namespace {

// Drives single units, a mover and a bloodstain for set times and reads back positions, colours,
// sliders and child objects. Much of the presentation starts inside the call that triggers it and
// then runs on over frames, so the tests check once right after the call, once midway and once
// past the end. Six frames stand for 0.1 s. Two helpers read a unit's parts by path and give -1 or
// false when a part is missing, so a missing part fails a check instead of crashing.
float SliderValue(const Unit& unit, const char* path) {
    eg::Object* o = unit.object().find(path);
    return o && o->getComponent<eg::Slider>() ? o->getComponent<eg::Slider>()->value : -1;
}

bool Shown(const Unit& unit, const char* path) {
    eg::Object* o = unit.object().find(path);
    // Asks for the whole chain of parents, so a part under a hidden bar counts as hidden even if
    // it is active itself.
    return o && o->activeInHierarchy();
}

TEST_F(UnitFixture, TheMoverTranslatesEveryPhysicsStepByDirectionTimesSpeed) {
    eg::Object* o = scene().createObject("mover");
    o->addComponent<eg::Rigidbody2D>();
    o->addComponent<eg::CircleCollider2D>()->setRadius(0.1f);
    auto* mover = o->addComponent<MoveVelocity>();
    mover->moveSpeed = 0.5f;
    mover->SetVelocity({1, 0, 0});
    Seconds(2);
    // 0.5 units/s for 2 s is 1 unit; the tolerance leaves room for a physics step more or less.
    EXPECT_NEAR(o->position().x, 1.0f, 0.02f);

    mover->SetVelocity({});
    // So high that the slightest leftover direction would carry the object far away within the
    // second.
    mover->moveSpeed = 100;
    const float x = o->position().x;
    Seconds(1);
    EXPECT_NEAR(o->position().x, x, 1e-4f);  // zero velocity stays put whatever the speed

    mover->SetVelocity({0, 1, 0});
    // The direction and the speed of 100 both stay set, so only the disabling can hold the object
    // in place.
    mover->Disable();
    Seconds(1);
    EXPECT_NEAR(o->position().y, 0, 1e-4f);
}

TEST_F(UnitFixture, AFlashTintsTowardRedOverItsDurationThenSnapsBack) {
    SoldierBase* s = Bystander("human", 1, true, {0, 0, 0});
    Frames(2);  // the first frame adds the flash (and has no elapsed time of its own)
    ASSERT_NE(s->flash, nullptr);
    auto* body = s->object().find("people/all/body")->getComponent<eg::SpriteRenderer>();
    // The flash keeps a list of the sprites it tints, and this soldier has two.
    ASSERT_EQ(s->flash->spriteRenderer.size(), 2u);

    s->flash->Flash();
    EXPECT_EQ(body->color, eg::Color(1, 1, 1, 1));  // elapsed 0 on its first step
    Frames(6);                                      // 0.1 s in: halfway
    // The tint goes from white toward red, so green falls from 1 while red stays at 1. Halfway
    // through 0.2 s it is about 0.5.
    EXPECT_NEAR(body->color.g, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(body->color.r, 1);

    // Called while the body is half red. If the flash took the current colour as its base, the
    // soldier would stay tinted after repeated hits.
    s->flash->Flash();  // a second hit restarts from the original colour
    EXPECT_EQ(body->color, eg::Color(1, 1, 1, 1));
    Frames(6);
    EXPECT_NEAR(body->color.g, 0.5f, 0.05f);
    // 6 + 8 frames are about 0.23 s, just past the 0.2 s duration.
    Frames(8);
    EXPECT_EQ(body->color, eg::Color(1, 1, 1, 1));
}

TEST_F(UnitFixture, TheFirstHitMakesTheBarWithTheTrailFullThenTheTrailCatchesUp) {
    SoldierBase* s = Bystander("tomb", 3, false, {0, 0, 0});
    // Round numbers for the sliders: 4 damage out of 10 leaves the fill at 0.6.
    s->maxHealth = s->currentHealth = 10;
    ASSERT_EQ(s->object().find("top/hp"), nullptr);
    s->TakeDamage(4);
    ASSERT_NE(s->object().find("top/hp"), nullptr);
    EXPECT_FLOAT_EQ(SliderValue(*s, "top/hp/fillcontroll"), 0.6f);
    // The trail starts at the health from before the hit, which is what makes the lost part
    // visible.
    EXPECT_FLOAT_EQ(SliderValue(*s, "top/hp/hpcontroll"), 1);
    EXPECT_TRUE(Shown(*s, "top/hp/hpcontroll/white"));

    Frames(6);
    EXPECT_GT(SliderValue(*s, "top/hp/hpcontroll"), 0.6f);
    EXPECT_LT(SliderValue(*s, "top/hp/hpcontroll"), 1);
    // 14 frames since the hit, after which the trail has reached the fill and its white part is
    // switched off.
    Frames(8);
    EXPECT_FLOAT_EQ(SliderValue(*s, "top/hp/hpcontroll"), 0.6f);
    EXPECT_FALSE(Shown(*s, "top/hp/hpcontroll/white"));

    s->TakeDamage(1);  // the bar is reused, the fill moves at once
    EXPECT_FLOAT_EQ(SliderValue(*s, "top/hp/fillcontroll"), 0.5f);
    EXPECT_TRUE(Shown(*s, "top/hp/hpcontroll/white"));
    // A second bar under "top" would make this two.
    EXPECT_EQ(s->object().find("top")->childCount(), 1);
}

TEST_F(UnitFixture, AFatalHitHidesTheBarInsteadOfMovingIt) {
    SoldierBase* s = Bystander("tomb", 3, false, {0, 0, 0});
    s->maxHealth = s->currentHealth = 10;
    s->TakeDamage(4);
    // 4 + 6 empties the 10 health. The first hit is needed so that there is a bar to hide.
    s->TakeDamage(6);
    EXPECT_FALSE(Shown(*s, "top/hp"));
}

TEST_F(UnitFixture, AHitRemovesTheSpeechBubbleAtOnce) {
    // Entered before the bubble is made, because the text is looked up by this key.
    GameData::uiLocalization["race/human_dialogue_2"] = "For the crown!";
    SoldierBase* s = Bystander("human", 1, true, {0, 0, 0});
    s->Bubble("race/human_dialogue_2");
    eg::Object* bubble = s->object().find("top/bubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->find("text")->getComponent<eg::Text>()->text, "For the crown!");

    s->TakeDamage(1);
    // The lookup already fails within the same frame, so a new bubble could take the name straight
    // away.
    EXPECT_EQ(s->object().find("top/bubble"), nullptr);
    Frames(1);
    EXPECT_FALSE(eg::Ref<eg::Object>(bubble));
}

TEST_F(UnitFixture, ABubbleGoesAwayAfterFiveSecondsAndAMissingKeyShowsItself) {
    SoldierBase* s = Bystander("human", 1, true, {0, 0, 0});
    s->Bubble("race/nobody_dialogue_9");
    // Held as a reference because the bubble removes itself while the test runs on.
    eg::Ref<eg::Object> bubble(s->object().find("top/bubble"));
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->find("text")->getComponent<eg::Text>()->text, "race/nobody_dialogue_9");
    Seconds(4.9);
    EXPECT_TRUE(bubble);
    // 5.1 s in total, just past the bubble's five seconds.
    Seconds(0.2);
    EXPECT_FALSE(bubble);
}

TEST_F(UnitFixture, TheAnimationEventsReachTheSoldiersOperations) {
    SoldierBase* s = Bystander("human", 1, true, {0, 0, 0});
    Frames(1);  // the first frame binds the events
    SoldierBase* enemy = Bystander("tomb", 3, false, {0.22f, 0, 0});
    // Set by hand, because a unit in the winners' state does not look for a target.
    s->target = eg::Ref<Unit>(enemy);
    s->animatorTook->Attack();  // what the clip's "Attack" event calls
    EXPECT_FLOAT_EQ(enemy->currentHealth, enemy->maxHealth - s->attackDamage);

    // With no target left, the end of the attack clip has nothing to go on with and must lead back
    // to `Idle`.
    s->target = nullptr;
    s->state = UnitState::Attack;
    s->animatorTook->CompleteArrack();
    EXPECT_EQ(s->State(), UnitState::Idle);

    s->animatorTook->Die();  // the die event: the soldier vanishes, once
    EXPECT_FALSE(s->object().activeSelf());
    // The soldier leaves its side's list inside the event itself, without waiting for a frame.
    EXPECT_TRUE(war->mySoldiers.empty());
}

TEST_F(UnitFixture, TheAnimatorPlaysTheWeaponsStates) {
    SoldierBase* s = Bystander("human", 2, true, {0, 0, 0});
    s->animatorTook->PlayAttack();
    EXPECT_TRUE(s->animatorTook->isPlayAttack());
    // Kind 2 carries a bow, so the general attack and idle calls must end up in the bow's own
    // animator states.
    EXPECT_EQ(s->animatorTook->animator->currentState(), "bow_attack");
    s->animatorTook->PlayIdle();
    EXPECT_FALSE(s->animatorTook->isPlayAttack());
    EXPECT_EQ(s->animatorTook->animator->currentState(), "bow_idle");
}

TEST_F(UnitFixture, ABloodstainFadesOutOverFifteenSecondsEachTimeItShows) {
    eg::Object* o = scene().createObject("stain");
    // Kept inactive until its sprite is assigned, because the fade begins when the object is
    // activated and needs the sprite by then.
    o->setActive(false);
    auto* sprite = o->addComponent<eg::SpriteRenderer>();
    auto* stain = o->addComponent<Bloodstain>();
    stain->Sprite = eg::Ref<eg::SpriteRenderer>(sprite);
    o->setActive(true);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    Seconds(7.5);
    EXPECT_GT(sprite->color.a, 0);
    EXPECT_LT(sprite->color.a, 1);
    // 7.5 + 7.6 is 15.1 s, just past the end of the fade.
    Seconds(7.6);
    EXPECT_FLOAT_EQ(sprite->color.a, 0);

    o->setActive(false);
    o->setActive(true);  // handed out again by its pool: the fade restarts
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

}  // namespace
}  // namespace unittest
