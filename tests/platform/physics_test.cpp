// Physics: transforms written into bodies and read back, contacts, switching colliders off, static
// colliders, scale, mass, outlines traced from sprites and their convex split, determinism.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestDriver.h"

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;
using eg::BodyType;
using eg::Object;
using eg::Vec2;

// Single precision on purpose: the expected areas built from it are compared with float results
// under tolerances far wider than its rounding.
constexpr float kPi = 3.14159265f;

using eg::test::DriverOptions;
using eg::test::TempDir;
using eg::test::TestDriver;

// Moves its object by `speed` world units per second in every physics step, as game movers do.
class FixedMover : public eg::Component {
  public:
    // World units per second on x and y; zero stops the object while the component stays attached
    // and goes on counting steps.
    Vec2 speed;
    // Tests multiply this by the step length instead of trusting the requested run time, so one
    // step more or less in a run does not upset an exact expectation.
    int steps = 0;
    void onFixedUpdate() override {
        ++steps;
        const float dt = eg::Time::deltaTime();
        // The move goes through the object, not through the body's velocity, so it tests the path
        // from transform to physics world. Inside this callback deltaTime() must be the fixed
        // step: at 0.02 s and speed 0.5 the object moves 0.01 per call.
        object().translate({speed.x * dt, speed.y * dt, 0});
    }
};

// A fresh engine on its own temporary directory for each test. Member order matters: the driver is
// built from dir.path, so dir comes first, and in destruction the driver goes before the directory
// it was started on.
class PhysicsTest : public ::testing::Test {
  protected:
    TempDir dir;
    std::unique_ptr<TestDriver> driver = std::make_unique<TestDriver>(DriverOptions::WithResources(dir.path));
    // Borrowed from the driver, so it dangles as soon as driver is reset; the determinism test
    // does that and uses no fixture engine afterwards.
    eg::Engine* engine = &driver->engine();

    eg::Scene& scene() { return engine->scene(); }

    // Builds the usual moving circle at z 0. The position is set before the body is added, so no
    // test starts with a jump from the origin.
    Object* ball(const std::string& name, Vec2 at, float radius, BodyType type = BodyType::Dynamic) {
        Object* o = scene().createObject(name);
        o->setPosition({at.x, at.y, 0});
        o->addComponent<eg::Rigidbody2D>()->setBodyType(type);
        o->addComponent<eg::CircleCollider2D>()->setRadius(radius);
        return o;
    }
    // A static wall (no rigid body) as a polygon box.
    Object* wall(Vec2 at, Vec2 halfSize) {
        // The corners below run counter-clockwise from the lower left in the object's own space. A
        // half size of {0.5, 2} makes a box 1 wide and 4 high, with its left face at x -0.5 when
        // placed at the origin.
        Object* o = scene().createObject("wall");
        o->setPosition({at.x, at.y, 0});
        o->addComponent<eg::PolygonCollider2D>()->setPoints({{-halfSize.x, -halfSize.y},
                                                             {halfSize.x, -halfSize.y},
                                                             {halfSize.x, halfSize.y},
                                                             {-halfSize.x, halfSize.y}});
        return o;
    }
};

// Distance between centres, not between edges: two circles just touch when it equals the sum of
// their radii, so 1.0 for two of radius 0.5. Smaller means overlap.
float gap(const Object* a, const Object* b) { return (a->position() - b->position()).length(); }

// Velocity drives x and the mover drives y, so a loss on either path shows up on its own axis.
TEST_F(PhysicsTest, MovementInTheFixedStepAndVelocityBothReachTheObject) {
    Object* o = ball("runner", {0, 0}, 0.2f);
    auto* rb = o->getComponent<eg::Rigidbody2D>();
    rb->setVelocity({1, 0});
    auto* mover = o->addComponent<FixedMover>();
    mover->speed = {0, 0.5f};
    engine->runSeconds(1.0);

    // Guards against a run that hardly stepped, in which the checks below would pass with nothing
    // moved. One second at 0.02 s is nominally 50 steps.
    ASSERT_GT(mover->steps, 40);
    // The mover ran before the step saw the world: each step adds the velocity's share and the mover's.
    const float t = mover->steps * 0.02f;
    // With 50 steps t is 1.0, which puts the object at x 1.0 and y 0.5. If one write overwrote the
    // other, one of the two would fall short.
    EXPECT_NEAR(o->position().x, t * 1.0f, 1e-4f);
    EXPECT_NEAR(o->position().y, t * 0.5f, 1e-4f);
    // The mover's translation must not leak into the velocity, and the body meets nothing that
    // could slow it.
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
    EXPECT_EQ(o->position().z, 0.0f);
}

