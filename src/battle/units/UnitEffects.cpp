/*
 * Passes the units' requests for sounds, effects and camera shake on to the managers that carry
 * them out, and stops exceptions thrown there from reaching battle code. The effect and camera
 * calls ask for the manager's instance each time and do nothing when there is none.
 */
#include "battle/units/UnitEffects.h"

#include <exception>
#include <utility>

#include "battle/effects/VFXManager.h"
#include "battle/map/CameraManager.h"
#include "battle/units/Unit.h"
#include "core/data/GameData.h"
#include "core/audio/SoundControl.h"
#include "core/data/Utility.h"
#include "core/localization/UiLocalization.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

namespace {

// Presentation must never cost a hit, a coin or a place in the unit lists: whatever goes wrong in
// a sound or an effect ends there.
template <class Fn>
void Guarded(const char* what, Fn&& fn) {
    // The callable runs to its end before this returns, which is why the callers' lambdas can
    // capture their arguments by reference. Work that a manager puts off until later is outside
    // this guard.
    try {
        fn();
    } catch (const std::exception& e) {
        eg::Log::error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        // Reached for thrown values not derived from std::exception, which carry no message to
        // log.
        eg::Log::error(std::string(what) + " failed");
    }
}

// Looked up on every call rather than cached, so no pointer to an earlier manager is kept.
VFXManager* Effects() { return VFXManager::Instance(); }

}  // namespace

void UnitEffects::PlaySound(EnumType::SFXName sfx) {
    // The name lookup sits inside the lambda so that a failure there is caught as well.
    Guarded("attack sound", [&] { SoundControl::PlaySFX(Utility::GetSFxName(sfx)); });
}

void UnitEffects::Birth(eg::Vec3 position) {
    if (auto* v = Effects()) Guarded("birth effect", [&] { v->PlayBirth(position); });
}

void UnitEffects::Die(eg::Vec3 position) {
    if (auto* v = Effects()) Guarded("death effect", [&] { v->PlayDie(position); });
}

void UnitEffects::EggDie(eg::Vec3 position) {
    if (auto* v = Effects()) Guarded("egg destruction effect", [&] { v->PlayEggDie(position); });
}

void UnitEffects::WeaponFire(eg::Vec3 position, float direction, const std::string& name) {
    if (auto* v = Effects()) Guarded("launch effect", [&] { v->PlaywapenVFX(position, direction, name); });
}

void UnitEffects::Hit(eg::Vec3 position, float direction, const std::string& name) {
    if (auto* v = Effects()) Guarded("hit effect", [&] { v->PlayBeAttack(position, direction, name); });
}

void UnitEffects::Hit(eg::Vec3 position, const std::string& name) {
    if (auto* v = Effects()) Guarded("hit effect", [&] { v->PlayBeAttack(position, name); });
}

void UnitEffects::BuffAura(const BuffData& data, Unit& unit) {
    if (auto* v = Effects()) Guarded("buff aura", [&] { v->BuffVFX(data, &unit); });
}

// Logs under the same label as BuffAura, so a "buff aura failed" line can come from either the
// start or the end of a buff.
void UnitEffects::CloseBuffAura(const BuffData& data, Unit& unit) {
    if (auto* v = Effects()) Guarded("buff aura", [&] { v->CloseBuffVFX(data, &unit); });
}

void UnitEffects::Localize(eg::Object& label, const std::string& key) {
    // The localizing component takes precedence: it receives the key, and the text component is
    // then not written here.
    if (auto* l = label.getComponent<UiLocalization>()) {
        l->OnUI(key);
        return;
    }
    // A label without the localizing component still shows the text (or the key itself).
    if (auto* text = label.getComponent<eg::Text>()) {
        auto it = GameData::uiLocalization.find(key);
        // For a key "greeting" that is not in the table, the label reads "greeting".
        text->text = it != GameData::uiLocalization.end() ? it->second : key;
    }
}

void UnitEffects::ShakeCamera() {
    if (auto* camera = CameraManager::Instance()) Guarded("camera shake", [&] { camera->TriggerShake(); });
}
