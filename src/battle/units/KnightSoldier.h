// A soldier whose strike adds a hit sound and a hit effect.
#pragma once

#include "battle/units/SoldierBase.h"

class KnightSoldier : public SoldierBase {
  public:
    void DieEnter() override;
    /// Ignored while dying.
    void TakeDamage(float damage) override;
    /// The knight's sound and its hit effect at the target, mirrored by the side it strikes from.
    void HitVFX() override;
};
