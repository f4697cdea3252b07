/*
 * Turns the hit moment of an archer's attack into a flying shot. AttackEnter records where the
 * target stands, AttackAction settles whether the shot gets a live target, and CreateBullet copies
 * the drawn arrow and hands the copy to a Bullet. The archer deals no damage itself here: the
 * Bullet takes the numbers from it at launch.
 */
#include "battle/units/ArcherSoldier.h"

#include "battle/units/Bullet.h"
#include "battle/units/SoldierFields.h"
#include "battle/units/UnitEffects.h"
#include "core/assets/GameAsset.h"
#include "core/data/Utility.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(ArcherSoldier) {
    DescribeSoldierFields(type);
    type.field("arrowspped", &ArcherSoldier::arrowspped)
        .field("arrow", &ArcherSoldier::arrow)
        .field("GroupAttack", &ArcherSoldier::GroupAttack);
}

namespace {
constexpr float kShotSpeed = 5.0f;
}  // namespace

void ArcherSoldier::AttackEnter() {
    SoldierBase::AttackEnter();
    if (Unit* t = target.get()) vector = t->object().position();
}

void ArcherSoldier::TakeDamage(float damage) {
    if (state == UnitState::Die) return;
    SoldierBase::TakeDamage(damage);
}

void ArcherSoldier::AttackAction() {
    if (!target.get()) {
        if (state != UnitState::Idle) ChangeState(UnitState::Idle);
        return;
    }
    if (target->State() == UnitState::Die) {
        // The new search has no range limit, so the reach check below also applies to the
        // replacement target.
        FindTarget();
        if (!target.get()) return;
    }
    // A target that walked out of reach is dropped; the shot then flies to where it stood when
    // the attack began.
    Unit* t = target.get();
    float reach = attackDistance;
    // With an attackDistance of 1.0 an egg is in reach up to 1.2.
    if (t->IsEgg()) reach += 0.2f;
    if (eg::Vec3::distance(object().position(), t->object().position()) > reach) target = nullptr;
    CreateBullet();
}

void ArcherSoldier::CreateBullet() {
    if (!arrow) {
        eg::Log::error("archer " + object().path() + " has no arrow to shoot");
        return;
    }
    eg::Object* shot = CopyArrow();
    // The sprite is chosen by race, level and index, so it replaces the one the copy took from
    // arrow.
    if (auto* sr = shot->getComponent<eg::SpriteRenderer>())
        sr->sprite = GameAsset::LoadSoldierBullet(race, level, index);

    const eg::Vec3 launch = arrow->position();
    UnitEffects::PlaySound(Sfx);
    UnitEffects::WeaponFire(launch, vector.x - object().position().x, Utility::GetSFxName(Sfx));

    // The position is set before Init activates the shot, so its flight starts at the arrow.
    shot->setPosition(launch);
    shot->addComponent<Bullet>()->Init(*this, target.get(), vector, kShotSpeed);
}

void ArcherSoldier::Lock() { SetBody(15); }

eg::Object* ArcherSoldier::CopyArrow() {
    // A whole copy where the engine can rebuild one; an arrow nested inside the soldier's
    // template has no node of its own to rebuild from, so its look is copied instead.
    if (arrow->sourceNode) return eg::cloneObject(*arrow, nullptr);
    eg::Object* shot = scene().createObject(arrow->name());
    // Kept inactive until Bullet::Init switches it on with its target and damage filled in.
    shot->setActive(false);
    shot->setLocalScale(arrow->localScale());
    shot->setLocalEuler(arrow->localEuler());
    shot->setPosition(arrow->position());
    auto* sr = shot->addComponent<eg::SpriteRenderer>();
    if (auto* from = arrow->getComponent<eg::SpriteRenderer>()) {
        sr->sprite = from->sprite;
        sr->color = from->color;
        sr->flipX = from->flipX;
        sr->flipY = from->flipY;
        sr->sortingOrder = from->sortingOrder;
        sr->setSortingLayerName(from->sortingLayerName());
    }
    return shot;
}
