// The sounds, effects and labels the units ask for, each one guarded so that it never costs a hit.
#pragma once

#include <string>

#include "battle/units/BuffData.h"
#include "core/framework/EnumType.h"
#include "platform/core/Math.h"

class Unit;
namespace eg {
class Object;
}

/// Every call is presentation only: a missing manager, clip or effect template (or a failure
/// inside one) is logged and the caller goes on, so damage, coins and the unit lists never depend
/// on what a soldier looks or sounds like.
class UnitEffects {
  public:
    UnitEffects() = delete;

    /// The attack sound of `sfx` (`Utility::GetSFxName`).
    static void PlaySound(EnumType::SFXName sfx);
    /// A soldier appears.
    static void Birth(eg::Vec3 position);
    /// A soldier dies: the death effect and its bloodstain.
    static void Die(eg::Vec3 position);
    /// An egg is destroyed.
    static void EggDie(eg::Vec3 position);
    /// A shot leaves the bow; mirrored toward +x when `direction` >= 0.
    static void WeaponFire(eg::Vec3 position, float direction, const std::string& name);
    /// A melee hit; mirrored toward +x when `direction` < 0.
    static void Hit(eg::Vec3 position, float direction, const std::string& name);
    /// A shot's impact.
    static void Hit(eg::Vec3 position, const std::string& name);
    /// The buff's aura on the unit.
    static void BuffAura(const BuffData& data, Unit& unit);
    /// Returns one aura of the buff's type from the unit.
    static void CloseBuffAura(const BuffData& data, Unit& unit);
    /// The label shows the localized text of `key` (the key itself when the table lacks it).
    static void Localize(eg::Object& label, const std::string& key);
    /// The player's egg was hit: the camera shakes.
    static void ShakeCamera();
};
