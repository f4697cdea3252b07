// A soldier that burns up to five opponents in a 60-degree cone centred on its target.
#pragma once

#include "battle/units/SoldierBase.h"

class FlamethrowerSoldier : public SoldierBase {
  public:
    /// Ignored while dying.
    void TakeDamage(float damage) override;
    /// The cone, then back to `Idle` when the target is gone or dying.
    void AttackAction() override;
    /// The cone: the first five opposing units, in list order, that are not `Idle`, lie within
    /// 30 degrees of the direction to the target and within `attackDistance`, each take the damage.
    void Attack() override;

    /// Whether a unit at offset `d` from the flamethrower lies in the cone around the direction
    /// `dir` (a unit vector, or zero) within `reach`.
    static bool InCone(eg::Vec3 dir, eg::Vec3 d, float reach);
};
