// The physics world of one engine: zero gravity, stepped once per fixed step, deterministic.
//
// Created on first use by a rigid body or collider and destroyed with its engine. Each fixed step
// (the FixedStep phase, after every component's onFixedUpdate) it:
//   1. rebuilds the shapes of colliders whose object turned or changed scale, and moves static
//      colliders (those without a Rigidbody2D) to where their object now is;
//   2. writes the position of every body whose object was moved since the last step into the body;
//   3. steps the world by Engine::fixedDeltaTime with fixed iteration counts (8 velocity, 3 position);
//      when no body moves by its velocity the velocity iterations are left out, as their answer is
//      known (no impulse), and only the position iterations run;
//   4. reads the position of every dynamic and kinematic body back into its object (rotation is
//      never read back: bodies keep their object's rotation).
// Bodies and colliders are walked in the order they were created, so the same scene steps the
// same way every run. Inside Box2D one game unit is several metres (WorldScale.h); everything the
// components give and report stays in game units. Bodies never sleep, so a body moved into another always
// gets pushed out. Game code does not use this class; it goes through Rigidbody2D and the colliders.
#pragma once

#include <memory>
#include <vector>

class b2World;

namespace eg {

class Engine;
class Rigidbody2D;
class Collider2D;

class PhysicsWorld {
  public:
    /// The world of this engine, created on first use (its hooks are added then).
    static PhysicsWorld& of(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;

    b2World& world() { return *world_; }
    /// Runs one step as the header describes; the engine's FixedStep hook calls it.
    void step();

    // Membership, kept by the components themselves.
    void add(Rigidbody2D* body) { bodies_.push_back(body); }
    void add(Collider2D* collider) { colliders_.push_back(collider); }
    void remove(Rigidbody2D* body);
    void remove(Collider2D* collider);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    /// Whether the last step ran the velocity iterations (some body was moving by its velocity).
    bool solvedVelocities() const { return solvedVelocities_; }
    /// How many steps the world has taken.
    unsigned long long steps() const { return steps_; }

  private:
    explicit PhysicsWorld(Engine& engine);
    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    bool solvedVelocities_ = false;
    unsigned long long steps_ = 0;

    void shutdown();  // the engine goes away: detach every component, drop the world
};

}  // namespace eg
