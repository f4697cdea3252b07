/*
 * Adds a sound and a hit effect to the strike and ignores damage once dying; the rest is left to
 * SoldierBase, whose Attack calls HitVFX before the damage.
 */
#include "battle/units/KnightSoldier.h"

#include "battle/units/SoldierFields.h"
#include "battle/units/UnitEffects.h"
#include "core/data/Utility.h"
#include "platform/scene/Object.h"

EG_COMPONENT(KnightSoldier) { DescribeSoldierFields(type); }

void KnightSoldier::DieEnter() { SoldierBase::DieEnter(); }

void KnightSoldier::TakeDamage(float damage) {
    if (state == UnitState::Die) return;
    SoldierBase::TakeDamage(damage);
}

void KnightSoldier::HitVFX() {
    Unit* t = target.get();
    UnitEffects::PlaySound(Sfx);
    // The effect needs a target for its position, the sound does not.
    if (!t) return;
    const eg::Vec3 at = t->object().position();
    UnitEffects::Hit(at, object().position().x - at.x, Utility::GetSFxName(Sfx));
}
