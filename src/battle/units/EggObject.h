// Each side's base: stands still as a target, pays coins for hits on the enemy's, ends the battle.
#pragma once

#include "battle/units/Unit.h"

class WhiteFlashController;

/// An egg stays `Idle` for the whole battle. Damage is capped by its remaining health; each hit on
/// the enemy's egg drops coins, each hit on the player's shakes the camera. When its health is gone
/// it dies at once: the battle stops, the egg shakes and sinks, and the battle ends after the sink.
/// Once the battle has stopped it takes no more damage.
///
/// Object layout: "top/hp" (the health bar, with the label "top/hp/text"), 2D colliders.
class EggObject : public Unit {
  public:
    /// The hit flash; set on the map's egg object.
    WhiteFlashController* flash = nullptr;
    /// The egg's level, which sets its coin rate.
    int mylevel = 1;

    /// Prepares the egg for a battle: health, level, side, `Idle`, colliders on.
    void Init(int hp, int level, bool ismy);

    bool IsEgg() const override { return true; }
    void DieEnter() override;
    void TakeDamage(float damage) override;
    void DamegeVFX(float damage) override;

  private:
    void SetCollidersEnabled(bool on);
};