// Both centres lie on the x axis, so the push runs through them and gives no reason to turn. They
// start 2 apart and close at 2 units per second, which brings them into contact after half a
// second.
TEST_F(PhysicsTest, PushedCirclesSeparateWithoutTurningOrSliding) {
    Object* a = ball("a", {-1, 0}, 0.5f);
    Object* b = ball("b", {1, 0}, 0.5f);
    auto* pushA = a->addComponent<FixedMover>();
    auto* pushB = b->addComponent<FixedMover>();
    pushA->speed = {1, 0};
    pushB->speed = {-1, 0};
    // Checked after each frame rather than at the end, because two circles that swapped sides
    // could still show a plausible final distance.
    for (int i = 0; i < 90; ++i) {
        engine->frame();
        // Pushed into each other, they give way only a little and never pass through.
        ASSERT_LT(a->position().x, b->position().x) << "frame " << i;
        // Touching is 1.0, so this allows an overlap of up to a fifth of that while the movers
        // keep pushing.
        ASSERT_GT(gap(a, b), 0.8f) << "frame " << i;
    }
    // With the movers at rest the remaining overlap has to be worked out by the contact alone.
    pushA->speed = pushB->speed = {0, 0};
    engine->runSeconds(1.0);

    // The pair must end near 1.0: below 0.98 they are still sunk in, and above 1.05 the separation
    // has thrown them apart.
    EXPECT_GT(gap(a, b), 0.98f);
    EXPECT_LT(gap(a, b), 1.05f);
    for (Object* o : {a, b}) {
        auto* rb = o->getComponent<eg::Rigidbody2D>();
        // Exact zeros for both rotations, since a tiny turn per contact would add up over a long
        // game.
        EXPECT_EQ(rb->bodyRotation(), 0.0f) << o->name();
        EXPECT_EQ(o->localEuler(), eg::Vec3{}) << o->name();
        EXPECT_LT(rb->velocity().length(), 1e-3f) << o->name() << " keeps sliding";
    }
}

// Bodies as small as a soldier (a tenth of a unit across their radius) must settle as closely as
// large ones: the world's contact tolerances may not eat a visible share of them.
class SmallCircles : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Lengths and speeds scale with r, so the three sizes play the same scene. They start 6r apart and
// close at 8r per second, touch after about half a second, and are then pressed together for the
// rest of the two seconds.
TEST_P(SmallCircles, PushedTogetherSettleNearlyTouching) {
    const float r = GetParam();
    Object* a = ball("a", {-3 * r, 0.3f}, r);
    Object* b = ball("b", {3 * r, 0.3f}, r);
    // Strong damping drains whatever velocity the contact hands the bodies, so the final gap shows
    // where they settled and not where they drifted.
    for (Object* o : {a, b}) o->getComponent<eg::Rigidbody2D>()->setLinearDamping(20);
    a->addComponent<FixedMover>()->speed = {r * 4, 0};
    b->addComponent<FixedMover>()->speed = {-r * 4, 0};
    engine->runSeconds(2.0);
    a->getComponent<FixedMover>()->speed = b->getComponent<FixedMover>()->speed = {0, 0};
    engine->runSeconds(1.0);

    // The band is 1% of the touching distance on either side: for r 0.05 the gap must lie between
    // 0.099 and 0.101. An absolute tolerance that suits large bodies would hide a visible overlap
    // here.
    EXPECT_GT(gap(a, b), 2 * r * 0.99f) << "sunk into each other";
    EXPECT_LT(gap(a, b), 2 * r * 1.01f) << "stopped short of touching";
}
INSTANTIATE_TEST_SUITE_P(Physics, SmallCircles, ::testing::Values(0.05f, 0.1f, 0.5f));

TEST_F(PhysicsTest, UntouchedBodiesStayExactlyWherePlaced) {
    // Positions no binary fraction holds, so a rounding on the way into the world and back shows.
    const Vec2 places[] = {{0.1f, 0.7f}, {-3.3f, 12.9f}, {1e-3f, -0.3f}};
    std::vector<Object*> balls;
    for (Vec2 at : places) balls.push_back(ball("still", at, 0.1f));
    engine->runSeconds(1.0);
    for (size_t i = 0; i < balls.size(); ++i) {
        // Exact comparison is the point of the test: a tolerance would accept a body whose
        // position is rewritten slightly off on every step.
        EXPECT_EQ(balls[i]->position().x, places[i].x);
        EXPECT_EQ(balls[i]->position().y, places[i].y);
    }
}

// One setting of the rotation lock and whether the hit is then expected to turn the body.
struct SpinCase {
    const char* name;
    bool freeze;
    bool turns;
};

class GlancingHit : public PhysicsTest, public ::testing::WithParamInterface<SpinCase> {};

// The centres are 0.8 apart in height, less than the radii's sum of 1, so the circles do meet, but
// off centre. Contact comes when they are 0.6 apart in x, after about 0.23 s at a closing speed of
// 6.
TEST_P(GlancingHit, TurnsOnlyWithoutFrozenRotation) {
    Object* a = ball("a", {-1, 0.4f}, 0.5f);
    Object* b = ball("b", {1, -0.4f}, 0.5f);
    for (Object* o : {a, b}) o->getComponent<eg::Rigidbody2D>()->setFreezeRotation(GetParam().freeze);
    a->getComponent<eg::Rigidbody2D>()->setVelocity({3, 0});
    b->getComponent<eg::Rigidbody2D>()->setVelocity({-3, 0});
    engine->runSeconds(1.0);
    // The sign depends on which side is struck, and the test cares only about whether the body
    // turned.
    const float turn = std::fabs(a->getComponent<eg::Rigidbody2D>()->bodyRotation());
    if (GetParam().turns) {
        EXPECT_GT(turn, 1.0f);
    } else {
        EXPECT_EQ(turn, 0.0f);
    }
    EXPECT_EQ(a->localEuler(), eg::Vec3{});  // the object's rotation is never written back
}

