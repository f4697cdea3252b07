// The animator: events once per pass (loops and long frames included) reaching registered
// methods, keys, cross-fades, sprite keys from a controller file, and the end with the component.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "support/EngineTest.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

/// Receives animation events the way game components do: methods registered by name.
class AnimEventProbe : public eg::Component {
  public:
    // Calls in the order they arrived. An event's argument is part of the entry, so Hit with 3
    // reads "Hit3" and cannot be mistaken for the attack state's "Hit9".
    std::vector<std::string> log;
    // Runs inside the animator's own step, after the call is logged, so a test can destroy the
    // object or change state in the middle of a step. Left empty, it does nothing.
    std::function<void()> onAttack;
    void Attack() {
        log.push_back("Attack");
        if (onAttack) onAttack();
    }
    void Hit(int n) { log.push_back("Hit" + std::to_string(n)); }
    void Begin() { log.push_back("Begin"); }
};

// The names given here are what the controller's events are matched against. An event whose name
// is not registered reaches nothing, as "NobodyListens" shows.
EG_COMPONENT(AnimEventProbe) {
    type.method("Attack", &AnimEventProbe::Attack)
        .method("Hit", &AnimEventProbe::Hit)
        .method("Begin", &AnimEventProbe::Begin);
}

// The tests' numbers come from here. Idle stays at x 0 and attack at x 10, so the x of a fade
// between them shows its weight directly. Both send Attack, at 0.25 s and 0.5 s, so the time tells
// which state sent it.
const char* kController = R"({
  "default": "idle",
  "states": [
    {"name": "idle", "loop": true, "length": 1.0,
     "position": [{"t": 0, "v": [0, 0, 0]}],
     "events": [{"t": 0, "name": "Begin"}, {"t": 0.25, "name": "Attack"}, {"t": 0.75, "name": "Hit", "arg": 3}]},
    {"name": "attack", "length": 1.0,
     "position": [{"t": 0, "v": [10, 0, 0]}],
     "events": [{"t": 0.5, "name": "Attack"}, {"frame": 54, "name": "Hit", "arg": 9}]},
    {"name": "move", "length": 1.0,
     "position": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [2, 4, 0]}],
     "rotation": [{"t": 0, "v": 0}, {"t": 1, "v": 90}],
     "scale": [{"t": 0, "v": 1}, {"t": 1, "v": [2, 3, 1]}],
     "color": [{"t": 0, "v": [1, 1, 1, 1]}, {"t": 1, "v": "#00000000"}]},
    {"name": "silent", "length": 1.0, "events": [{"t": 0.1, "name": "NobodyListens"}]}
  ]
})";

struct AnimatorTest : eg::test::OwnResourcesTest {
    eg::Object* obj = nullptr;
    AnimEventProbe* probe = nullptr;
    eg::Animator* animator = nullptr;

    // Setting the path loads the controller, so its file has to be written first. No frame runs
    // after that, so each test starts in idle at time 0 with an empty log.
    void SetUp() override {
        res.write("Anim/test.json", kController);
        engine->frame();  // the first frame has no delta
        obj = engine->scene().createObject("soldier");
        probe = obj->addComponent<AnimEventProbe>();
        animator = obj->addComponent<eg::Animator>();
        animator->setControllerPath("Anim/test");
    }
    // A frame is 1/60 s of game time, so 15 frames reach the event at 0.25 s and 60 frames make
    // one pass of a one-second state.
    void frames(int n) { engine->runFrames(n); }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(probe->log.begin(), probe->log.end(), entry));
    }
};

TEST_F(AnimatorTest, DefaultStatePlaysAndEventsFireOncePerPassAtTheirTime) {
    EXPECT_EQ(animator->currentState(), "idle");
    frames(1);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Begin"}));  // an event at 0 fires on the first step
    frames(13);                                                  // 14 frames: just before 0.25 s
    EXPECT_EQ(probe->log.size(), 1u);
    frames(1);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Begin", "Attack"}));
    // 15 frames have run by now, so this makes 180, which is exactly 3 s. The step that ends there
    // also opens the fourth pass, hence one Begin more than Attack or Hit3.
    frames(180 - 15);              // three seconds in all
    EXPECT_EQ(count("Begin"), 4);  // at 0, 1, 2 and 3 s
    EXPECT_EQ(count("Attack"), 3);
    EXPECT_EQ(count("Hit3"), 3);
    // For a looping state the normalized time keeps counting passes and does not wrap back to 0.
    EXPECT_NEAR(animator->normalizedTime(), 3.0f, 1e-4f);
}

