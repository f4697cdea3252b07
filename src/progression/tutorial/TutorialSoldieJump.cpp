/*
 * Hops the child "people/all" between its rest height and 0.03 above it while the component is
 * enabled; the rest position is read once on waking, and every tween starts from it or returns to
 * it.
 */
#include "progression/tutorial/TutorialSoldieJump.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tweens.h"

EG_COMPONENT(TutorialSoldieJump) {}

namespace {
constexpr float kHop = 0.03f;
constexpr float kHopSeconds = 0.1f;
}  // namespace

void TutorialSoldieJump::onWake() {
    if (eg::Object* all = object().find("people/all")) {
        figure_ = all->ref();
        baselocalPosition = all->localPosition();
    }
}

void TutorialSoldieJump::onEnable() {
    eg::Object* all = figure_.get();
    if (!all) return;
    // The return move of an earlier disable may still be running; without the kill and the reset
    // the endless yoyo would start part-way up.
    eg::tween::kill(all);
    all->setLocalPosition(baselocalPosition);
    eg::tween::localMoveY(all, baselocalPosition.y + kHop, kHopSeconds)
        .setEase(eg::Ease::InOutSine)
        .setLoops(-1, eg::LoopType::Yoyo);
}

void TutorialSoldieJump::onDisable() {
    eg::Object* all = figure_.get();
    if (!all) return;
    eg::tween::kill(all);
    eg::tween::localMove(all, baselocalPosition, kHopSeconds);
}
