#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpriteOutline.h"
#include "platform/physics/WorldScale.h"
#include "platform/scene/Object.h"

namespace eg {

namespace {
// Corners closer than this many game units are one corner, and slivers thinner than this much
// area are dropped: Box2D cannot hold either. Kept in game units, so that the shapes of a traced
// outline do not depend on the scale of the Box2D world.
constexpr float kWeldDistance = 0.005f;
constexpr float kMinShapeArea = kWeldDistance * kWeldDistance;
}  // namespace

Collider2D::~Collider2D() {
    if (!world_) return;
    clearShapes();
    world_->remove(this);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::setDensity(float density) {
    density_ = std::max(0.0f, density);
    rebuild();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Rigidbody2D* rb = object().getComponent<Rigidbody2D>();
    return rb && rb->body_ ? rb : nullptr;
}

void Collider2D::onWake() {
    world_ = &PhysicsWorld::of(Engine::current());
    world_->add(this);
}

void Collider2D::onEnable() {
    live_ = true;
    rebuild();
}

void Collider2D::onDisable() {
    live_ = false;
    clearShapes();
}

void Collider2D::onDestroy() {
    live_ = false;
    if (!world_) return;
    clearShapes();
    world_->remove(this);
    world_ = nullptr;
}

Collider2D::FrameInputs Collider2D::currentFrameInputs() const {
    const Object& o = object();
    FrameInputs in;
    in.euler = o.localEuler();
    in.scale = o.localScale();
    if (const Object* parent = o.parent()) {
        const Mat4& p = parent->worldMatrix();
        in.hasParent = true;
        in.parentX = {p.m[0], p.m[1]};
        in.parentY = {p.m[4], p.m[5]};
        in.parentZ = {p.m[8], p.m[9]};
    }
    return in;
}

Collider2D::Frame Collider2D::frameFrom(const FrameInputs& in) {
    // The object's own position neither turns nor scales its shapes, so the axes come from its
    // turn and scale and the parent's matrix: the products of the world matrix's first two
    // columns, without rebuilding the matrix of a body that walks every step.
    const Mat4 own = Mat4::trs({}, in.euler, in.scale);
    Vec3 x = own.transformVector({1, 0, 0}), y = own.transformVector({0, 1, 0});
    if (!in.hasParent) return {x.xy(), y.xy()};
    // The parent matrix's vector product, its x and y rows only.
    const auto axis = [&in](Vec3 v) { return in.parentX * v.x + in.parentY * v.y + in.parentZ * v.z; };
    return {axis(x), axis(y)};
}

void Collider2D::takeFrame(const FrameInputs& in) {
    frame_ = frameFrom(in);
    frameInputs_ = in;
    // A frame that is not equal to itself (a NaN from an infinite scale) is never taken as known,
    // so that it is found again, and compared, at every step.
    frameKnown_ = frame_ == frame_;
}

void Collider2D::rebuild() {
    if (!world_) return;
    clearShapes();
    if (!live_) return;
    takeFrame(currentFrameInputs());
    if (Rigidbody2D* rb = attachedRigidbody()) {
        rigid_ = rb;
        body_ = rb->body_;
    } else {
        const Vec3 p = object().position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = physics::toBox2D(p.xy());
        ownBody_ = world_->world().CreateBody(&def);
        body_ = ownBody_;
        lastPose_ = p.xy();
    }
    buildShapes(*body_, frame_);
    if (rigid_) rigid_->applyMass();
}

void Collider2D::clearShapes() {
    if (ownBody_) {
        world_->world().DestroyBody(ownBody_);  // its fixtures go with it
    } else if (body_) {
        for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    }
    fixtures_.clear();
    ownBody_ = nullptr;
    body_ = nullptr;
    if (Rigidbody2D* rb = std::exchange(rigid_, nullptr)) rb->applyMass();
}

void Collider2D::forgetShapes() {
    fixtures_.clear();
    body_ = nullptr;
    rigid_ = nullptr;
}

void Collider2D::detachFromWorld() {
    forgetShapes();
    ownBody_ = nullptr;
    world_ = nullptr;
}

void Collider2D::syncBeforeStep() {
    if (!live_ || !body_) return;
    // Most objects neither turn nor scale, nor do their parents: the frame is found again only
    // when what it is made of changed, and that gives the same frame in most of those steps too.
    if (const FrameInputs in = currentFrameInputs(); !(frameKnown_ && in == frameInputs_)) {
        if (!(frameFrom(in) == frame_)) {
            rebuild();  // also puts an own body where the object now is
            return;
        }
        frameInputs_ = in;
        frameKnown_ = true;
    }
    if (!ownBody_) return;
    const Vec2 p = object().position().xy();
    if (p == lastPose_) return;
    ownBody_->SetTransform(physics::toBox2D(p), 0);
    lastPose_ = p;
}

void Collider2D::addCircle(b2Body& body, Vec2 center, float radius) {
    if (!(radius > 0)) return;
    b2CircleShape shape;
    shape.m_p = physics::toBox2D(center);
    shape.m_radius = physics::lengthToBox2D(radius);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = physics::densityToBox2D(density_);
    fixtures_.push_back(body.CreateFixture(&def));
}

void Collider2D::addConvexPolygon(b2Body& body, const std::vector<Vec2>& corners) {
    std::vector<b2Vec2> pts;
    Path2D kept;
    for (Vec2 v : corners) {
        if (std::all_of(kept.begin(), kept.end(), [&](Vec2 e) {
                return b2DistanceSquared(b2Vec2(v.x, v.y), b2Vec2(e.x, e.y)) > kWeldDistance * kWeldDistance;
            })) {
            pts.push_back(physics::toBox2D(v));
            kept.push_back(v);
        }
    }
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return;
    if (std::fabs(signedArea(kept)) <= kMinShapeArea) return;
    b2PolygonShape shape;
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    b2FixtureDef def;
    def.shape = &shape;
    def.density = physics::densityToBox2D(density_);
    fixtures_.push_back(body.CreateFixture(&def));
}

}  // namespace eg
