// Tweens: eases, restart and yoyo loops, sequences, delayed calls, real time, targets that go
// inactive or away, kill by target, shakes and paths.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/EngineTest.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// One step of the engine's clock in these tests: 30 frames make half a second and 6 frames a
// tenth. The frame counts below are durations divided by this.
constexpr float kFrame = 1.0f / 60.0f;

// A component with no behaviour, for tests that need a tween target that is not an object.
struct Plain : eg::Component {};

struct TweenTest : eg::test::EngineTest {
    float x = 0;

    void SetUp() override { engine->frame(); }  // the first frame has no delta

    eg::Scene& scene() { return engine->scene(); }
    // Tweens the fixture's own x through a getter and a setter, from whatever x is when the tween
    // starts. It sets no target, so kill by target does not find it unless the test adds one with
    // setTarget.
    eg::Tween tweenX(float end, float duration) {
        return eg::tween::to([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
    void frames(int n) { engine->runFrames(n); }
};

// --- eases ---

struct EaseRow {
    const char* name;
    eg::Ease ease;
    // The eased value at progress 0.5. OutQuad gives 1 - 0.5 * 0.5 = 0.75, and OutBack is already
    // past 1 there.
    float atHalf;
};

class EaseTable : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseTable, StartsAtZeroEndsAtOneAndPassesTheMiddleValue) {
    const EaseRow& row = GetParam();
    EXPECT_FLOAT_EQ(eg::evaluateEase(row.ease, 0.0f), 0.0f);
    EXPECT_NEAR(eg::evaluateEase(row.ease, 0.5f), row.atHalf, 1e-5f);
    EXPECT_FLOAT_EQ(eg::evaluateEase(row.ease, 1.0f), 1.0f);
    // Outside 0..1 the progress is clamped.
    EXPECT_FLOAT_EQ(eg::evaluateEase(row.ease, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(eg::evaluateEase(row.ease, 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eases, EaseTable,
                         ::testing::Values(EaseRow{"Linear", eg::Ease::Linear, 0.5f},
                                           EaseRow{"InSine", eg::Ease::InSine, 0.2928932f},
                                           EaseRow{"OutSine", eg::Ease::OutSine, 0.7071068f},
                                           EaseRow{"InOutSine", eg::Ease::InOutSine, 0.5f},
                                           EaseRow{"OutQuad", eg::Ease::OutQuad, 0.75f},
                                           EaseRow{"OutBack", eg::Ease::OutBack, 1.0876975f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweenX(1, 1.0f);
    frames(30);
    // Half of the second has passed; a linear tween would be at 0.5.
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, OutBackOvershootsTheEndThenSettles) {
    float peak = 0;
    tweenX(1, 0.5f).setEase(eg::Ease::OutBack);
    // Steps one frame at a time, because the overshoot lies inside the run and the value at the
    // end is exactly 1 again.
    for (int i = 0; i < 30; ++i) {
        frames(1);
        peak = std::max(peak, x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

// --- loops ---

struct LoopRow {
    const char* name;
    // The number of passes in total, not of repeats: 1 plays once.
    int loops;
    eg::LoopType type;
    int sampleFrame;  // frames after the start (a pass is 30 frames)
    // Frame 36 is 6 frames into the second pass, or 0.2 of it. Restart counts up again and gives
    // 0.2, while Yoyo is on its way back and gives 0.8. Frame 75 is halfway through the third
    // pass, where both directions give 0.5.
    float atSample;
    // A Yoyo with an odd number of passes finishes at the end value, one with an even number back
    // at the start.
    float atEnd;  // value once every pass has played
};

// Joins the engine fixture with the parameter interface, since TweenTest itself carries no
// parameter.
class LoopTable : public TweenTest, public ::testing::WithParamInterface<LoopRow> {};

TEST_P(LoopTable, PlaysEachPassAndCompletesOnceAfterAll) {
    const LoopRow& row = GetParam();
    int completions = 0;
    eg::Tween t = tweenX(1, 0.5f).setEase(eg::Ease::Linear).setLoops(row.loops, row.type).onComplete([&] {
        ++completions;
    });
    frames(row.sampleFrame);
    EXPECT_NEAR(x, row.atSample, 1e-4f);
    // Stops one frame short of the end: for three passes, 36 + 53 = 89 frames of 90. The next
    // single frame must then bring the end value, the callback and the inactive handle together.
    frames(row.loops * 30 - row.sampleFrame - 1);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_NEAR(x, row.atEnd, 1e-4f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    // Two seconds' worth of passes could follow here; a finished tween must neither call back
    // again nor write x.
    frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(x, row.atEnd, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTable,
    ::testing::Values(LoopRow{"Once", 1, eg::LoopType::Restart, 15, 0.5f, 1.0f},
                      LoopRow{"RestartThree", 3, eg::LoopType::Restart, 36, 0.2f, 1.0f},
                      LoopRow{"YoyoThreeEndsAtTheEnd", 3, eg::LoopType::Yoyo, 36, 0.8f, 1.0f},
                      LoopRow{"YoyoTwoEndsBackAtTheStart", 2, eg::LoopType::Yoyo, 36, 0.8f, 0.0f},
                      LoopRow{"YoyoEighteenHalfPeriods", 18, eg::LoopType::Yoyo, 75, 0.5f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NegativeLoopCountsAreEndless) {
    for (int loops : {-1, -18}) {
        // The tween reads its start from x, so each round begins at 0 again.
        x = 0;
        int completions = 0;
        eg::Tween t =
            tweenX(1, 0.5f).setEase(eg::Ease::Linear).setLoops(loops, eg::LoopType::Yoyo).onComplete([&] {
                ++completions;
            });
        // An even number of passes puts x back at 0, so the extra 15 frames leave it at 0.5. The
        // tolerance is wider than elsewhere because time has added up over 1215 frames.
        frames(30 * 40 + 15);  // 40 passes and a half: on its way up again
        EXPECT_TRUE(t.isActive()) << loops;
        EXPECT_NEAR(x, 0.5f, 1e-3f) << loops;
        EXPECT_EQ(completions, 0) << loops;
        // The callback refers to this round's completions, and the tween writes the shared x, so
        // it must end before the round does. Killing without completing leaves the callback
        // uncalled.
        t.kill();
    }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    x = 0;
    tweenX(10, 0.5f).setEase(eg::Ease::Linear).setDelay(0.5f);
    frames(15);
    EXPECT_EQ(x, 0);
    x = 4;  // changed during the delay: the tween starts from here
    // The first 15 frames use up the delay and the other 15 play half the tween: 4 + (10 - 4) *
    // 0.5 = 7. Had the start been read at creation, x would be 5.
    frames(15 + 15);
    EXPECT_NEAR(x, 7.0f, 1e-3f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCallback) {
    int completions = 0;
    eg::Tween t = tweenX(3, 1.0f).onComplete([&] { ++completions; });
    frames(5);
    // Five frames into sixty, so the value of 3 can only come from the jump to the end.
    t.kill(true);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.isActive());
    // The handle outlives its tween, and a second kill through it must not complete it again.
    t.kill(true);
    frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIsWithoutCallback) {
    int completions = 0;
    eg::Tween t = tweenX(3, 1.0f).onComplete([&] { ++completions; });
    frames(5);
    const float at = x;
    t.kill();
    frames(120);
    EXPECT_EQ(x, at);
    EXPECT_EQ(completions, 0);
}

// --- targets ---

TEST_F(TweenTest, KillByTargetAlsoKillsSequencesWithThatTarget) {
    eg::Object* a = scene().createObject("a");
    eg::Object* b = scene().createObject("b");
    eg::Object* other = scene().createObject("other");
    eg::tween::scale(a, 2.0f, 1.0f);
    eg::tween::moveY(a, 5.0f, 1.0f);
    // The sequence has a as its target while the tween inside it moves b. Killing a must find the
    // sequence by its own target and stop the inner tween along with it.
    eg::Sequence seq = eg::tween::sequence().append(eg::tween::moveY(b, 5.0f, 1.0f)).setTarget(a);
    eg::Tween kept = eg::tween::moveY(other, 5.0f, 1.0f);
    frames(5);
    const float bY = b->position().y;

    // Counts the scale, the move and the sequence; the inner tween belongs to the sequence and is
    // not counted on its own.
    EXPECT_EQ(eg::tween::kill(a), 3);
    EXPECT_FALSE(seq.isActive());
    frames(30);
    EXPECT_EQ(b->position().y, bY);  // the sequence's own tween stopped with it
    EXPECT_TRUE(kept.isActive());
    EXPECT_EQ(eg::tween::countOn(a), 0);
    EXPECT_EQ(eg::tween::kill(a), 0);
}

TEST_F(TweenTest, KillByTargetFindsATargetGivenAfterTheStartAndKillsInCreationOrder) {
    eg::Object* a = scene().createObject("a");
    eg::Object* b = scene().createObject("b");
    std::string order;
    eg::Tween first = tweenX(1, 1.0f).setTarget(a).onComplete([&] { order += "1"; });
    eg::Tween second = eg::tween::moveY(b, 1.0f, 1.0f).onComplete([&] { order += "2"; });
    eg::Tween third = eg::tween::scale(b, 2.0f, 1.0f).onComplete([&] { order += "3"; });
    frames(3);
    // The tween moves from a's set to b's after b already has two. Kills follow the order of
    // creation and not of joining the target, so this one must still complete first.
    first.setTarget(b);  // now made first of b's three
    // Leaving b and coming back must neither list the tween twice nor change its place.
    third.setTarget(a);
    third.setTarget(b);  // back again: still the last one made

    EXPECT_EQ(eg::tween::kill(a), 0);
    EXPECT_EQ(eg::tween::countOn(b), 3);
    EXPECT_EQ(eg::tween::kill(b, true), 3);
    // The callbacks write down the order in which kill with complete reached the three tweens.
    EXPECT_EQ(order, "123");
    frames(2);
    EXPECT_EQ(eg::tween::activeCount(), 0);
    EXPECT_EQ(eg::tween::kill(b), 0);
}

TEST_F(TweenTest, KillingATargetLeavesTweensOfItsComponentsAndChildren) {
    eg::Object* a = scene().createObject("a");
    eg::Object* child = scene().createObject("child", a);
    auto* c = a->addComponent<Plain>();
    eg::Tween onChild = eg::tween::scale(child, 2.0f, 1.0f);
    eg::Tween onComponent = tweenX(1, 1.0f).setTarget(c);
    // The target is matched by identity: neither the child's tween nor the component's counts as
    // a's, though both hang from a.
    EXPECT_EQ(eg::tween::kill(a), 0);
    EXPECT_TRUE(onChild.isActive());
    EXPECT_TRUE(onComponent.isActive());
    EXPECT_EQ(eg::tween::kill(c), 1);
    EXPECT_FALSE(onComponent.isActive());
}

TEST_F(TweenTest, DiesWithItsDestroyedTargetWithoutCallback) {
    eg::Object* o = scene().createObject("o");
    int completions = 0;
    eg::Tween t = eg::tween::moveY(o, 1.0f, 0.5f).onComplete([&] { ++completions; });
    // Its target is a component of the object, which goes when the object does.
    eg::Tween viaComponent = tweenX(1, 0.5f).setTarget(o->addComponent<Plain>());
    // Holds nothing but an interval, so it touches no object: only its target can end it.
    eg::Sequence seq =
        eg::tween::sequence().appendInterval(0.5f).setTarget(o).onComplete([&] { ++completions; });
    frames(5);
    scene().destroy(o);
    // One frame is enough for the tweens to notice that their target has gone; the value of x is
    // then taken, to show that nothing writes it later.
    frames(1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(viaComponent.isActive());
    EXPECT_FALSE(seq.isActive());
    const float at = x;
    frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(x, at);
    EXPECT_EQ(eg::tween::activeCount(), 0);
}

// A tween that has lived some frames has found its target alive many times; the target going
// later, through itself, an ancestor or a move under an ancestor that is going, still ends it.
TEST_F(TweenTest, DiesWhenItsLongLivedTargetGoesAnyWay) {
    // Each way gets the same four arguments and uses the ones it needs. The loop below builds
    // fresh objects for each.
    const std::function<void(eg::Scene&, eg::Object * target, eg::Object * parent, eg::Object * other)>
        ways[] = {
            [](eg::Scene& s, eg::Object* t, eg::Object*, eg::Object*) { s.destroy(t); },
            [](eg::Scene& s, eg::Object*, eg::Object* p, eg::Object*) { s.destroy(p); },
            [](eg::Scene& s, eg::Object* t, eg::Object*, eg::Object* o) {
                // The order matters: other is already going when the target moves under it, so the
                // target has to take that state over from its new parent.
                s.destroy(o);
                t->setParent(o);
            },
            [](eg::Scene& s, eg::Object* t, eg::Object*, eg::Object*) {
                // Takes the component alone. The object stays, and so must the tween on it.
                s.destroy(t->getComponent<Plain>());
            },
        };
    int way = 0;
    for (const auto& goAway : ways) {
        // Counts up as it labels the round, so from here on way runs from 1 to 4 and the last way
        // is 4.
        SCOPED_TRACE(way++);
        eg::Object* parent = scene().createObject("parent");
        eg::Object* target = scene().createObject("target", parent);
        eg::Object* other = scene().createObject("other");
        auto* plain = target->addComponent<Plain>();
        int completions = 0;
        eg::Tween onObject = eg::tween::moveY(target, 1.0f, 1.0f).onComplete([&] { ++completions; });
        eg::Tween onComponent = tweenX(1, 1.0f).setTarget(plain).onComplete([&] { ++completions; });
        // Ten frames leave the tweens far from their end, so completion cannot be mistaken for an
        // end by the target.
        frames(10);
        ASSERT_TRUE(onObject.isActive());
        // Held as references that can be asked whether the object still exists, since the plain
        // pointers must not be used after a way has destroyed what they point to.
        const eg::Ref<eg::Object> parentLeft(parent), otherLeft(other);
        goAway(scene(), target, parent, other);
        frames(1);
        EXPECT_FALSE(onComponent.isActive());
        EXPECT_EQ(onObject.isActive(), way == 4);  // the last way takes the component only
        frames(60);
        // By now 71 frames have passed, more than the second the tweens last. In the last way the
        // object's tween has therefore completed once, while the component's never did.
        EXPECT_EQ(completions, way == 4 ? 1 : 0);
        // Clear away what this way left standing (some ways took parent or other along).
        for (const eg::Ref<eg::Object>& left : {parentLeft, otherLeft})
            if (eg::Object* o = left.get()) scene().destroy(o);
        // Lets the destruction take effect before the next round makes its objects.
        frames(1);
    }
}

TEST_F(TweenTest, DiesWithItsDestroyedComponentTarget) {
    eg::Object* o = scene().createObject("o");
    auto* c = o->addComponent<Plain>();
    int completions = 0;
    eg::Tween t = tweenX(1, 0.5f).setTarget(c).onComplete([&] { ++completions; });
    frames(2);
    // Only the component goes; its object stays, so the tween must follow the component it was
    // given and not the object that carries it.
    scene().destroy(c);
    frames(60);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, KeepsRunningOnAnInactiveTarget) {
    eg::Object* parent = scene().createObject("parent");
    eg::Object* o = scene().createObject("o", parent);
    // Switched off before the tween exists, so both its start and its steps happen on an object
    // that is inactive through its parent.
    parent->setActive(false);
    int completions = 0;
    eg::tween::localMoveY(o, 2.0f, 0.5f).setEase(eg::Ease::Linear).onComplete([&] { ++completions; });
    frames(15);
    EXPECT_NEAR(o->localPosition().y, 1.0f, 1e-4f);
    frames(15);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(o->localPosition().y, 2.0f);
}

TEST_F(TweenTest, CallbackDestroyingItsOwnTargetIsSafe) {
    eg::Object* o = scene().createObject("o");
    eg::Object* other = scene().createObject("other");
    int first = 0, second = 0;
    // The callback does, in the middle of the tween pass, the things that could disturb it: it
    // destroys the target, switches off another object, adds a tween and kills by the target that
    // is going.
    eg::tween::scale(o, 2.0f, 0.25f).onComplete([&] {
        ++first;
        scene().destroy(o);
        other->setActive(false);
        eg::tween::scale(scene().createObject("made"), 3.0f, 0.25f);
        eg::tween::kill(o);
    });
    // Due to complete in the same frame but made later, so its turn comes after the callback
    // above. By then it has been killed and its target is going, and its own callback must not
    // run.
    eg::tween::moveY(o, 1.0f, 0.25f).onComplete([&] { ++second; });  // same frame, target now going
    frames(15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(scene().findObject("o"), nullptr);
    // The tween made in the callback starts in the frame after it, so 15 more frames play its
    // quarter second in full.
    frames(15);
    ASSERT_NE(scene().findObject("made"), nullptr);
    EXPECT_FLOAT_EQ(scene().findObject("made")->localScale().x, 3.0f);
}

TEST_F(TweenTest, CallbackDestroyingItsTargetAtOnceLeavesTheOtherTweensHarmless) {
    eg::Object* o = scene().createObject("o");
    // The object is gone before the callback returns, while three longer tweens still have it as
    // their target. None of them may touch it in the rest of this pass or afterwards.
    eg::tween::scale(o, 2.0f, 0.25f).onComplete([&] { scene().destroyImmediate(o); });
    eg::tween::moveY(o, 1.0f, 0.5f);
    eg::tween::shakePosition(o, 0.5f, 1.0f);
    eg::tween::path(o, {{1, 1, 0}, {2, 0, 0}}, 0.5f);
    frames(60);
    EXPECT_EQ(eg::tween::activeCount(), 0);
}

// --- time ---

TEST_F(TweenTest, RealTimeTweensIgnoreATimeScaleOfZero) {
    float y = 0;
    eg::Time::setTimeScale(0);
    // The argument of setUpdate chooses real time. The plain tween below is the counterpart that
    // must stand still at a time scale of zero.
    eg::Tween real = eg::tween::to([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f)
                         .setEase(eg::Ease::Linear)
                         .setUpdate(true);
    tweenX(1, 0.5f);
    frames(15);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    EXPECT_EQ(x, 0);
    frames(15);
    EXPECT_FALSE(real.isActive());
    EXPECT_EQ(x, 0);
    // The scale is set through a static call, so the test puts it back itself. The EXPECT checks
    // do not leave the function on failure, so this line is still reached.
    eg::Time::setTimeScale(1);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
    eg::Time::setTimeScale(2);
    tweenX(1, 1.0f).setEase(eg::Ease::Linear);
    // A quarter of a real second counts as half a second of game time, half of the tween.
    frames(15);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    eg::Time::setTimeScale(1);
}

TEST_F(TweenTest, DelayedCallsRunOnGameOrRealTime) {
    int real = 0, game = 0;
    eg::Time::setTimeScale(0);
    eg::tween::delayedCall(
        0.5f, [&] { ++real; }, true);
    eg::tween::delayedCall(0.5f, [&] { ++game; });
    // One frame short of the half second, then the frame that completes it: the call must come
    // neither early nor twice.
    frames(29);
    EXPECT_EQ(real, 0);
    frames(1);
    EXPECT_EQ(real, 1);
    frames(120);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    eg::Time::setTimeScale(1);
    // The game-time call gained nothing from the 150 frames at scale zero, so it still needs its
    // full half second from here.
    frames(30);
    EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, DelayedCallsCanBeKilledThroughHandleOrTarget) {
    eg::Object* o = scene().createObject("o");
    int calls = 0;
    eg::Tween byHandle = eg::tween::delayedCall(0.2f, [&] { ++calls; });
    // A delayed call is a tween like the others and can be given a target, which is how the kill
    // below finds it.
    eg::tween::delayedCall(0.2f, [&] { ++calls; }).setTarget(o);
    byHandle.kill();
    EXPECT_EQ(eg::tween::kill(o), 1);
    frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TweensMadeInACallbackStartNextFrame) {
    float y = 0;
    tweenX(1, 0.1f).onComplete([&] {
        eg::tween::to([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).setEase(eg::Ease::Linear);
    });
    // The sixth frame completes the first tween and creates the second. The new tween takes no
    // step in that same pass, so y is still 0.
    frames(6);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 0);
    frames(1);
    // One frame of a half-second tween: (1 / 60) / 0.5, about 0.033.
    EXPECT_NEAR(y, kFrame / 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillingEverythingInACallbackStopsTheRestOfThePass) {
    float y = 0, z = 0;
    tweenX(1, 0.1f).onComplete([&] {
        // Clears the tweens while the pass is still walking through them. The one created on the
        // next line comes after the clearing and must survive it, which the active count of 1
        // confirms.
        eg::TweenManager::get().killAll();
        eg::tween::to([&] { return z; }, [&](float v) { z = v; }, 1.0f, 0.5f).setEase(eg::Ease::Linear);
    });
    eg::tween::to([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f).setEase(eg::Ease::Linear);
    frames(5);
    // The second tween has taken five steps, to about 0.167. It was made after the first, so the
    // callback runs before its sixth step.
    const float yBefore = y;
    frames(1);  // the first tween completes and kills the second before its step
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, yBefore);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(eg::tween::activeCount(), 1);
    frames(1);
    EXPECT_EQ(y, yBefore);
    EXPECT_NEAR(z, kFrame / 0.5f, 1e-4f);
}

// --- sequences ---

TEST_F(TweenTest, SequencePlaysIntervalsAppendsAndJoinsInOrder) {
    eg::Object* o = scene().createObject("o");
    float y = 0;
    int completions = 0;
    eg::Sequence seq = eg::tween::sequence()
                           .appendInterval(0.5f)
                           .append(eg::tween::scale(o, 2.0f, 0.5f).setEase(eg::Ease::Linear))
                           .join(eg::tween::to([&] { return y; }, [&](float v) { y = v; }, 1.0f, 0.5f)
                                     .setEase(eg::Ease::Linear))
                           .append(eg::tween::scale(o, 1.0f, 0.5f).setEase(eg::Ease::Linear).setDelay(0.5f))
                           .prependInterval(0.5f)
                           .onComplete([&] { ++completions; });
    // The prepended interval moves everything back: 0.5 + 0.5 of waiting, 0.5 for the pair, 0.5 of
    // delay and 0.5 for the last tween. The joined tween adds nothing, as it runs beside the one
    // before it.
    EXPECT_FLOAT_EQ(seq.length(), 2.5f);
    frames(60);  // both intervals
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(y, 0.0f, 1e-4f);
    frames(15);  // the appended and the joined tween run together
    EXPECT_NEAR(o->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    // Reaches 2.0 s: the pair ended at 1.5 s, and the delay up to here holds the scale at 2.
    frames(15 + 30);  // then the last tween's own delay
    EXPECT_NEAR(o->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    // The last tween runs from 2, the value it finds when it starts, down to 1, so halfway it is
    // at 1.5.
    frames(15);
    EXPECT_NEAR(o->localScale().x, 1.5f, 1e-4f);
    // Frame 149 of 150, the last one before the sequence may complete.
    frames(14);
    EXPECT_EQ(completions, 0);
    frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(o->localScale().x, 1.0f);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, InsertPlacesATweenAtItsTimeAndJoinFollowsIt) {
    float y = 0;
    eg::Sequence seq = eg::tween::sequence()
                           .append(tweenX(1, 1.0f).setEase(eg::Ease::Linear))
                           .insert(0.5f, eg::tween::to([&] { return y; }, [&](float v) { y = v; }, 1.0f, 1.0f)
                                             .setEase(eg::Ease::Linear))
                           .join(eg::tween::delayedCall(0.25f, [&] { x = -1; }));
    // The first tween ends at 1.0 s and the inserted one at 0.5 + 1.0 = 1.5 s; the later end is
    // the length.
    EXPECT_FLOAT_EQ(seq.length(), 1.5f);
    // Exactly the time of insertion, so y has not moved yet.
    frames(30);
    EXPECT_NEAR(y, 0.0f, 1e-4f);
    frames(15);  // 0.75 s: the joined call ran at 0.5 + 0.25
    EXPECT_NEAR(y, 0.25f, 1e-4f);
    // The first tween is still writing x at this time, so the -1 remains only if the later part
    // runs after it within the frame.
    EXPECT_EQ(x, -1);
}

TEST_F(TweenTest, EndlessPulseSequenceRepeatsItsPassFromTheStart) {
    eg::Object* o = scene().createObject("o");
    int pulses = 0;
    auto pulse = [&] {
        // Builds a new sequence at each call, since each append below takes a pulse of its own.
        return eg::tween::sequence()
            .append(eg::tween::scale(o, 1.2f, 0.25f).setEase(eg::Ease::OutSine))
            .append(eg::tween::scale(o, 1.0f, 0.25f).setEase(eg::Ease::InSine).onComplete([&] { ++pulses; }));
    };
    eg::Sequence seq = eg::tween::sequence()
                           .appendInterval(0.4f)
                           .append(pulse())
                           .appendInterval(0.5f)
                           .append(pulse())
                           .appendInterval(0.5f)
                           .append(pulse())
                           .setLoops(-1)
                           .setTarget(o);
    // 0.4 + 0.5 + 0.5 + 0.5 + 0.5 + 0.5 = 2.9 s, which is 174 frames.
    EXPECT_NEAR(seq.length(), 2.9f, 1e-5f);
    frames(24 + 15);  // 0.4 s wait and the first rise
    EXPECT_NEAR(o->localScale().x, 1.2f, 1e-4f);
    // Brings the total to 174 frames. Each of the three pulses has run the callback of its second
    // tween once.
    frames(174 - 39);  // to the end of the first pass
    EXPECT_EQ(pulses, 3);
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4f);
    // Two more passes of three pulses each, so callbacks inside a repeated sequence run again in
    // every pass.
    frames(174 * 2);
    EXPECT_EQ(pulses, 9);
    EXPECT_TRUE(seq.isActive());
    // The sequence repeats without end, so only a kill stops it; its target makes it reachable
    // without the handle.
    eg::tween::kill(o);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, SequenceLoopsRestartFromTheStartValues) {
    eg::Object* o = scene().createObject("o");
    eg::Sequence seq = eg::tween::sequence()
                           .append(eg::tween::localRotateZ(o, -10.0f, 0.1f).setEase(eg::Ease::Linear))
                           .append(eg::tween::localRotateZ(o, 0.0f, 0.05f).setEase(eg::Ease::Linear))
                           .setLoops(5);
    // A pass lasts 0.15 s, or 9 frames. Three frames are half of the first rotation, so the angle
    // is -5.
    frames(3);  // 0.05 s into the first pass
    EXPECT_NEAR(o->localEuler().z, -5.0f, 1e-3f);
    // Frame 12 is again 3 frames into a pass. The same -5 shows that the pass started over from 0
    // and did not add to the one before.
    frames(9);  // 0.05 s into the second pass
    EXPECT_NEAR(o->localEuler().z, -5.0f, 1e-3f);
    // Frame 45 ends the fifth and last pass.
    frames(33);
    EXPECT_FALSE(seq.isActive());
    EXPECT_NEAR(o->localEuler().z, 0.0f, 1e-4f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwardsOnReturnPasses) {
    eg::Object* o = scene().createObject("o");
    eg::tween::sequence()
        .append(eg::tween::localMoveY(o, 1.0f, 0.5f).setEase(eg::Ease::Linear))
        .append(eg::tween::scale(o, 2.0f, 0.5f).setEase(eg::Ease::Linear))
        .setLoops(2, eg::LoopType::Yoyo);
    frames(60);
    EXPECT_NEAR(o->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(o->localScale().x, 2.0f, 1e-4f);
    // The return pass plays the parts in reverse order as well as backwards: the scale goes back
    // to 1 while the height still waits at 1.
    frames(30);  // back through the scale first
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(o->localPosition().y, 1.0f, 1e-4f);
    frames(30);
    EXPECT_NEAR(o->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(TweenTest, StartedTweensCannotJoinASequence) {
    eg::Tween t = tweenX(1, 1.0f);
    // One frame starts the tween, which is what keeps it out of the sequence below. It goes on
    // running by itself, and the sequence stays empty.
    frames(1);
    eg::Sequence seq = eg::tween::sequence().append(t);
    EXPECT_FLOAT_EQ(seq.length(), 0.0f);
    EXPECT_TRUE(t.isActive());
}

// --- shake and path ---

TEST_F(TweenTest, ShakeStaysWithinStrengthAndEndsWhereItBegan) {
    eg::Object* o = scene().createObject("o");
    o->setLocalPosition({3, 4, 5});
    // The strength is given for each axis, so x and y have different limits below.
    eg::tween::shakePosition(o, 1.0f, eg::Vec2{0.5f, 0.25f}, 10, 90, true);
    float maxX = 0, maxY = 0;
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const eg::Vec3 p = o->localPosition();
        maxX = std::max(maxX, std::fabs(p.x - 3));
        maxY = std::max(maxY, std::fabs(p.y - 4));
        // Kept because an object that never moved would meet both limits and the end position too.
        moved = moved || p.x != 3 || p.y != 4;
        EXPECT_EQ(p.z, 5);
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxX, 0.5f + 1e-5f);
    EXPECT_LE(maxY, 0.25f + 1e-5f);
    EXPECT_NEAR(o->localPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(o->localPosition().y, 4.0f, 1e-5f);
}

TEST_F(TweenTest, ShakeAlongOneAxisCombinesWithASink) {
    eg::Object* egg = scene().createObject("egg");
    egg->setPosition({1, 2, 0});
    // The strength along y is 0, and the tween below moves the same object along y. Both run at
    // once, so the shake must leave y alone for the sink to arrive.
    eg::tween::shakePosition(egg, 1.2f, eg::Vec2{0.02f, 0}, 13, 0, false);
    eg::tween::moveY(egg, 0.0f, 1.2f).setEase(eg::Ease::Linear);
    float maxX = 0;
    // 36 frames are half of the 1.2 s, which puts the linear sink from 2 to 0 at 1.
    for (int i = 0; i < 36; ++i) {
        frames(1);
        maxX = std::max(maxX, std::fabs(egg->position().x - 1));
    }
    EXPECT_NEAR(egg->position().y, 1.0f, 1e-4f);  // halfway down whatever the shake does
    // The lower limit shows that there is a shake at all, the upper one that it keeps to its
    // strength.
    EXPECT_GT(maxX, 0.01f);
    EXPECT_LE(maxX, 0.02f + 1e-5f);
    frames(36);
    EXPECT_NEAR(egg->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(egg->position().y, 0.0f, 1e-5f);
}

TEST_F(TweenTest, PathStartsWhereTheObjectIsAndPassesThroughEveryWaypoint) {
    eg::Object* o = scene().createObject("o");
    o->setPosition({0, 0, 0});
    // The first point is where the object already stands and the third is given twice, so the path
    // has two stretches of no length to deal with.
    const std::vector<eg::Vec3> points = {{0, 0, 0}, {100, 100, 0}, {200, 0, 0}, {200, 0, 0}, {300, 100, 0}};
    eg::tween::path(o, points, 3.0f).setEase(eg::Ease::Linear);
    eg::Vec3 prev = o->position();
    std::vector<float> nearest;
    // Starts from the distances at the beginning, since the loop measures only after each frame
    // and would miss a waypoint passed at time 0.
    for (const eg::Vec3& p : points) nearest.push_back(eg::Vec3::distance(prev, p));
    float longestStep = 0;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        longestStep = std::max(longestStep, eg::Vec3::distance(prev, o->position()));
        prev = o->position();
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], eg::Vec3::distance(o->position(), points[k]));
    }
    // Frames sample the curve: a point on it lies within half a step of some frame.
    EXPECT_LT(longestStep, 5.0f);
    for (size_t k = 0; k < points.size(); ++k)
        EXPECT_LE(nearest[k], longestStep / 2 + 0.01f) << "waypoint " << k;
    // Compared exactly: the last frame must put the object on the final waypoint itself.
    EXPECT_EQ(o->position(), (eg::Vec3{300, 100, 0}));
}

TEST_F(TweenTest, PathMovesAtAnEvenSpeed) {
    eg::Object* o = scene().createObject("o");
    // The stretches are 10 and 30 long. With equal time for each, the second would run three times
    // as fast, far beyond the allowed ratio of 1.25.
    eg::tween::path(o, {{10, 0, 0}, {10, 30, 0}}, 1.0f).setEase(eg::Ease::Linear);
    eg::Vec3 prev = o->position();
    float minStep = 1e9f, maxStep = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float step = eg::Vec3::distance(prev, o->position());
        minStep = std::min(minStep, step);
        maxStep = std::max(maxStep, step);
        prev = o->position();
    }
    EXPECT_LT(maxStep / minStep, 1.25f);
}

// --- object properties ---

struct ObjectRow {
    const char* name;
    // Tweens the object (0.5 s, linear); it sits under a parent at (100, 0, 0) scaled by 2.
    std::function<eg::Tween(eg::Object*)> make;
    std::function<float(const eg::Object&)> read;
    // Worked out with the parent in mind: a world move goes from 100 to 120 and is at 110 halfway,
    // while a local move to 20 ends at 100 + 2 * 20 = 140.
    float atHalf;
    float atEnd;
};

class ObjectTweenTable : public TweenTest, public ::testing::WithParamInterface<ObjectRow> {};

TEST_P(ObjectTweenTable, TweensTheObjectWhichIsItsTarget) {
    const ObjectRow& row = GetParam();
    eg::Object* parent = scene().createObject("parent");
    parent->setLocalPosition({100, 0, 0});
    parent->setLocalScale({2, 2, 2});
    eg::Object* o = scene().createObject("o", parent);
    eg::Tween t = row.make(o).setEase(eg::Ease::Linear);
    frames(15);
    EXPECT_NEAR(row.read(*o), row.atHalf, 1e-3f);
    frames(15);
    EXPECT_NEAR(row.read(*o), row.atEnd, 1e-3f);
    EXPECT_FALSE(t.isActive());
    // The first tween has ended, so this new one is the only tween on the object. A count of 1
    // shows that the tween took the object as its target without being told.
    row.make(o);
    EXPECT_EQ(eg::tween::kill(o), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectTweenTable,
    ::testing::Values(ObjectRow{"MoveWorld",
                                [](eg::Object* o) {
                                    return eg::tween::move(o, {120, 0, 0}, 0.5f);
                                },
                                [](const eg::Object& o) { return o.position().x; }, 110.0f, 120.0f},
                      ObjectRow{"LocalMove",
                                [](eg::Object* o) {
                                    return eg::tween::localMove(o, {20, 0, 0}, 0.5f);
                                },
                                [](const eg::Object& o) { return o.position().x; }, 120.0f, 140.0f},
                      ObjectRow{"MoveY", [](eg::Object* o) { return eg::tween::moveY(o, 10, 0.5f); },
                                [](const eg::Object& o) { return o.position().y; }, 5.0f, 10.0f},
                      ObjectRow{"LocalMoveY",
                                [](eg::Object* o) { return eg::tween::localMoveY(o, 10, 0.5f); },
                                [](const eg::Object& o) { return o.position().y; }, 10.0f, 20.0f},
                      ObjectRow{"ScaleUniform", [](eg::Object* o) { return eg::tween::scale(o, 3.0f, 0.5f); },
                                [](const eg::Object& o) { return o.localScale().z; }, 2.0f, 3.0f},
                      ObjectRow{"ScaleVector",
                                [](eg::Object* o) {
                                    // The axes have goals of their own; y goes from 1 to 0.8 and
                                    // is at 0.9 halfway.
                                    return eg::tween::scale(o, eg::Vec3{1.2f, 0.8f, 0}, 0.5f);
                                },
                                [](const eg::Object& o) { return o.localScale().y; }, 0.9f, 0.8f},
                      ObjectRow{"LocalRotateZ",
                                [](eg::Object* o) { return eg::tween::localRotateZ(o, -10, 0.5f); },
                                [](const eg::Object& o) { return o.localEuler().z; }, -5.0f, -10.0f},
                      ObjectRow{"AnchorPosY",
                                [](eg::Object* o) {
                                    // The anchored position needs a rect, so it is ensured before
                                    // the tween is made. The test runs this twice on one object.
                                    o->ensureRect();
                                    return eg::tween::anchorPosY(o, 45, 0.5f);
                                },
                                [](const eg::Object& o) { return o.anchoredPosition().y; }, 22.5f, 45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- UI and sprite properties ---

struct UiRow {
    const char* name;
    // Adds the component, gives it its start value and tweens it (0.5 s, linear).
    std::function<eg::Tween(eg::Object&)> make;
    std::function<float(eg::Object&)> read;
    float atHalf;
    float atEnd;
};

class UiTweenTable : public TweenTest, public ::testing::WithParamInterface<UiRow> {};

TEST_P(UiTweenTable, TweensTheComponentWhichIsItsTarget) {
    const UiRow& row = GetParam();
    eg::Object* o = scene().createObject("ui");
    eg::Tween t = row.make(*o).setEase(eg::Ease::Linear);
    frames(15);
    EXPECT_NEAR(row.read(*o), row.atHalf, 1e-4f);
    // Also leaves the tween running for the second half, which the next check needs.
    EXPECT_EQ(eg::tween::kill(o), 0);  // the component is the target, not its object
    frames(15);
    EXPECT_NEAR(row.read(*o), row.atEnd, 1e-4f);
    EXPECT_FALSE(t.isActive());

    row.make(*o);
    // Makes sure that the kill below has exactly one tween to find.
    ASSERT_EQ(eg::tween::activeCount(), 1);
    // The last component in the list is the one the row added, so this checks that it became the
    // target by itself.
    EXPECT_EQ(eg::tween::kill(o->components().back().get()), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiTweenTable,
    ::testing::Values(
        UiRow{"CanvasGroupAlpha",
              [](eg::Object& o) {
                  auto* g = o.getComponent<eg::CanvasGroup>() ? o.getComponent<eg::CanvasGroup>()
                                                              : o.addComponent<eg::CanvasGroup>();
                  return eg::tween::fade(g, 0.0f, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::CanvasGroup>()->alpha; }, 0.5f, 0.0f},
        UiRow{"ImageColour",
              [](eg::Object& o) {
                  auto* i =
                      o.getComponent<eg::Image>() ? o.getComponent<eg::Image>() : o.addComponent<eg::Image>();
                  // All channels move together; the table reads green, which goes from 1 to 0.
                  return eg::tween::color(i, eg::Color{0, 0, 0, 1}, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::Image>()->color.g; }, 0.5f, 0.0f},
        UiRow{"ImageAlpha",
              [](eg::Object& o) {
                  auto* i =
                      o.getComponent<eg::Image>() ? o.getComponent<eg::Image>() : o.addComponent<eg::Image>();
                  // Only the alpha is read: from 1 to 0.2 it is at 0.6 halfway.
                  return eg::tween::fade(i, 0.2f, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::Image>()->color.a; }, 0.6f, 0.2f},
        UiRow{"ImageFill",
              [](eg::Object& o) {
                  auto* i =
                      o.getComponent<eg::Image>() ? o.getComponent<eg::Image>() : o.addComponent<eg::Image>();
                  return eg::tween::fillAmount(i, 0.0f, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::Image>()->fillAmount; }, 0.5f, 0.0f},
        UiRow{"SliderValueKeptInItsRange",
              [](eg::Object& o) {
                  auto* s = o.getComponent<eg::Slider>() ? o.getComponent<eg::Slider>()
                                                         : o.addComponent<eg::Slider>();
                  // Sets the start explicitly, because the second call would otherwise begin where
                  // the first tween ended.
                  s->setValue(0);
                  // The goal of 2 lies beyond the slider's range. Halfway the tween reaches 1, and
                  // from there on the slider holds the value at 1.
                  return eg::tween::value(s, 2.0f, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::Slider>()->value; }, 1.0f, 1.0f},
        UiRow{"SpriteColour",
              [](eg::Object& o) {
                  auto* r = o.getComponent<eg::SpriteRenderer>() ? o.getComponent<eg::SpriteRenderer>()
                                                                 : o.addComponent<eg::SpriteRenderer>();
                  // Back to white for each call, so that the tween has a known start: blue goes
                  // from 1 to 0 and is at 0.5 halfway.
                  r->color = eg::Color::white();
                  return eg::tween::color(r, eg::Color{1, 0, 0, 1}, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::SpriteRenderer>()->color.b; }, 0.5f, 0.0f},
        UiRow{"SpriteAlpha",
              [](eg::Object& o) {
                  auto* r = o.getComponent<eg::SpriteRenderer>() ? o.getComponent<eg::SpriteRenderer>()
                                                                 : o.addComponent<eg::SpriteRenderer>();
                  r->color = eg::Color::white();
                  return eg::tween::fade(r, 0.0f, 0.5f);
              },
              [](eg::Object& o) { return o.getComponent<eg::SpriteRenderer>()->color.a; }, 0.5f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, NullObjectGivesAnEmptyHandle) {
    // The setters are chained onto the empty handle, so callers need not check for null between
    // the steps.
    eg::Tween t = eg::tween::move(nullptr, {1, 1, 1}, 1.0f).setEase(eg::Ease::Linear).onComplete([] {});
    EXPECT_FALSE(t.isActive());
    t.kill(true);
    // The cast picks one overload, since fade also takes an image or a sprite renderer and a bare
    // nullptr would fit each of them.
    EXPECT_FALSE(eg::tween::fade(static_cast<eg::CanvasGroup*>(nullptr), 0.0f, 1.0f).isActive());
    EXPECT_EQ(eg::tween::activeCount(), 0);
}

}  // namespace
