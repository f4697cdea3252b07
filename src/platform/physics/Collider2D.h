// The base of 2D colliders: shapes that make their object solid in the physics world.
//
// Contract:
// - A collider on an object with a Rigidbody2D is part of that body. Without one it is a static
//   collider: it never moves by itself and follows its object's position at every fixed step.
// - The collider collides while it is enabled and its object active; switching either off takes its
//   shapes out of the world at once, switching back on puts them back.
// - Shapes follow the object's world rotation and scale (a mirrored or half-size object has a
//   mirrored or half-size collider); they are rebuilt at the next fixed step after either changes.
// - Changing the shape (offset, size, points) rebuilds it at once.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;

namespace eg {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    /// Where the shape sits in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    /// Mass per unit of area, used when the body's useAutoMass is on. 1 by default.
    float density() const { return density_; }
    void setDensity(float density);
    /// The body this collider moves with, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the collider's shapes are in the world now (enabled, active and not empty).
    bool hasShapes() const { return !fixtures_.empty(); }

    void onWake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    Collider2D() = default;

    /// The object's world rotation and scale, as the images of its local x and y axes.
    struct Frame {
        Vec2 x{1, 0}, y{0, 1};
        bool operator==(const Frame&) const = default;
        Vec2 apply(Vec2 local) const { return x * local.x + y * local.y; }
    };
    /// Adds this collider's shapes to the body, placed by the frame (relative to the body's origin).
    virtual void buildShapes(b2Body& body, const Frame& frame) = 0;
    void addCircle(b2Body& body, Vec2 center, float radius);
    /// A convex polygon of 3 to b2_maxPolygonVertices corners; degenerate ones are skipped.
    void addConvexPolygon(b2Body& body, const std::vector<Vec2>& corners);
    /// Rebuilds the shapes now if the collider is live.
    void rebuild();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    /// What a frame is made of: the object's own turn and scale, and where its parent's world matrix
    /// takes the x, y and z axes in the plane.
    struct FrameInputs {
        Vec3 euler, scale;
        bool hasParent = false;
        Vec2 parentX, parentY, parentZ;
        bool operator==(const FrameInputs&) const = default;
    };
    // What each step reads first, next to the component's own fields.
    b2Body* body_ = nullptr;     // the body the shapes are on (a rigid body's or ownBody_)
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigid body
    FrameInputs frameInputs_;    // what frame_ was last found from, while frameKnown_
    bool frameKnown_ = false;
    bool live_ = false;  // between onEnable and onDisable
    Vec2 lastPose_{};    // the object's position when ownBody_ was last placed
    Frame frame_;        // the frame the shapes were built with
    Vec2 offset_{};
    float density_ = 1;
    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigid_ = nullptr;  // the rigid body whose body_ holds the shapes, if any
    std::vector<b2Fixture*> fixtures_;

    FrameInputs currentFrameInputs() const;
    static Frame frameFrom(const FrameInputs& in);
    /// Takes the frame the shapes are built with from these inputs.
    void takeFrame(const FrameInputs& in);
    void clearShapes();   // removes the fixtures (and the own body)
    void forgetShapes();  // the body holding them was destroyed, which took them along
    void detachFromWorld();
    void syncBeforeStep();  // rebuild after a turn or scale change; move the own body
};

}  // namespace eg