TEST_F(AnimatorTest, ALongFrameFiresEveryEventItPassesOnceAndInOrder) {
    // 2.6 s covers two whole passes and 0.6 s of a third. That reaches the third pass's Begin at 2
    // s and Attack at 2.25 s, but not its Hit at 2.75 s.
    animator->step(2.6f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Begin", "Attack", "Hit3", "Begin", "Attack", "Hit3",
                                                    "Begin", "Attack"}));
    animator->play("attack");
    animator->step(5.0f);  // a one-shot state: past its end in one go
    animator->step(5.0f);
    // Three from idle and one from the attack state. The second long step adds none, because a
    // one-shot state already at its end passes no event again.
    EXPECT_EQ(count("Attack"), 4);
    EXPECT_EQ(count("Hit9"), 1);  // "frame": 54 at the default 60 frames per second
    // The time of a one-shot state stops at its length, whatever is left of the step.
    EXPECT_FLOAT_EQ(animator->stateTime(), 1.0f);
}

TEST_F(AnimatorTest, CrossFadeIntoThePlayingStateRestartsIt) {
    animator->play("attack");
    // 45 frames are 0.75 s, past the Attack at 0.5 s but short of the Hit at 0.9 s.
    frames(45);
    EXPECT_EQ(count("Attack"), 1);
    animator->crossFade("attack", 0.3f);
    EXPECT_EQ(animator->currentState(), "attack");
    EXPECT_EQ(animator->stateTime(), 0.0f);
    // 29 frames after the restart are about 0.483 s. The next one reaches 0.5 s, so the event
    // fires again, timed from the cross-fade and not from the first play.
    frames(29);
    EXPECT_EQ(count("Attack"), 1);
    frames(1);
    EXPECT_EQ(count("Attack"), 2);
}

