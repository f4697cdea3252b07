/*
 * Picks an effect by race name and applies it at once: extra soldiers, timed buffs, damage or a
 * kill. Eggs are left out of every effect, and an unknown race does nothing. Buffs go through
 * `StartBuff`, after which each unit counts its own down.
 */
#include "battle/war/RaceSkill.h"

#include "battle/units/BuffData.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/Unit.h"
#include "platform/scene/Object.h"

// Looping over a copy stays valid when an effect changes the side's list; references to destroyed
// units are dropped here.
std::vector<Unit*> SideSnapshot(const std::vector<eg::Ref<Unit>>& side) {
    std::vector<Unit*> out;
    out.reserve(side.size());
    for (const auto& ref : side)
        if (Unit* unit = ref.get()) out.push_back(unit);
    return out;
}

namespace {

void GiveBuff(Unit* unit, BuffData::BUffType type, float time) {
    BuffData buff;
    buff.bUffType = type;
    buff.time = time;
    unit->StartBuff(buff);
}

void ZombieSkill(const SkillField& field) {
    SoldierBase* victim = nullptr;
    float smallestX = 0;
    for (Unit* unit : SideSnapshot(field.enemies)) {
        auto* soldier = dynamic_cast<SoldierBase*>(unit);
        if (!soldier) continue;
        const float x = soldier->object().position().x;
        // On a tie the earlier unit stays: with x at 2, -1 and -1, the second is taken.
        if (!victim || x < smallestX) {
            victim = soldier;
            smallestX = x;
        }
    }
    if (!victim) return;
    // Read before the kill, because dying can remove the victim from the battle.
    const eg::Vec3 at = victim->object().position();
    victim->ChangeState(UnitState::Die);
    SoldierBase* convert = field.send(3);
    // Without a replacement the victim still dies.
    if (!convert) return;
    convert->object().setPosition(at);
    GiveBuff(convert, BuffData::BUffType::Zombie, 2);
}

}  // namespace

void CastRaceSkill(const std::string& race, const SkillField& field) {
    if (race == "human") {
        for (int n = 0; n < 2; ++n) field.send(1);
    } else if (race == "tomb") {
        for (Unit* unit : SideSnapshot(field.enemies))
            if (!unit->IsEgg()) GiveBuff(unit, BuffData::BUffType::Tomb, 8);
    } else if (race == "zombie") {
        ZombieSkill(field);
    } else if (race == "slime") {
        for (Unit* unit : SideSnapshot(field.enemies))
            if (dynamic_cast<SoldierBase*>(unit)) GiveBuff(unit, BuffData::BUffType::Slime, 5);
    } else if (race == "merfolk") {
        for (Unit* unit : SideSnapshot(field.enemies)) {
            if (!dynamic_cast<SoldierBase*>(unit)) continue;
            GiveBuff(unit, BuffData::BUffType::Merfolk, 2);
            // Half of full health, not of what is left: with `maxHealth` 80 the hit is 40, which
            // empties a soldier at 40 or less.
            unit->TakeDamage(unit->maxHealth / 2);
        }
    } else if (race == "goblin") {
        for (Unit* unit : SideSnapshot(field.mine))
            if (dynamic_cast<SoldierBase*>(unit)) GiveBuff(unit, BuffData::BUffType::Goblin, 5);
    } else if (race == "demon") {
        for (Unit* unit : SideSnapshot(field.enemies))
            if (!unit->IsEgg()) GiveBuff(unit, BuffData::BUffType::Demon, 8);
    }
}
