// A 2D rigid body: makes its object's colliders move and collide as one body of the physics world.
//
// Contract:
// - The body is made when the component wakes, at its object's world position, and destroyed with
//   the component or its object. While the component is disabled or its object inactive the body is
//   switched off (it neither moves nor collides) and keeps its velocity for when it comes back.
// - Colliders on the same object are part of this body; colliders elsewhere are not.
// - Game code moves a body by moving its object (typically in onFixedUpdate) or by its velocity. The
//   world takes the object's position at each fixed step and puts the body's position back into the
//   object after the step; rotation is never written back (see PhysicsWorld).
// - Settings can be changed at any time, before or after waking; they take effect at once.
// - Mass: with useAutoMass off (the default) the body weighs `mass` whatever its colliders; with it
//   on, the colliders' area times their density.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class b2Body;

namespace eg {

class PhysicsWorld;

/// How the world moves a body: dynamic bodies are pushed by contacts, kinematic ones move only by
/// their velocity (and their object), static ones only with their object.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
  public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    BodyType bodyType() const { return bodyType_; }
    void setBodyType(BodyType type);
    /// World units per second. Contacts change it for dynamic bodies; static bodies have none.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float mass() const { return mass_; }
    /// Sets the mass used while useAutoMass is off; values below 0.0001 count as 0.0001.
    void setMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool on);
    /// A frozen body never turns, whatever hits it. On by default.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    /// Slows the body down by this factor per second (0: keeps its speed).
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);

    /// The body's mass as the world uses it (0 for kinematic and static bodies, or before waking).
    float bodyMass() const;
    /// The body's own turn in degrees: with rotation frozen it stays where it started.
    float bodyRotation() const;

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    // What each step reads first, next to the component's own fields.
    b2Body* body_ = nullptr;
    Vec2 lastPose_{};  // the object's position when the world last wrote or read it
    BodyType bodyType_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float mass_ = 1;
    bool useAutoMass_ = false;
    bool freezeRotation_ = true;
    float linearDamping_ = 0;
    PhysicsWorld* world_ = nullptr;

    void applyMass();
    // Destroys the body; with rehome its surviving colliders become static ones.
    void release(bool rehome);
    void detachFromWorld();  // the world is going away: forget it without touching Box2D
    void writePose();
    // A body there, switched on and not static: the steps may move it.
    bool movesInSteps() const;
    // Whether the body takes part in the next step with a speed of its own (linear or turning).
    bool movesByVelocity() const;
    void readPose();
};

}  // namespace eg
