/*
 * Plays a soldier's idle and attack states and passes the clips' events on to callbacks held in
 * public fields. CrossFade joins the weapon's name to a suffix, and isPlayAttack builds the same
 * string to recognise the state, so both must keep the same naming. The event methods are
 * registered by name, because the clips find them that way.
 */
#include "battle/units/AnimatorTook.h"

#include <string>

#include "core/data/Formula.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(AnimatorTook) {
    type.field("weapen", &AnimatorTook::weapen)
        .method("Attack", &AnimatorTook::Attack)
        .method("Die", &AnimatorTook::Die)
        .method("CompleteArrack", &AnimatorTook::CompleteArrack);
}

namespace {
// A duration in seconds, not a fraction of the clip.
constexpr float kCrossFadeSeconds = 0.3f;
}  // namespace

void AnimatorTook::onWake() { animator = object().getComponent<eg::Animator>(); }

void AnimatorTook::PlayIdle() { CrossFade("_idle"); }

void AnimatorTook::PlayAttack() { CrossFade("_attack"); }

bool AnimatorTook::isPlayAttack() const {
    return animator && animator->currentState() == Formula::GetWeapenName(weapen) + "_attack";
}

void AnimatorTook::Attack() {
    if (AttackAction) AttackAction();
}

void AnimatorTook::Die() {
    if (DieAction) DieAction();
}

void AnimatorTook::CompleteArrack() {
    if (ArrackComplete) ArrackComplete();
}

void AnimatorTook::CrossFade(const char* suffix) {
    if (animator) animator->crossFade(Formula::GetWeapenName(weapen) + suffix, kCrossFadeSeconds);
}
