#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace eg {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

std::map<const Engine*, std::unique_ptr<PhysicsWorld>>& worlds() {
    static std::map<const Engine*, std::unique_ptr<PhysicsWorld>> all;
    return all;
}
}  // namespace

PhysicsWorld& PhysicsWorld::of(Engine& engine) {
    auto& all = worlds();
    auto it = all.find(&engine);
    if (it != all.end()) return *it->second;
    std::unique_ptr<PhysicsWorld> made(new PhysicsWorld(engine));
    PhysicsWorld& w = *made;
    all.emplace(&engine, std::move(made));
    engine.addHook(
        Phase::FixedStep, [&w] { w.step(); }, &w);
    engine.addHook(
        Phase::Shutdown, [&w] { w.shutdown(); }, &w);
    return w;
}

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    // Nothing may doze off: game code teleports bodies through their transforms, and a sleeping
    // body moved into another would stay inside it.
    world_->SetAllowSleeping(false);
    // No body of the game moves fast enough to pass through another within one step (walkers are
    // damped, shots are not bodies), and Box2D's time-of-impact pass costs a search over every
    // contact each step even when it finds nothing.
    world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::remove(Rigidbody2D* body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), body), bodies_.end());
}

void PhysicsWorld::remove(Collider2D* collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

void PhysicsWorld::step() {
    // Snapshots: nothing is added or removed during a step, but stay safe if a rebuild ever does.
    const auto colliders = colliders_;
    for (Collider2D* c : colliders) c->syncBeforeStep();
    const auto bodies = bodies_;
    bool still = true;
    for (Rigidbody2D* b : bodies) {
        b->writePose();
        still = still && !b->movesByVelocity();
    }
    // With every body at rest no contact is closing or sliding, so the velocity constraints are
    // met by zero impulses: that is the exact answer the solver's iterations would converge to,
    // and the walkers' moves (written as positions above) are still pushed apart by the position
    // pass. Warm starting is off too, so an impulse left from an earlier moving step cannot give
    // a resting body speed. In a crowd moved only by its objects, as the battle's soldiers are,
    // this leaves out most of the solver's work.
    solvedVelocities_ = !still;
    world_->SetWarmStarting(solvedVelocities_);
    world_->Step(engine_.fixedDeltaTime, solvedVelocities_ ? kVelocityIterations : 0, kPositionIterations);
    ++steps_;
    for (Rigidbody2D* b : bodies) b->readPose();
}

void PhysicsWorld::shutdown() {
    for (Collider2D* c : colliders_) c->detachFromWorld();
    for (Rigidbody2D* b : bodies_) b->detachFromWorld();
    colliders_.clear();
    bodies_.clear();
    // The hooks stay: the engine drops them right after its shutdown hooks, and removing them
    // now would shift the list the engine is walking.
    worlds().erase(&engine_);  // destroys this; nothing below may touch members
}

}  // namespace eg
