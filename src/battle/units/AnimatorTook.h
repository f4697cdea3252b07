// Drives a soldier's animator by its weapon and relays the animation events that time attacks.
#pragma once

#include <functional>

#include "core/framework/EnumType.h"
#include "platform/scene/Component.h"

namespace eg {
class Animator;
}

/// Sits on the soldier's child "dot" next to the animator. The animator's states are named after
/// the weapon: `Formula::GetWeapenName(weapen)` + "_idle" and + "_attack". The clips raise the
/// events "Attack" (the hit moment), "Die" and "CompleteArrack" by name on this component, which
/// runs the callback the soldier set; an unset callback makes the event do nothing.
class AnimatorTook : public eg::Component {
  public:
    /// Run by the clip's "Attack" event.
    std::function<void()> AttackAction;
    /// The soldier's animation set; set on the template.
    EnumType::Weapen weapen = EnumType::Weapen::Stone;
    /// The animator on the same object, taken when this component wakes; may be null.
    eg::Animator* animator = nullptr;
    /// Run by the clip's "Die" event.
    std::function<void()> DieAction;
    /// Run by the clip's "CompleteArrack" event.
    std::function<void()> ArrackComplete;

    /// Cross-fades to the weapon's idle state over 0.3 s of animator time.
    void PlayIdle();
    /// Cross-fades to the weapon's attack state over 0.3 s; into the attack already playing it
    /// restarts the attack.
    void PlayAttack();
    /// True while the animator's current state is the weapon's attack state.
    bool isPlayAttack() const;

    /// Animation event: runs `AttackAction`.
    void Attack();
    /// Animation event: runs `DieAction`.
    void Die();
    /// Animation event: runs `ArrackComplete`.
    void CompleteArrack();

    void onWake() override;

  private:
    void CrossFade(const char* suffix);
};
