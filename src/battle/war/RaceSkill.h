// The race skills: what the skill button does to the battlefield, race by race.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

class SoldierBase;
class Unit;

/// The units of one side as they stand now, the destroyed ones left out. Casting, splash and the
/// stop change the lists while they act, and each act is meant for the units there when it began.
std::vector<Unit*> SideSnapshot(const std::vector<eg::Ref<Unit>>& side);

/// The battlefield a skill acts on.
struct SkillField {
    const std::vector<eg::Ref<Unit>>& mine;
    const std::vector<eg::Ref<Unit>>& enemies;
    /// Sends one player soldier of `kind` as the battle sends them; null when none could be made.
    std::function<SoldierBase*(int kind)> send;
};

/// Casts the skill of `race`: human sends two soldiers of kind 1; tomb (8 s) and demon (8 s)
/// buff every enemy but the egg; slime (5 s) every enemy soldier; merfolk (2 s) every enemy
/// soldier, which also loses half its full health; goblin (5 s) every player soldier; zombie turns
/// the enemy soldier nearest the player's end of the road (smallest x, the first of a tie) into a
/// player soldier of kind 3 on the same spot with a 2 s buff. Any other race does nothing.
void CastRaceSkill(const std::string& race, const SkillField& field);
