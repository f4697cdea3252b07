// A soldier that fires homing shots that can splash.
#pragma once

#include "battle/units/SoldierBase.h"

namespace eg {
class Object;
}

/// At the hit moment the archer fires a `Bullet` from its `arrow` at its target (or, when the
/// target walked out of reach, at the target's position recorded when the attack began).
class ArcherSoldier : public SoldierBase {
  public:
    /// Set on the template; not read.
    float arrowspped = 0;
    /// The shot as drawn in the archer's hands: the launch point and what each shot copies.
    eg::Object* arrow = nullptr;
    /// Shots splash on impact.
    bool GroupAttack = false;
    /// The target's position when the current attack began; the shot's fallback end point.
    eg::Vec3 vector{};

    /// Copies `arrow` into a new shot aimed at the current target (or at `vector`).
    void CreateBullet();

    void AttackEnter() override;
    /// Ignored while dying.
    void TakeDamage(float damage) override;
    void AttackAction() override;
    /// Rotation frozen, mass 15.
    void Lock() override;

  private:
    /// A new root object that looks like `arrow`, inactive until the shot is armed.
    eg::Object* CopyArrow();
};
