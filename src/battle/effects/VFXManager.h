// Plays the battle's world-space effects from pools and returns them after their time.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/framework/Singleton.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

namespace eg {
class Object;
}
class Unit;
struct BuffData;

/// Every effect is a copy of a template of the effect folder (`GameData::vfx`), taken from a pool
/// named after it, registered while it shows and returned after a fixed time, on request, or by
/// `Clear` at the close of every battle.
///
/// An effect whose template or pool is missing logs an error and shows nothing; no call here ever
/// throws, so a caller's hit, death or spawn goes on whatever the effects do.
class VFXManager : public Singleton<VFXManager> {
  public:
    /// Live effects: pool name, then the effect object's instance id. An entry whose object was
    /// destroyed with its soldier reads as null and is passed over.
    std::map<std::string, std::map<int, eg::Ref<eg::Object>>> vfxDict;
    /// Scratch: the local scale of the last mirrored effect's first child.
    eg::Vec3 baseScale{};
    /// Scratch: the last composed effect name.
    std::string temporPoolName;

    /// Empties the registry; start-up calls it once.
    void Init();

    /// A soldier's death: "vfx_die" for 0.5 s and "vfx_bloodstain" for 15 s at `position`.
    void PlayDie(eg::Vec3 position);
    /// An egg's destruction: "vfx_eggdie" for 3.2 s.
    void PlayEggDie(eg::Vec3 eggpos);
    /// A soldier's arrival: "vfx_birth" for 0.5 s.
    void PlayBirth(eg::Vec3 position);
    /// A shot's launch, "vfx_" + name + "_fire", for 2 s, mirrored when `direction` >= 0. Nothing
    /// (and no log) when the weapon has no launch effect.
    void PlaywapenVFX(eg::Vec3 pos, float direction, const std::string& name);
    /// A strike's hit, "vfx_" + name + "_hit", 0.3 above `pos` for 2 s, mirrored when `direction`
    /// >= 0. Nothing when the weapon has no hit effect.
    void PlayBeAttack(eg::Vec3 pos, float direction, const std::string& name);
    /// A shot's impact, "vfx_" + name + "_hit", at `pos` for 2 s. Nothing when there is none.
    void PlayBeAttack(eg::Vec3 pos, const std::string& name);
    /// The final rush's speed lines at the world origin (pool "speedLine") until `CLoseSppedLine`.
    void PlaySpeedLine();
    /// The race skill's cast, "vfx_home_skill", for 3 s.
    void BaseVFX(eg::Vec3 position);
    /// A buff's aura, "vfx_" + the lower-cased buff type + "_skill", as a child of the unit (named
    /// after the template) until `CloseBuffVFX`.
    void BuffVFX(const BuffData& data, Unit* unit);
    /// "vfx_" + name at `position` for `time` seconds (the victory confetti).
    void PlayVFX(const std::string& name, eg::Vec3 position, float time);

    /// Returns the speed lines.
    void CLoseSppedLine();
    /// Returns one aura of that buff's type from the unit; nothing when it has none.
    void CloseBuffVFX(const BuffData& data, Unit* unit);
    /// Every object the pool has handed out goes back; the registry entries stay.
    void KillPool(const std::string& poolName);
    /// Returns `go` to pool `name` when the registry holds it there; otherwise nothing.
    void KillQui(const std::string& name, eg::Object* go);
    /// Returns every registered pool's objects and empties the registry; the battle's close.
    void Clear();

  private:
    // Template names already reported missing.
    std::set<std::string> missing_;

    eg::Object* Take(const std::string& templateName, const std::string& poolName, bool setParent);
    void Register(const std::string& poolName, eg::Object* go);
    void ReturnAfter(const std::string& poolName, eg::Object* go, float seconds);
    void PlayTimed(const std::string& templateName, eg::Vec3 position, float seconds);
    /// Sets the x of the first child's local scale to -|x| or +|x|, keeping y and z.
    void Mirror(eg::Object* go, bool negativeX);
};
