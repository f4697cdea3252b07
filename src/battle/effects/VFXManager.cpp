/*
 * Shows battle effects with pooled objects: each is taken by template name from GameData::vfx,
 * placed, and recorded in vfxDict under its pool name and instance id. Timed effects go back
 * through a delayed KillQui, while auras and speed lines stay until a close call or Clear. KillQui
 * releases only what is still registered, so a timer that fires after an early return does
 * nothing. For that reason an effect must be registered under the same pool name that it was taken
 * with.
 */
#include "battle/effects/VFXManager.h"

#include <cctype>
#include <cmath>

#include "battle/units/BuffData.h"
#include "battle/units/Unit.h"
#include "core/data/GameData.h"
#include "core/framework/PoolManager.h"
#include "core/framework/TimerTick.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(VFXManager) {}

namespace {

// This pool's name differs from its template's, "vfx_speedline", so taking, registering and
// closing must all use this constant.
const std::string kSpeedLinePool = "speedLine";

// A name listed with a null template counts as absent. Callers use this to skip an optional effect
// silently, where Take would log an error.
bool HasTemplate(const std::string& name) {
    auto it = GameData::vfx.find(name);
    return it != GameData::vfx.end() && it->second;
}

// The result serves as template, pool and object name at once, which is how CloseBuffVFX finds the
// aura again. The cast to unsigned char is needed because tolower is undefined for negative
// values.
std::string AuraName(const BuffData& data) {
    std::string type = BuffData::ToString(data.bUffType);
    for (auto& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "vfx_" + type + "_skill";
}

}  // namespace

// Only forgets the registrations; unlike Clear, it hands nothing back to the pools.
void VFXManager::Init() { vfxDict.clear(); }

// Returns null when the template or the PoolManager is absent, so every caller checks before
// placing the effect. setParent changes only the release mode passed to the pool.
eg::Object* VFXManager::Take(const std::string& templateName, const std::string& poolName, bool setParent) {
    temporPoolName = templateName;
    auto it = GameData::vfx.find(templateName);
    if (it == GameData::vfx.end() || !it->second) {
        // Once per name: a missing effect is a resource fault, not something to repeat every hit.
        if (missing_.insert(templateName).second)
            eg::Log::error("effect template \"" + templateName + "\" is missing: it does not show");
        return nullptr;
    }
    auto* pools = PoolManager::Instance();
    if (!pools) {
        eg::Log::error("effect \"" + templateName + "\": no PoolManager");
        return nullptr;
    }
    return pools->GetObject(poolName, it->second, &object(), false, 200,
                            setParent ? Pool::PoolRelease::SetParent : Pool::PoolRelease::Nomel, nullptr);
}

void VFXManager::Register(const std::string& poolName, eg::Object* go) {
    // An object handed out again while still registered (the speed lines stay registered after
    // their return until Clear) simply takes its place again.
    vfxDict[poolName][go->instanceId()] = eg::Ref<eg::Object>(go);
}

void VFXManager::ReturnAfter(const std::string& poolName, eg::Object* go, float seconds) {
    // The manager or the effect may be destroyed before the time is up, so the routine holds
    // references that it can test instead of raw pointers.
    eg::Ref<VFXManager> self(this);
    eg::Ref<eg::Object> effect(go);
    startRoutine(TimerTick::Start(seconds, [self, poolName, effect] {
        if (self && effect) self->KillQui(poolName, effect.get());
    }));
}

void VFXManager::Mirror(eg::Object* go, bool negativeX) {
    if (go->childCount() == 0) return;
    eg::Object* picture = go->child(0);
    baseScale = picture->localScale();
    // A pooled picture may still be flipped from its last use, so the sign is set from the
    // magnitude: a scale of -1.5 becomes 1.5 when negativeX is false, and stays -1.5 when it is
    // true.
    const float x = std::fabs(baseScale.x);
    picture->setLocalScale(eg::Vec3{negativeX ? -x : x, baseScale.y, baseScale.z});
}

void VFXManager::PlayTimed(const std::string& templateName, eg::Vec3 position, float seconds) {
    eg::Object* go = Take(templateName, templateName, false);
    if (!go) return;
    go->setPosition(position);
    Register(templateName, go);
    ReturnAfter(templateName, go, seconds);
}

// The stain outlasts the death effect by 14.5 seconds.
void VFXManager::PlayDie(eg::Vec3 position) {
    PlayTimed("vfx_die", position, 0.5f);
    PlayTimed("vfx_bloodstain", position, 15.0f);
}

void VFXManager::PlayEggDie(eg::Vec3 eggpos) { PlayTimed("vfx_eggdie", eggpos, 3.2f); }

void VFXManager::PlayBirth(eg::Vec3 position) { PlayTimed("vfx_birth", position, 0.5f); }

void VFXManager::PlaywapenVFX(eg::Vec3 pos, float direction, const std::string& name) {
    const std::string effect = "vfx_" + name + "_fire";
    if (!HasTemplate(effect)) return;
    eg::Object* go = Take(effect, effect, false);
    if (!go) return;
    go->setPosition(pos);
    // The test is the reverse of the one for hits: direction 1 flips the fire effect but not the
    // hit, -1 flips only the hit, and 0 counts as positive in both.
    Mirror(go, direction >= 0);
    Register(effect, go);
    ReturnAfter(effect, go, 2.0f);
}

void VFXManager::PlayBeAttack(eg::Vec3 pos, float direction, const std::string& name) {
    const std::string effect = "vfx_" + name + "_hit";
    if (!HasTemplate(effect)) return;
    eg::Object* go = Take(effect, effect, false);
    if (!go) return;
    go->setPosition(pos + eg::Vec3{0, 0.3f, 0});
    Mirror(go, direction < 0);
    Register(effect, go);
    ReturnAfter(effect, go, 2.0f);
}

// Without a direction the effect is neither mirrored nor raised by 0.3.
void VFXManager::PlayBeAttack(eg::Vec3 pos, const std::string& name) {
    const std::string effect = "vfx_" + name + "_hit";
    if (!HasTemplate(effect)) return;
    PlayTimed(effect, pos, 2.0f);
}

// No return is scheduled: the line stays until CLoseSppedLine or Clear.
void VFXManager::PlaySpeedLine() {
    eg::Object* go = Take("vfx_speedline", kSpeedLinePool, false);
    if (!go) return;
    go->setPosition(eg::Vec3{0, 0, 0});
    Register(kSpeedLinePool, go);
}

void VFXManager::BaseVFX(eg::Vec3 position) {
    const std::string effect = "vfx_home_skill";
    eg::Object* go = Take(effect, effect, true);
    if (!go) return;
    go->setPosition(position);
    Register(effect, go);
    ReturnAfter(effect, go, 3.0f);
}

void VFXManager::BuffVFX(const BuffData& data, Unit* unit) {
    if (!unit) return;
    const std::string effect = AuraName(data);
    eg::Object* go = Take(effect, effect, true);
    if (!go) return;
    Register(effect, go);
    // The position is set after the parent, so the aura ends up on the unit whatever reparenting
    // does to it. It has no timer and lasts until CloseBuffVFX or Clear.
    go->setParent(&unit->object(), true);
    go->setName(effect);
    go->setPosition(unit->object().position());
}

// There is no HasTemplate test here, so an unknown name is reported by Take, once.
void VFXManager::PlayVFX(const std::string& name, eg::Vec3 position, float time) {
    const std::string effect = "vfx_" + name;
    eg::Object* go = Take(effect, effect, false);
    if (!go) return;
    go->setPosition(position);
    go->setName(effect);
    Register(effect, go);
    ReturnAfter(effect, go, time);
}

void VFXManager::CLoseSppedLine() { KillPool(kSpeedLinePool); }

void VFXManager::CloseBuffVFX(const BuffData& data, Unit* unit) {
    if (!unit) return;
    const std::string effect = AuraName(data);
    if (eg::Object* aura = unit->object().find(effect)) KillQui(effect, aura);
}

// The entries stay in vfxDict after the release; a pool that has registered nothing since the last
// Clear is left alone.
void VFXManager::KillPool(const std::string& poolName) {
    if (!vfxDict.contains(poolName)) return;
    if (auto* pools = PoolManager::Instance()) pools->ReleaseAll(poolName);
}

void VFXManager::KillQui(const std::string& name, eg::Object* go) {
    if (!go) return;
    auto pool = vfxDict.find(name);
    if (pool == vfxDict.end()) return;
    auto entry = pool->second.find(go->instanceId());
    // A dead reference, or one to another object, is not released. The entry is erased before the
    // release, so a second return of the same object stops at the lookup.
    if (entry == pool->second.end() || entry->second.get() != go) return;
    pool->second.erase(entry);
    if (auto* pools = PoolManager::Instance()) pools->Release(name, go);
}

void VFXManager::Clear() {
    if (vfxDict.empty()) return;
    // Auras destroyed together with their soldiers read as null in the pools and are passed over.
    if (auto* pools = PoolManager::Instance())
        for (const auto& [name, live] : vfxDict) pools->ReleaseAll(name);
    // Timers already running still fire after this, but find no entry unless their object has been
    // registered again.
    vfxDict.clear();
}
