// Puts soldiers on the battlefield for WarManager: one built from its race's template, placed with
// a small random offset, given its data and entered at the end of its side's list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
}
struct DungeonsData;
class SoldierBase;
class Unit;

/// Who a new soldier is: what `SoldierBase::SetData` is given.
struct SoldierOrder {
    bool isMy = false;
    std::string race;
    int kind = 1;
    int level = 1;
    bool isDungeon = false;
};

/// Where a new soldier stands: at `position` under `parent`, then moved by a random dx (-0.1 to
/// 0.1) and a random dy (`dyMin` to `dyMax`).
struct SoldierPlace {
    eg::Vec3 position;
    eg::Object* parent = nullptr;
    float dyMin = -0.1f;
    float dyMax = 0.1f;
};

/// Makes the soldier of `race` and `kind` from its template at the place, turned back by the
/// parent's rotation so that it stands upright, then moves it by dx and dy, drawn in that order
/// from the gameplay stream. Null (logged, nothing left in the scene) when the template is
/// missing, does not build or carries no soldier; no number is drawn then.
SoldierBase* SpawnSoldier(const std::string& race, int kind, const SoldierPlace& place);

/// `SpawnSoldier` for `order`, then `SetData`, the soldier entered at the end of `side`, then
/// `Idle`; the soldier's first frame comes later. Null when it cannot be made; `side` is unchanged.
SoldierBase* EnlistSoldier(const SoldierOrder& order, const SoldierPlace& place,
                           std::vector<eg::Ref<Unit>>& side);

/// The dungeon's enemy kind `index` (1-based) as race, kind and level. An empty answer on success;
/// otherwise what is wrong ("no dungeon enemy kind 4"), with the outputs unspecified.
std::string DungeonEnemy(const std::shared_ptr<DungeonsData>& dungeon, int index, std::string& race,
                         int& kind, int& level);
