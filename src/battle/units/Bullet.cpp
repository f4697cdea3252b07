/*
 * Flies a shot at a moving or fixed end point and deals its hit on destruction. Init copies what
 * it needs from the archer, so the shot does not depend on the archer afterwards; onUpdate moves,
 * turns and finally destroys the object, and onDestroy applies the damage.
 */
#include "battle/units/Bullet.h"

#include <cmath>
#include <numbers>

#include "battle/units/ArcherSoldier.h"
#include "battle/units/UnitEffects.h"
#include "battle/war/WarManager.h"
#include "core/data/Utility.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {
// A shot this close to where it flies has arrived.
constexpr float kArrivalDistance = 0.2f;
}  // namespace

void Bullet::Init(ArcherSoldier& my, Unit* shotTarget, eg::Vec3 vector, float shotSpeed) {
    target = eg::Ref<Unit>(shotTarget);
    end = vector;
    sfxname = Utility::GetSFxName(my.Sfx);
    GroupAttack = my.GroupAttack;
    speed = shotSpeed == 0 ? 5.0f : shotSpeed;
    attack = my.attackDamage;
    object().setActive(true);
    amend = eg::Vec3{0, 0.2f, 0};
    eg::Vec3 s = object().localScale();
    // Forced negative rather than negated, so the sprite is mirrored whatever sign the copied
    // scale had.
    s.x = -std::fabs(s.x);
    object().setLocalScale(s);
    if (auto* sr = object().getComponent<eg::SpriteRenderer>()) {
        sr->setSortingLayerName("soldier");
        sr->sortingOrder = 100;
    }
    ismy = my.isMy;
}

void Bullet::onUpdate() {
    if (landed_) return;
    Unit* t = target.get();
    endPoint = (t ? t->object().position() : end) + amend;

    const eg::Vec3 here = object().position();
    const eg::Vec3 toEnd = endPoint - here;
    const float distance = toEnd.length();
    const float step = speed * eg::Time::deltaTime();
    // The step is capped at the remaining distance, so the shot cannot overshoot; at distance 0
    // this also avoids a division by zero.
    const eg::Vec3 next = distance <= step || distance == 0 ? endPoint : here + toEnd * (step / distance);
    object().setPosition(next);

    const eg::Vec3 ahead = endPoint - next;
    eg::Vec3 euler = object().localEuler();
    euler.z = std::atan2(ahead.y, ahead.x) * (180.0f / std::numbers::pi_v<float>);
    object().setLocalEuler(euler);

    // With 0.25 to go and a step of 0.1, 0.15 is left and the shot lands in this frame.
    if (ahead.length() < kArrivalDistance) {
        landed_ = true;
        scene().destroy(&object());
    }
}

void Bullet::onDestroy() {
    const eg::Vec3 at = object().position();
    Unit* t = target.get();
    if (GroupAttack) {
        if (WarManager* war = WarManager::Instance()) war->GroupAttack(t, at, ismy, attack);
        if (t) t->TakeDamage(attack);
    } else {
        // A single shot whose target is gone ends without damage or effect.
        if (!t) return;
        t->TakeDamage(attack);
    }
    UnitEffects::Hit(at, sfxname);
}
