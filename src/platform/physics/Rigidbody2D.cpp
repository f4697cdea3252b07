/*
 * Wraps one Box2D body and keeps it in step with its object. Setters store their value and pass it
 * on when a body exists, so values set before waking go into the definition that onWake builds.
 * The body starts switched off, and onEnable and onDisable toggle it. Around a step, writePose
 * carries a moved object into Box2D and readPose carries the result back, with lastPose_ telling
 * the two kinds of movement apart. Positions and velocities cross through the WorldScale
 * conversions.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldScale.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(Rigidbody2D) {
    type.property("bodyType", &Rigidbody2D::setBodyType)
        .property("velocity", &Rigidbody2D::setVelocity)
        .property("mass", &Rigidbody2D::setMass)
        .property("useAutoMass", &Rigidbody2D::setUseAutoMass)
        .property("freezeRotation", &Rigidbody2D::setFreezeRotation)
        .property("linearDamping", &Rigidbody2D::setLinearDamping);
}

namespace {
constexpr float kMinMass = 1e-4f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

b2BodyType toBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() { release(false); }

void Rigidbody2D::setBodyType(BodyType type) {
    // A number outside the enum, such as 7, becomes Dynamic.
    if (type != BodyType::Dynamic && type != BodyType::Kinematic && type != BodyType::Static)
        type = BodyType::Dynamic;
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(toBox2D(type));
    // SetType makes Box2D recompute mass from the fixtures, so the set mass has to be applied
    // again.
    applyMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    return physics::fromBox2D(body_->GetLinearVelocity());
}

// The stored copy seeds a body created later; Box2D ignores the call on a static body, so
// velocity() then still reads zero.
void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(physics::toBox2D(v));
}

void Rigidbody2D::setMass(float mass) {
    mass_ = std::max(kMinMass, mass);
    applyMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
    useAutoMass_ = on;
    applyMass();
}

void Rigidbody2D::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (!body_) return;
    body_->SetFixedRotation(on);
    applyMass();
}

void Rigidbody2D::setLinearDamping(float damping) {
    // A negative factor would speed the body up at each step.
    linearDamping_ = std::max(0.0f, damping);
    if (body_) body_->SetLinearDamping(linearDamping_);
}

float Rigidbody2D::bodyMass() const { return body_ ? body_->GetMass() : 0; }

float Rigidbody2D::bodyRotation() const { return body_ ? body_->GetAngle() * kRadToDeg : 0; }

void Rigidbody2D::onWake() {
    world_ = &PhysicsWorld::of(Engine::current());
    world_->add(this);
    const Vec3 p = object().position();
    b2BodyDef def;
    def.type = toBox2D(bodyType_);
    def.position = physics::toBox2D(p.xy());
    def.linearVelocity = physics::toBox2D(velocity_);
    def.fixedRotation = freezeRotation_;
    def.linearDamping = linearDamping_;
    def.allowSleep = false;
    def.enabled = false;  // onEnable switches it on
    body_ = world_->world().CreateBody(&def);
    lastPose_ = p.xy();
    applyMass();
    // Colliders that woke before this body were static ones; now they belong to it.
    for (Collider2D* c : object().getComponents<Collider2D>()) c->rebuild();
}

void Rigidbody2D::onEnable() {
    if (body_) body_->SetEnabled(true);
}

void Rigidbody2D::onDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::onDestroy() { release(true); }

// Starting from the fixtures' own mass data keeps repeated calls from scaling an already scaled
// inertia. With fixtures of mass 4 and inertia 2 and mass_ at 1, the ratio is 0.25 and the inertia
// becomes 0.5.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();  // from the colliders' areas and densities
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Keep the shape of the inertia, scaled to the set mass.
    md.I *= md.mass > 0 ? mass_ / md.mass : 1.0f;
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::release(bool rehome) {
    // A second call, as when the destructor follows onDestroy, ends here.
    if (!world_) return;
    PhysicsWorld* world = world_;
    if (body_) {
        // Destroying the body takes its colliders' fixtures along.
        for (Collider2D* c : world->colliders())
            if (c->body_ == body_) c->forgetShapes();
        // Read while the body still exists, so velocity() keeps answering with the last speed
        // afterwards.
        velocity_ = velocity();
        world->world().DestroyBody(body_);
        body_ = nullptr;
    }
    world->remove(this);
    world_ = nullptr;
    // Colliders that outlive their body stay in the world as static colliders.
    if (rehome)
        for (Collider2D* c : world->colliders())
            if (&c->object() == &object()) c->rebuild();
}

// With world_ null, a later release returns at once and never destroys the body a second time.
void Rigidbody2D::detachFromWorld() {
    body_ = nullptr;
    world_ = nullptr;
}

void Rigidbody2D::writePose() {
    // lastPose_ stays untouched while switched off, so a move made meanwhile is picked up once the
    // body is enabled.
    if (!body_ || !body_->IsEnabled()) return;
    const Vec2 p = object().position().xy();
    // Only x and y count. With lastPose_ at (1, 2), an object now at (3, 2) puts the body at (24,
    // 16) in Box2D.
    if (p == lastPose_) return;
    body_->SetTransform(physics::toBox2D(p), body_->GetAngle());
    lastPose_ = p;
}

bool Rigidbody2D::movesInSteps() const {
    return body_ && body_->IsEnabled() && body_->GetType() != b2_staticBody;
}

bool Rigidbody2D::movesByVelocity() const {
    if (!movesInSteps()) return false;
    const b2Vec2 v = body_->GetLinearVelocity();
    return v.x != 0 || v.y != 0 || body_->GetAngularVelocity() != 0;
}

void Rigidbody2D::readPose() {
    if (!movesInSteps()) return;
    const Vec2 b = physics::fromBox2D(body_->GetPosition());
    const Vec3 p = object().position();
    // Box2D has no depth, so the object's own z is kept.
    if (p.x != b.x || p.y != b.y) object().setPosition({b.x, b.y, p.z});
    // What the object reports (a parent's transform may round it), so an untouched object is not
    // taken for a moved one at the next step.
    lastPose_ = object().position().xy();
}

}  // namespace eg