TEST_F(AnimatorTest, KeysInterpolateBetweenTheirTimes) {
    auto* sprite = obj->addComponent<eg::SpriteRenderer>();
    animator->play("move");
    // Half of the one-second state, so each value is midway between its two keys: y from 0 to 4
    // gives 2, and the angle from 0 to 90 gives 45.
    frames(30);
    EXPECT_NEAR(obj->localPosition().x, 1.0f, 1e-3f);
    EXPECT_NEAR(obj->localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(obj->localEuler().z, 45.0f, 1e-2f);
    EXPECT_NEAR(obj->localScale().x, 1.5f, 1e-3f);
    // The first scale key is the single number 1, which applies to both axes, so y goes from 1 to
    // 3 and is 2 here.
    EXPECT_NEAR(obj->localScale().y, 2.0f, 1e-3f);
    EXPECT_NEAR(sprite->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
    frames(60);  // a one-shot state holds its last keys
    EXPECT_FLOAT_EQ(obj->localPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(obj->localEuler().z, 90.0f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
}

TEST_F(AnimatorTest, ColourKeysReachAUiImage) {
    // The object has no SpriteRenderer in this test, so the colour can only have come through the
    // Image.
    auto* image = obj->addComponent<eg::Image>();
    animator->play("move");
    frames(30);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, CrossFadeBlendsTransformKeysLinearlyOverItsSeconds) {
    frames(5);
    EXPECT_EQ(obj->localPosition().x, 0);
    animator->crossFade("attack", 0.5f);
    EXPECT_TRUE(animator->isFading());
    // 15 frames are 0.25 s, half of the 0.5 s fade, so x is halfway from idle's 0 to attack's 10.
    // Idle itself has played 20 frames, about 0.33 s.
    frames(15);
    EXPECT_NEAR(obj->localPosition().x, 5.0f, 1e-3f);
    // Events come from the state faded into only: idle, still playing underneath, passed its
    // Attack at 0.25 s without sending it.
    EXPECT_EQ(count("Attack"), 0);
    // At 30 frames the fade ends and the attack state's time reaches 0.5 s, so the full position
    // and its first event arrive together.
    frames(15);
    EXPECT_FLOAT_EQ(obj->localPosition().x, 10.0f);
    EXPECT_FALSE(animator->isFading());
    EXPECT_EQ(count("Attack"), 1);  // the attack state's own, at 0.5 s
}

TEST_F(AnimatorTest, AMethodNoComponentHasIsWarnedOnce) {
    eg::LogCapture capture;
    animator->play("silent");
    animator->step(0.5f);
    // Playing the state again passes the same event a second time, yet the missing method is
    // reported only once.
    animator->play("silent");
    animator->step(0.5f);
    EXPECT_EQ(capture.count("NobodyListens"), 1);
}

TEST_F(AnimatorTest, UnknownStateIsAWarningAndChangesNothing) {
    eg::LogCapture capture;
    animator->play("dance");
    animator->crossFade("dance", 0.3f);
    EXPECT_EQ(animator->currentState(), "idle");
    // One warning covers both calls: the same unknown name is not reported again, whether it comes
    // through play or crossFade.
    EXPECT_EQ(capture.count("dance"), 1);
}

TEST_F(AnimatorTest, NoEventAfterTheComponentIsDestroyed) {
    frames(1);
    // Only the animator goes. The object and the probe stay, so an event sent in the next two
    // seconds would still show up in the log.
    engine->scene().destroy(animator);
    frames(120);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Begin"}));
}

TEST_F(AnimatorTest, AHandlerDestroyingTheObjectStopsTheRestOfTheStep) {
    // The log is read through the probe right after the step, so this relies on destroy leaving
    // the object in memory until a later frame.
    probe->onAttack = [this] { engine->scene().destroy(obj); };
    animator->step(2.6f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Begin", "Attack"}));
    frames(2);
    EXPECT_EQ(engine->scene().findObject("soldier"), nullptr);
}

TEST_F(AnimatorTest, AHandlerDestroyingTheObjectAtOnceIsSafe) {
    eg::Object* parent = engine->scene().createObject("parent");
    obj->setParent(parent);
    // The object goes with its parent while the animator's step is still running. The probe goes
    // too, so from here the test asks only the scene and leaves the log alone.
    probe->onAttack = [this, parent] { engine->scene().destroyImmediate(parent); };
    animator->step(2.6f);
    frames(2);
    EXPECT_EQ(engine->scene().findObject("parent"), nullptr);
}

TEST_F(AnimatorTest, AHandlerChangingStateEndsTheOldStatesEvents) {
    // The attack state starts at 0 and gets none of the 2.35 s left in the step. Otherwise its own
    // Attack at 0.5 s would be logged as well.
    probe->onAttack = [this] { animator->play("attack"); };
    animator->step(2.6f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Begin", "Attack"}));
    EXPECT_EQ(animator->currentState(), "attack");
    EXPECT_EQ(animator->stateTime(), 0.0f);
}

TEST_F(AnimatorTest, DisablingPausesAndEnablingGoesOn) {
    frames(10);
    animator->setEnabled(false);
    const float at = animator->stateTime();
    frames(60);
    EXPECT_EQ(animator->stateTime(), at);
    EXPECT_EQ(probe->log.size(), 1u);
    animator->setEnabled(true);
    // 10 frames before the pause and 5 after it make 15, or 0.25 s. Attack is due on the last one
    // only if the 60 frames while disabled did not count.
    frames(5);
    EXPECT_EQ(count("Attack"), 1);
}

TEST_F(AnimatorTest, SpeedAndTheTimeScaleScaleTheStatesTime) {
    // The two factors multiply: 0.5 s at speed 2 adds 1 s, a time scale of 0 adds nothing, and 0.5
    // s at speed 2 and scale 0.5 adds 0.5 s, for 1.5 s in all.
    animator->speed = 2;
    frames(30);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    eg::Time::setTimeScale(0);
    frames(30);
    EXPECT_NEAR(animator->stateTime(), 1.0f, 1e-4f);
    eg::Time::setTimeScale(0.5f);
    frames(30);
    EXPECT_NEAR(animator->stateTime(), 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, SpriteKeysFromAControllerFileBuiltByATemplate) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    // Saving a PNG does not create folders. Anim exists already because SetUp wrote its controller
    // there.
    ASSERT_EQ(IMG_SavePNG(sheet, (res.path / "Anim/sheet.png").c_str()), 0);
    SDL_FreeSurface(sheet);
    res.write("Anim/sheet.json",
              R"({"texture": "sheet.png", "sprites": [{"name": "a", "x": 0, "y": 0, "w": 2, "h": 2},
                                                      {"name": "b", "x": 2, "y": 0, "w": 2, "h": 2}]})");
    // No default is named, and the only state is the one that plays.
    res.write("Anim/walk.json", R"({"states": [
        {"name": "walk", "loop": true, "rate": 10, "frames": ["Anim/sheet#a", "Anim/sheet#b"]}]})");
    eg::Object* o = eg::instantiateNode(nlohmann::json::parse(R"({"name": "walker", "components": [
            {"type": "SpriteRenderer"}, {"type": "Animator", "controller": "Anim/walk"}]})"),
                                        nullptr, "test");
    ASSERT_NE(o, nullptr);
    auto* renderer = o->getComponent<eg::SpriteRenderer>();
    auto* walker = o->getComponent<eg::Animator>();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->currentState(), "walk");
    frames(1);
    ASSERT_NE(renderer->sprite, nullptr);
    EXPECT_EQ(renderer->sprite->name, "a");
    // Each sprite lasts 6 frames. Checking after 1, 7 and 13 frames stays one frame clear of each
    // change, so rounding cannot decide the result.
    frames(6);  // 0.1 s at 10 frames per second
    EXPECT_EQ(renderer->sprite->name, "b");
    frames(6);  // the two frames loop
    EXPECT_EQ(renderer->sprite->name, "a");
}