INSTANTIATE_TEST_SUITE_P(Physics, GlancingHit,
                         ::testing::Values(SpinCase{"frozen", true, false}, SpinCase{"free", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change made to a wall that is already in the world, and whether a ball gets through
// afterwards.
struct SwitchCase {
    const char* name;
    std::function<void(Object* wall, eg::Scene&, eg::Engine&)> act;
    bool passes;
};

class WallSwitch : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

// Left alone, the ball would go from -3 to about 3 in two seconds. A working wall has its face at
// -0.5 and stops a radius of 0.25 near -0.75, so the two limits leave a wide space between the
// outcomes.
TEST_P(WallSwitch, BallPassesOnlyWhenTheWallIsOff) {
    Object* w = wall({0, 0}, {0.5f, 2});
    Object* b = ball("ball", {-3, 0}, 0.25f);
    // One frame first, so that the action changes a wall the world has already taken in rather
    // than one still being set up.
    engine->frame();
    GetParam().act(w, scene(), *engine);
    b->getComponent<eg::Rigidbody2D>()->setVelocity({3, 0});
    engine->runSeconds(2.0);
    if (GetParam().passes) {
        EXPECT_GT(b->position().x, 1.0f);
    } else {
        EXPECT_LT(b->position().x, -0.7f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, WallSwitch,
    ::testing::Values(SwitchCase{"on", [](Object*, eg::Scene&, eg::Engine&) {}, false},
                      SwitchCase{"switchedOff",
                                 [](Object* w, eg::Scene&, eg::Engine&) {
                                     w->getComponent<eg::PolygonCollider2D>()->setEnabled(false);
                                 },
                                 true},
                      SwitchCase{"switchedOffAndOnAgain",
                                 [](Object* w, eg::Scene&, eg::Engine& e) {
                                     auto* c = w->getComponent<eg::PolygonCollider2D>();
                                     c->setEnabled(false);
                                     // The frame between lets the world run without the shape, so
                                     // switching on again has to bring it back and not merely
                                     // cancel a pending change.
                                     e.frame();
                                     c->setEnabled(true);
                                 },
                                 false},
                      SwitchCase{"objectDeactivated",
                                 [](Object* w, eg::Scene&, eg::Engine&) { w->setActive(false); }, true},
                      SwitchCase{"objectDeactivatedAndBack",
                                 [](Object* w, eg::Scene&, eg::Engine& e) {
                                     w->setActive(false);
                                     // As with the collider switch, a frame passes while the
                                     // object is inactive, so its return is a real one.
                                     e.frame();
                                     w->setActive(true);
                                 },
                                 false},
                      SwitchCase{"objectDestroyed",
                                 [](Object* w, eg::Scene& s, eg::Engine& e) {
                                     s.destroy(w);
                                     // Destruction is carried out at the end of a frame, so this
                                     // frame must pass before the ball is launched at the empty
                                     // place.
                                     e.frame();
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// Chooses whether the post is moved directly or carried along by its parent, where its own local
// position stays the same.
struct FollowCase {
    const char* name;
    bool moveParent;
};

class StaticFollow : public PhysicsTest, public ::testing::WithParamInterface<FollowCase> {};

// No rigid body is involved, so nothing but the object's transform can tell the world that the
// collider has moved.
TEST_P(StaticFollow, StaticColliderIsWhereItsObjectIs) {
    Object* holder = scene().createObject("holder");
    Object* post = scene().createObject("post", holder);
    post->addComponent<eg::CircleCollider2D>()->setRadius(0.5f);
    // Puts the collider into the world at the origin, which makes the later move a change of an
    // existing shape.
    engine->frame();
    // Precondition for the whole test: with a body attached, the move would take the route of
    // bodies and prove nothing about static colliders.
    ASSERT_EQ(post->getComponent<eg::CircleCollider2D>()->attachedRigidbody(), nullptr);
    (GetParam().moveParent ? holder : post)->setPosition({5, 0, 0});
    // Each ball is placed 0.3 from one of the post's two places, deep inside the touching distance
    // of 1. The one at the new place must be pushed out, and the one at the old place must find
    // nothing there.
    Object* atNew = ball("atNew", {5.3f, 0}, 0.5f);
    Object* atOld = ball("atOld", {0.3f, 0}, 0.5f);
    engine->runSeconds(1.0);

    EXPECT_GT(gap(atNew, post), 0.98f);
    // Any shape left behind at the origin would have pushed this ball away from 0.3.
    EXPECT_NEAR(atOld->position().x, 0.3f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Physics, StaticFollow,
                         ::testing::Values(FollowCase{"movedItself", false},
                                           FollowCase{"movedWithParent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shape kind, moment of scaling and owner of the scale are varied separately, since each can take
// another route to the collider's size.
struct ScaleCase {
    const char* name;
    bool polygon;
    bool scaleAfterWaking;
    bool scaleParent = false;  // the scale is the post's parent's, not its own
};

class ScaledShape : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// The ball starts at 0.9, between the two possible reaches: an unscaled post touches it out to
// 0.75 and a scaled one out to 1.25. If the scale were ignored, the ball would stay at 0.9 and
// fail the lower limit.
TEST_P(ScaledShape, ObjectScaleScalesTheCollider) {
    // A post of half-size 0.5, scaled by 2, must keep a ball of radius 0.25 out to 1.25.
    Object* post = scene().createObject("post");
    // The object that receives the scale; the post itself unless the case puts a parent above it.
    Object* scaled = post;
    if (GetParam().scaleParent) {
        scaled = scene().createObject("stand");
        post->setParent(scaled);
    }
    if (!GetParam().scaleAfterWaking) scaled->setLocalScale({2, 2, 1});
    if (GetParam().polygon)
        post->addComponent<eg::PolygonCollider2D>()->setPoints(
            {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
    else
        post->addComponent<eg::CircleCollider2D>()->setRadius(0.5f);
    // Splits the two moments: a scale set before this is there when the shape is made, one set
    // after it must rebuild a shape already in use.
    engine->frame();
    if (GetParam().scaleAfterWaking) scaled->setLocalScale({2, 2, 1});
    Object* b = ball("ball", {0.9f, 0}, 0.25f);
    engine->runSeconds(1.0);
    // Close around 1.25, that is 0.5 times 2 plus the ball's 0.25; the upper limit catches a scale
    // applied twice.
    EXPECT_GT(b->position().x, 1.23f);
    EXPECT_LT(b->position().x, 1.3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ScaledShape,
                         ::testing::Values(ScaleCase{"circle", false, false},
                                           ScaleCase{"polygon", true, false},
                                           ScaleCase{"circleScaledLater", false, true},
                                           ScaleCase{"polygonScaledLater", true, true},
                                           ScaleCase{"circleInScaledParent", false, false, true},
                                           ScaleCase{"polygonInParentScaledLater", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A change to the body or its collider that could trigger a new mass calculation.
struct MassCase {
    const char* name;
    std::function<void(eg::Rigidbody2D&, eg::CircleCollider2D&)> act;
};

class SetMass : public PhysicsTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(SetMass, StaysWhatWasSetWhateverTheColliders) {
    // Box2D recomputes a body's mass from its shapes on every shape change; a set mass must survive that.
    Object* o = scene().createObject("unit");
    auto* rb = o->addComponent<eg::Rigidbody2D>();
    // Set while the body still has no collider, so the mass must also survive the arrival of the
    // first shape.
    rb->setMass(10);
    auto* c = o->addComponent<eg::CircleCollider2D>();
    c->setRadius(0.1f);
    GetParam().act(*rb, *c);
    // Values from the shapes would stand out clearly: at density 1 a circle of radius 0.1 weighs
    // about 0.03 and one of radius 3 about 28.
    EXPECT_FLOAT_EQ(rb->bodyMass(), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SetMass,
    ::testing::Values(
        MassCase{"asAdded", [](eg::Rigidbody2D&, eg::CircleCollider2D&) {}},
        MassCase{"colliderResized", [](eg::Rigidbody2D&, eg::CircleCollider2D& c) { c.setRadius(3); }},
        MassCase{"colliderSwitchedOffAndOn",
                 [](eg::Rigidbody2D&, eg::CircleCollider2D& c) {
                     c.setEnabled(false);
                     c.setEnabled(true);
                 }},
        MassCase{"rotationUnfrozen",
                 [](eg::Rigidbody2D& rb, eg::CircleCollider2D&) { rb.setFreezeRotation(false); }},
        MassCase{"kinematicAndBack",
                 [](eg::Rigidbody2D& rb, eg::CircleCollider2D&) {
                     // Box2D gives a kinematic body no mass, so going back to dynamic has to
                     // restore the 10 that was set.
                     rb.setBodyType(BodyType::Kinematic);
                     rb.setBodyType(BodyType::Dynamic);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The circles start 0.6 apart and need 1.0, so contact must push out 0.4. Shared by inverse mass,
// the light one takes about 0.385 and the heavy one about 0.015.
TEST_F(PhysicsTest, HeavierBodyPushesTheLighterOneFurther) {
    Object* heavy = ball("heavy", {-0.3f, 0}, 0.5f);
    Object* light = ball("light", {0.3f, 0}, 0.5f);
    heavy->getComponent<eg::Rigidbody2D>()->setMass(25);
    light->getComponent<eg::Rigidbody2D>()->setMass(1);
    engine->runSeconds(1.0);
    EXPECT_GT(gap(heavy, light), 0.98f);
    // The right side is five times the heavy body's way to the left. The ideal ratio is 25, so
    // this leaves room for the solver while still failing on equal shares.
    EXPECT_GT(light->position().x - 0.3f, 5 * (-0.3f - heavy->position().x));
}

TEST_F(PhysicsTest, DeactivatedBodyHoldsStillAndKeepsItsVelocity) {
    Object* o = ball("runner", {0, 0}, 0.2f);
    o->getComponent<eg::Rigidbody2D>()->setVelocity({1, 0});
    // One frame of movement first, so the body is deactivated in flight and not before it ever
    // moved.
    engine->frame();
    o->setActive(false);
    engine->runSeconds(0.5);
    const float held = o->position().x;
    // Had it kept moving during the half second while inactive, it would be near 0.5.
    EXPECT_LT(held, 0.05f);
    o->setActive(true);
    engine->runSeconds(0.5);
    // The velocity is not set again after reactivation. Half a second at 1 unit per second gives
    // about 0.5, and 0.4 leaves slack for the step count.
    EXPECT_GT(o->position().x, held + 0.4f);
}

// --- the velocity solve, run only while something moves by its velocity ---

struct SolveCase {
    const char* name;
    std::function<void(Object* a, Object* b)> act;
    bool solves;
};

class VelocitySolve : public PhysicsTest, public ::testing::WithParamInterface<SolveCase> {};

// Radii of 0.1 at 0.18 between centres overlap by 0.02 from the start, so contacts exist in each
// case and cannot by themselves explain a solve.
TEST_P(VelocitySolve, RunsExactlyWhileABodyMovesByItsVelocity) {
    // Two touching bodies walked into each other by their objects, as the battle's soldiers are.
    Object* a = ball("a", {-0.09f, 0}, 0.1f);
    Object* b = ball("b", {0.09f, 0}, 0.1f);
    a->addComponent<FixedMover>()->speed = {0.35f, 0};
    b->addComponent<FixedMover>()->speed = {-0.35f, 0};
    engine->runSeconds(0.1);
    GetParam().act(a, b);
    // The flag is read after a second short run, so it tells of steps taken with the change in
    // force and not of those before it.
    engine->runSeconds(0.1);
    EXPECT_EQ(eg::PhysicsWorld::of(*engine).solvedVelocities(), GetParam().solves);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, VelocitySolve,
    ::testing::Values(SolveCase{"movedOnlyByObjects", [](Object*, Object*) {}, false},
                      SolveCase{"oneGivenAVelocity",
                                [](Object* a, Object*) {
                                    a->getComponent<eg::Rigidbody2D>()->setVelocity({0, 0.1f});
                                },
                                true},
                      SolveCase{"kinematicWithAVelocity",
                                [](Object* a, Object*) {
                                    auto* rb = a->getComponent<eg::Rigidbody2D>();
                                    // The type is changed before the velocity is given, so the
                                    // velocity belongs to the kinematic body.
                                    rb->setBodyType(BodyType::Kinematic);
                                    rb->setVelocity({0.2f, 0});
                                },
                                true},
                      SolveCase{"switchedOffWithItsVelocity",
                                [](Object* a, Object*) {
                                    a->getComponent<eg::Rigidbody2D>()->setVelocity({0.2f, 0});
                                    // The velocity stays on the body, but while inactive it does
                                    // not move by it, and so it must not keep the solve running.
                                    a->setActive(false);
                                },
                                false},
                      SolveCase{"staticGivenAVelocity",
                                [](Object* a, Object*) {
                                    auto* rb = a->getComponent<eg::Rigidbody2D>();
                                    // A static body does not move by a velocity, so giving it one
                                    // must not start the solve.
                                    rb->setBodyType(BodyType::Static);
                                    rb->setVelocity({0.2f, 0});
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodiesStoppedInContactStayStopped) {
    // A ball driven by its velocity into a wall presses on it for a while: its contact holds an
    // impulse. Once stopped, no step may give it speed out of that old impulse.
    wall({0, 0}, {0.5f, 2});
    Object* o = ball("ball", {-1, 0}, 0.25f);
    auto* rb = o->getComponent<eg::Rigidbody2D>();
    for (int i = 0; i < 60; ++i) {
        // Set anew each frame because the wall takes the speed away; without this the ball would
        // stop pressing after the first contact.
        rb->setVelocity({3, 0});
        engine->frame();
    }
    // The wall's face at -0.5 and the radius of 0.25 put the resting centre near -0.75.
    ASSERT_LT(o->position().x, -0.7f) << "the wall did not hold the ball";
    // Confirms that the solve really ran while the ball pressed, otherwise there would be no old
    // impulse to test against.
    ASSERT_TRUE(eg::PhysicsWorld::of(*engine).solvedVelocities());
    rb->setVelocity({0, 0});
    const Vec2 at = o->position().xy();
    engine->runSeconds(0.5);
    // Together with the check before the stop, this shows that the flag falls back once nothing
    // moves by its velocity.
    EXPECT_FALSE(eg::PhysicsWorld::of(*engine).solvedVelocities());
    EXPECT_EQ(rb->velocity(), Vec2{});
    // A remaining overlap may still be pushed out along x, hence the small tolerance. The wall's
    // face is vertical, so y has no cause to change and is compared exactly.
    EXPECT_NEAR(o->position().x, at.x, 0.01f);
    EXPECT_EQ(o->position().y, at.y);
}

TEST_F(PhysicsTest, ColliderOutlivingItsRigidBodyBecomesStatic) {
    Object* post = ball("post", {0, 0}, 0.5f);
    engine->frame();
    // Only the component is destroyed; the object and its circle live on. The frame after it
    // carries the destruction out.
    scene().destroy(post->getComponent<eg::Rigidbody2D>());
    engine->frame();
    auto* c = post->getComponent<eg::CircleCollider2D>();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    EXPECT_TRUE(c->hasShapes());
    // The centres are 0.6 apart and touch at 0.75, so the ball must be pushed out by about 0.15. A
    // post that was still dynamic would give way too and fail the check on its own position.
    Object* b = ball("ball", {0.6f, 0}, 0.25f);
    engine->runSeconds(1.0);
    EXPECT_NEAR(post->position().x, 0.0f, 1e-6f);
    EXPECT_GT(b->position().x, 0.73f);
}

TEST_F(PhysicsTest, TemplateFieldsReachTheBodyAndItsColliders) {
    // The colliders come first, so they wake before the body and must move onto it when it wakes.
    const nlohmann::json node = {{"name", "unit"},
                                 {"position", {1, 2, 0}},
                                 {"components",
                                  {{{"type", "CircleCollider2D"}, {"radius", 0.1}, {"offset", {0.05, 0}}},
                                   {{"type", "PolygonCollider2D"}, {"points", {{0, 0}, {0.2, 0}, {0, 0.2}}}},
                                   {{"type", "Rigidbody2D"},
                                    {"bodyType", 1},
                                    {"mass", 10},
                                    {"freezeRotation", true},
                                    {"velocity", {1, 0}}}}}};
    // In the braces above, nlohmann makes an object of a list whose elements are all pairs
    // starting with a string, and an array of other lists. That is why the components come out as
    // an array of objects.
    Object* o = eg::instantiateNode(node, nullptr, "test");
    ASSERT_NE(o, nullptr);
    auto* rb = o->getComponent<eg::Rigidbody2D>();
    auto* circle = o->getComponent<eg::CircleCollider2D>();
    auto* poly = o->getComponent<eg::PolygonCollider2D>();
    // Stops here on a missing component, since the checks below dereference all three pointers.
    ASSERT_TRUE(rb && circle && poly);
    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->mass(), 10.0f);
    EXPECT_FLOAT_EQ(circle->radius(), 0.1f);
    EXPECT_EQ(circle->offset(), (Vec2{0.05f, 0}));
    ASSERT_EQ(poly->points().size(), 3u);
    // Both colliders must name this very body, although it stands after them in the template.
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    EXPECT_EQ(poly->attachedRigidbody(), rb);
    EXPECT_TRUE(circle->hasShapes() && poly->hasShapes());
    engine->runSeconds(1.0);
    EXPECT_NEAR(o->position().x, 2.0f, 0.05f);  // kinematic: moves by its velocity alone
}

// --- outlines ---

std::shared_ptr<eg::Sprite> spriteFrom(int w, int h, const std::function<bool(int x, int y)>& solid) {
    // Starts fully transparent and paints opaque white where solid() says so. Row 0 is the top of
    // the image, so a small y in a test's predicate means high up in the world.
    auto tex = std::make_shared<eg::Texture>();
    tex->width = w;
    tex->height = h;
    // The cast comes first so that the product is computed in size_t and not in int.
    tex->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (solid(x, y)) {
                // Four bytes per pixel, row by row: pixel (5, 5) of a 20 wide image starts at byte
                // (5 * 20 + 5) * 4 = 420.
                uint8_t* px = &tex->rgba[(static_cast<size_t>(y) * w + x) * 4];
                px[0] = px[1] = px[2] = px[3] = 255;
            }
    auto s = std::make_shared<eg::Sprite>();
    s->texture = tex;
    // The sprite covers the whole texture; tests that need a part of it or another pivot change a
    // copy.
    s->w = w;
    s->h = h;
    return s;
}

// A 100 x 100 pixel sprite (one world unit) holding a disc of radius `r` pixels at its centre.
std::shared_ptr<eg::Sprite> discSprite(float r, float hole = 0) {
    return spriteFrom(100, 100, [=](int x, int y) {
        // Measured from the pixel's centre, hence the half, to the middle of the image, so the
        // disc is symmetric about 50.
        const float d = std::hypot(x + 0.5f - 50, y + 0.5f - 50);
        return d <= r && d >= hole;
    });
}

// Takes each path's area without its sign, so winding does not matter. Overlaps are counted twice,
// which lets a test notice pieces that cover the same ground.
float totalArea(const std::vector<eg::Path2D>& paths) {
    float a = 0;
    for (const auto& p : paths) a += std::fabs(eg::signedArea(p));
    return a;
}

TEST_F(PhysicsTest, OutlineOfACircleSpriteHugsTheCircle) {
    Object* o = scene().createObject("blob");
    auto* poly = o->addComponent<eg::PolygonCollider2D>();
    // A radius of 40 pixels is 0.4 world units at 100 pixels per unit.
    ASSERT_TRUE(poly->generateFromSprite(*discSprite(40)));
    ASSERT_EQ(poly->pathCount(), 1);
    const auto& path = poly->getPath(0);
    // Enough corners to look round, yet few enough to show that the pixel staircase was
    // simplified.
    EXPECT_GE(path.size(), 12u);
    EXPECT_LE(path.size(), 200u);
    // The pivot is the disc's centre, so a point's length is its distance from it. The limit is
    // one pixel beyond the radius.
    for (Vec2 p : path) EXPECT_LE(p.length(), 0.41f) << p.x << ", " << p.y;
    const float expected = kPi * 0.4f * 0.4f;
    EXPECT_NEAR(std::fabs(eg::signedArea(path)), expected, 0.15f * expected);
    EXPECT_GT(eg::signedArea(path), 0.0f);  // counter-clockwise

    // The convex polygons the world holds cover the same area: their mass at density 1.
    auto* rb = o->addComponent<eg::Rigidbody2D>();
    // The mass now follows from the shapes, which gives a way to measure the area the world holds:
    // about 0.503 here, give or take 15%.
    rb->setUseAutoMass(true);
    EXPECT_NEAR(rb->bodyMass(), expected, 0.15f * expected);
}

struct OutlineCase {
    const char* name;
    // A function rather than a finished sprite, so the pixels are made when the case runs and not
    // while the table is built.
    std::function<std::shared_ptr<eg::Sprite>()> sprite;
    size_t paths;
    float area;  // in world units; 0 = not checked
};

class TracedOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(TracedOutline, FindsTheSolidOutlines) {
    // The expected areas come from pixels divided by 100: the ring counts its full outer disc, the
    // two blocks 2 * 0.3 * 0.6 = 0.36, and the 20 pixel square 0.2 * 0.2 = 0.04.
    const auto paths = eg::traceSpriteOutline(*GetParam().sprite(), 0.5f, 1.0f);
    ASSERT_EQ(paths.size(), GetParam().paths);
    if (GetParam().area > 0) {
        EXPECT_NEAR(totalArea(paths), GetParam().area, 0.1f * GetParam().area);
    }
    // Each outline must run counter-clockwise, whatever the shape it was traced from.
    for (const auto& p : paths) EXPECT_GT(eg::signedArea(p), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TracedOutline,
    ::testing::Values(
        OutlineCase{"disc", [] { return discSprite(30); }, 1, kPi * 0.09f},
        // A hole does not make the collider hollow.
        OutlineCase{"ring", [] { return discSprite(40, 20); }, 1, kPi * 0.16f},
        OutlineCase{"twoBlocks",
                    [] {
                        // Columns 0 to 29 and 70 to 99 over rows 20 to 79: two blocks that touch
                        // the left and right image edges, so their outlines must close along the
                        // border.
                        return spriteFrom(
                            100, 100, [](int x, int y) { return y >= 20 && y < 80 && (x < 30 || x >= 70); });
                    },
                    2, 2 * 0.3f * 0.6f},
        OutlineCase{"fullSquare", [] { return spriteFrom(20, 20, [](int, int) { return true; }); }, 1, 0.04f},
        OutlineCase{"empty", [] { return spriteFrom(20, 20, [](int, int) { return false; }); }, 0, 0},
        OutlineCase{"lonePixel",
                    [] { return spriteFrom(20, 20, [](int x, int y) { return x == 5 && y == 5; }); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteOutlineTest, FollowsThePivotAndTheSpriteRectangleOfItsTexture) {
    // A sprite cut from the right half of a texture, pivot at its lower left: at 100 pixels per unit
    // the outline of its solid top-left quarter lies in x 0..0.1, y 0.1..0.2.
    auto sheet = spriteFrom(40, 20, [](int x, int y) { return x >= 20 && x < 30 && y < 10; });
    // A copy that shares the sheet's texture, so changing the rectangle leaves the pixels as they
    // are.
    eg::Sprite s = *sheet;
    // Solid texture columns 20 to 29 become sprite columns 0 to 9, and rows 0 to 9 of 20 lie 10 to
    // 20 pixels above the bottom. Forgetting the rectangle's offset would shift x by 0.2.
    s.x = 20;
    s.w = 20;
    s.pivot = {0, 0};
    const auto paths = eg::traceSpriteOutline(s, 0.5f, 0.1f);
    ASSERT_EQ(paths.size(), 1u);
    for (Vec2 p : paths[0]) {
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_LE(p.x, 0.1f + 1e-6f);
        EXPECT_GE(p.y, 0.1f - 1e-6f);
        EXPECT_LE(p.y, 0.2f + 1e-6f);
    }
}

TEST_F(PhysicsTest, PolygonColliderTakesItsSpritesOutlineWhenAdded) {
    Object* o = scene().createObject("rock");
    // The sprite must be in place before the collider is added, because the outline is taken at
    // that moment.
    o->addComponent<eg::SpriteRenderer>()->sprite = discSprite(40);
    auto* poly = o->addComponent<eg::PolygonCollider2D>();
    ASSERT_EQ(poly->pathCount(), 1);
    EXPECT_TRUE(poly->hasShapes());

    // A path written back replaces the shape: a small triangle near the origin no longer reaches 0.35.
    poly->setPath(0, {{-0.1f, -0.1f}, {0.1f, -0.1f}, {0, 0.1f}});
    EXPECT_EQ(poly->getPath(0).size(), 3u);
    // This ball spans x 0.30 to 0.40, inside the old disc's radius of 0.4 but clear of the
    // triangle, which ends at 0.1. If the old shape were still there it would be pushed.
    Object* b = ball("ball", {0.35f, 0}, 0.05f);
    engine->runSeconds(0.5);
    EXPECT_NEAR(b->position().x, 0.35f, 1e-6f);
}

struct PolygonsCase {
    const char* name;
    eg::Path2D path;
    float area;
    // A lower limit only, so the split is free to choose its cuts. Forty corners at 8 per piece
    // need at least five pieces, and each cut repeats two corners, so the table asks for six.
    size_t minPolygons;
};

class ConvexPolygons : public ::testing::TestWithParam<PolygonsCase> {};

// Corners counter-clockwise around the origin. A wobble makes even corners longer and odd ones
// shorter: with r 1 and 0.3 they alternate between 1.3 and 0.7, which gives a star with a dent at
// each odd corner.
eg::Path2D regular(int n, float r, float wobble = 0) {
    eg::Path2D p;
    for (int i = 0; i < n; ++i) {
        const float a = 2 * kPi * i / n, rr = r * (1 + ((i % 2) ? -wobble : wobble));
        p.push_back({rr * std::cos(a), rr * std::sin(a)});
    }
    return p;
}

TEST_P(ConvexPolygons, AreConvexSmallAndCoverThePath) {
    // The second argument is the corner limit per piece, checked again below.
    const auto shapes = eg::convexPolygons(GetParam().path, 8);
    ASSERT_GE(shapes.size(), GetParam().minPolygons);
    for (const auto& shape : shapes) {
        ASSERT_GE(shape.size(), 3u);
        EXPECT_LE(shape.size(), 8u);
        for (size_t i = 0, n = shape.size(); i < n; ++i) {
            const Vec2 a = shape[i], b = shape[(i + 1) % n], c = shape[(i + 2) % n];
            // Cross product of two edges in a row: positive for a left turn, zero for a straight
            // one. It thus demands convex and counter-clockwise pieces at once, and the modulo
            // carries the check across the end of the list.
            EXPECT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-6f) << "reflex corner";
        }
    }
    // The tolerance grows with the area but does not shrink below 0.001, so the straight line with
    // area 0 can still be compared.
    EXPECT_NEAR(totalArea(shapes), GetParam().area, 1e-3f * std::max(1.0f, GetParam().area));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ConvexPolygons,
    ::testing::Values(PolygonsCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
                      PolygonsCase{"clockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
                      PolygonsCase{"closedWithRepeatedStart", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
                      PolygonsCase{"lShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
                      PolygonsCase{"manySidedConvex", regular(40, 1), eg::signedArea(regular(40, 1)), 6},
                      PolygonsCase{"star", regular(24, 1, 0.3f), eg::signedArea(regular(24, 1, 0.3f)), 4},
                      // Crossing itself: held as its hull, the square 0..1.
                      PolygonsCase{"bowTie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1, 1},
                      PolygonsCase{"straightLine", {{0, 0}, {1, 0}, {2, 0}}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- determinism ---

std::vector<Vec2> crowdScenario(eg::Engine& engine) {
    std::vector<Object*> units;
    for (int i = 0; i < 12; ++i) {
        Object* o = engine.scene().createObject("u" + std::to_string(i));
        // Four columns 0.15 apart and three rows 0.13 apart; unit 5 stands at (-1.85, -0.37). With
        // a radius of 0.1 neighbours overlap from the start, so contacts are at work from the
        // first steps.
        o->setPosition({-2.0f + (i % 4) * 0.15f, -0.5f + (i / 4) * 0.13f, 0});
        auto* rb = o->addComponent<eg::Rigidbody2D>();
        // Unequal masses make the result depend on how each pair shares its push: even units weigh
        // 25 and odd ones 10.
        rb->setMass(i % 2 ? 10.0f : 25.0f);
        o->addComponent<eg::CircleCollider2D>()->setRadius(0.1f);
        // The y speed cycles through -0.1, 0 and 0.1, so the units cross each other's way instead
        // of marching in line.
        o->addComponent<FixedMover>()->speed = {0.35f, (i % 3 - 1) * 0.1f};
        units.push_back(o);
    }
    Object* w = engine.scene().createObject("wall");
    w->setPosition({0, 0, 0});
    // The outline has a dent at (0.3, -0.2), so it must be split into convex pieces, and that
    // split has to repeat exactly as well.
    w->addComponent<eg::PolygonCollider2D>()->setPoints(
        {{0, -1}, {0.3f, -0.2f}, {0.2f, 1}, {0.6f, 1.2f}, {0.8f, -1}});
    // Long enough to pass the wall if nothing were in the way: 8 s at 0.35 is 2.8, which takes
    // even the rearmost unit from -2 to 0.8.
    engine.runSeconds(8.0);
    std::vector<Vec2> out;
    for (Object* o : units) out.push_back(o->position().xy());
    return out;
}

TEST_F(PhysicsTest, SameScenarioGivesTheSamePositions) {
    const auto first = crowdScenario(*engine);
    // Ends the first engine before the second starts, so the runs share no live engine. The
    // fixture's engine pointer is invalid from here on.
    driver.reset();
    TempDir other;
    TestDriver again(DriverOptions::WithResources(other.path));
    const auto second = crowdScenario(again.engine());
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Bit for bit equality: in a crowd like this a tiny difference in one contact would soon
        // grow into different positions.
        EXPECT_EQ(first[i].x, second[i].x) << "unit " << i;
        EXPECT_EQ(first[i].y, second[i].y) << "unit " << i;
    }
    // The crowd really met the wall and each other, so contacts were involved.
    bool blocked = false;
    // Unhindered, the units would end at 0.8 or further, so one below 0.5 has been held up.
    for (Vec2 p : first) blocked = blocked || p.x < 0.5f;
    EXPECT_TRUE(blocked);
}

}  // namespace
