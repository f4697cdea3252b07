/*
 * Runs a base's health from set-up to the end of the battle. Init resets it, TakeDamage lowers
 * health and pays coins or shakes the camera, and the hit that empties it calls DieEnter. DieEnter
 * stops the war at once and leaves EndWar to the completion of the sinking tween, so the two calls
 * come in that order, 1.2 seconds apart.
 */
#include "battle/units/EggObject.h"

#include <algorithm>

#include "battle/units/UnitEffects.h"
#include "battle/units/WhiteFlashController.h"
#include "battle/war/WarManager.h"
#include "core/data/Formula.h"
#include "core/data/Utility.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

EG_COMPONENT(EggObject) { type.field("flash", &EggObject::flash).field("mylevel", &EggObject::mylevel); }

namespace {
constexpr float kSinkSeconds = 1.2f;
constexpr float kSinkDepth = 2.0f;
// The destruction effect shows at the egg's foot.
constexpr float kEffectDrop = 0.75f;
}  // namespace

void EggObject::Init(int hp, int level, bool ismy) {
    mylevel = level;
    maxHealth = static_cast<float>(hp);
    currentHealth = static_cast<float>(hp);
    isMy = ismy;
    // IdleEnter runs just when the egg comes from another state, such as Die after an earlier
    // battle.
    if (state != UnitState::Idle) {
        state = UnitState::Idle;
        IdleEnter();
    }
    SetCollidersEnabled(true);
}

void EggObject::TakeDamage(float damage) {
    // Shots and splashes still in flight when the battle stopped land on nothing: no health, no
    // coins, no second death.
    WarManager* war = WarManager::Instance();
    if (!war || !war->isStart) return;

    // Capped so that coins are paid for health really lost: a hit of 50 on 20 health counts as 20.
    damage = std::min(damage, currentHealth);
    // A remainder below 1 counts as empty: 10.5 health minus 10 leaves 0.5, which becomes 0.
    currentHealth = currentHealth - damage < 1 ? 0 : currentHealth - damage;
    DamegeVFX(damage);

    if (isMy) {
        Utility::Haptic(eg::HapticPreset::LightImpact);
        UnitEffects::ShakeCamera();
    } else {
        // Fractions are cut off: 2.5 damage at a rate of 3 gives 7 coins.
        const int coins = static_cast<int>(damage * static_cast<float>(Formula::GetCoin(mylevel)));
        war->DropCoin(static_cast<float>(coins), object().position());
    }

    if (currentHealth <= 0 && state != UnitState::Die) {
        state = UnitState::Die;
        DieEnter();
    }
}

void EggObject::DamegeVFX(float damage) {
    Unit::DamegeVFX(damage);
    if (flash) flash->Flash();
    if (eg::Object* label = object().find("top/hp/text"))
        if (auto* text = label->getComponent<eg::Text>())
            text->text = Utility::CaculateStringNum(currentHealth <= 1 ? 0.0f : currentHealth);
}

void EggObject::DieEnter() {
    eg::Object& egg = object();
    UnitEffects::EggDie(egg.position() - eg::Vec3{0, kEffectDrop, 0});

    // The argument is true when the enemy's egg fell.
    if (WarManager* war = WarManager::Instance()) war->StopWar(!isMy);

    eg::tween::shakePosition(&egg, kSinkSeconds, eg::Vec2{0.02f, 0}, 13, 0, false);
    // The egg may be gone before the tween ends, so the callback holds a Ref and checks it.
    eg::Ref<EggObject> self(this);
    eg::tween::moveY(&egg, egg.position().y - kSinkDepth, kSinkSeconds)
        .setEase(eg::Ease::Linear)
        .onComplete([self] {
            EggObject* e = self.get();
            if (!e) return;
            eg::tween::kill(&e->object());
            if (WarManager* war = WarManager::Instance()) war->EndWar();
            if (eg::Object* hp = e->object().find("top/hp")) hp->setActive(false);
        });

    SetCollidersEnabled(false);
}

void EggObject::SetCollidersEnabled(bool on) {
    for (auto* collider : object().getComponents<eg::Collider2D>()) collider->setEnabled(on);
}