struct BadControllerRow {
    const char* name;
    const char* text;
    // A part of the message that must be logged, not the whole of it.
    const char* logged;
    // How many states are left after loading. A bad key or event costs only itself, so its state
    // still counts, while an unnamed or repeated state is dropped.
    int states;
};

class BadController : public AnimatorTest, public ::testing::WithParamInterface<BadControllerRow> {};

TEST_P(BadController, IsLoggedAndLeavesOutWhatIsBad) {
    const BadControllerRow& row = GetParam();
    res.write("Anim/bad.json", row.text);
    // Capturing has to begin before the path is set, since that is when the file is read and its
    // faults are logged.
    eg::LogCapture capture;
    eg::Object* o = engine->scene().createObject("o");
    auto* a = o->addComponent<eg::Animator>();
    a->setControllerPath("Anim/bad");
    EXPECT_TRUE(capture.contains(row.logged)) << row.logged;
    // A file that gives no controller at all counts as 0 states, the same as an empty one.
    EXPECT_EQ(a->controller() ? static_cast<int>(a->controller()->states.size()) : 0, row.states);
    frames(5);  // and nothing breaks
}

INSTANTIATE_TEST_SUITE_P(
    Controllers, BadController,
    ::testing::Values(
        BadControllerRow{"NotJson", "{states", "is not valid JSON", 0},
        BadControllerRow{"NoStates", R"({"default": "x"})", "has no \"states\" list", 0},
        BadControllerRow{"UnnamedState", R"({"states": [{"loop": true}, {"name": "ok"}]})",
                         "a state has no name", 1},
        BadControllerRow{"TwiceNamed", R"({"states": [{"name": "a"}, {"name": "a"}]})", "is defined twice",
                         1},
        BadControllerRow{"BadKey", R"({"states": [{"name": "a", "position": [{"t": 0, "v": "left"}]}]})",
                         "has no valid value", 1},
        BadControllerRow{"BadColour", R"({"states": [{"name": "a", "color": [{"t": 0, "v": "#zzzzzz"}]}]})",
                         "has no valid value", 1},
        BadControllerRow{"KeyWithoutTime", R"({"states": [{"name": "a", "events": [{"name": "Hit"}]}]})",
                         "has no time", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, MissingControllerFileIsLoggedAndTheAnimatorStaysIdle) {
    eg::LogCapture capture;
    eg::Object* o = engine->scene().createObject("o");
    auto* a = o->addComponent<eg::Animator>();
    a->setControllerPath("Anim/none");
    EXPECT_TRUE(capture.contains("Anim/none"));
    EXPECT_EQ(a->currentState(), "");
    frames(5);
}

}  // namespace
