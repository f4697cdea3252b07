/*
 * Gives a button press feedback: pointer down can lower its content and shrink it, and pointer up
 * can play a sound and undo both. The text shift and Breathe act on Target(), while the press zoom
 * scales the component's own object.
 */
#include "ui/widgets/ButtonInteraction.h"

#include "core/audio/SoundControl.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

EG_COMPONENT(ButtonInteraction) {
    type.field("isPlayTextAnimation", &ButtonInteraction::isPlayTextAnimation)
        .field("isPlaySFX", &ButtonInteraction::isPlaySFX)
        .field("isPlayZoomAnimation", &ButtonInteraction::isPlayZoomAnimation)
        .field("target", &ButtonInteraction::target)
        .method("Breathe", &ButtonInteraction::Breathe);
}

namespace {
constexpr float kShift = 11;
constexpr float kZoomTime = 0.1f;
}  // namespace

// Falls back to the button's own object when no target is assigned.
eg::Object* ButtonInteraction::Target() const { return target ? target.get() : &object(); }

// Moves the direct children, not the target itself, relative to where they are now, so each shift
// down needs one equal shift up.
void ButtonInteraction::Shift(float dy) {
    eg::Object* t = Target();
    for (int i = 0; i < t->childCount(); ++i) {
        eg::Object* c = t->child(i);
        const eg::Vec2 p = c->anchoredPosition();
        c->setAnchoredPosition({p.x, p.y + dy});
    }
}

void ButtonInteraction::onPointerDown(const eg::PointerEvent& /*event*/) {
    auto* button = object().getComponent<eg::Button>();
    // A disabled button gives no feedback either: its press does nothing.
    if (!button || !button->enabled() || !button->isInteractable()) return;
    // `isopen` remembers that the content is lowered, so a second press can't lower it by another
    // 11.
    if (isPlayTextAnimation && !isopen) {
        Shift(-kShift);
        isopen = true;
    }
    if (isPlayZoomAnimation) {
        eg::tween::kill(&object());
        // A zoom cut off halfway leaves an odd scale, so each press starts again from full size.
        object().setLocalScale({1, 1, 1});
        eg::tween::scale(&object(), 0.9f, kZoomTime).setEase(eg::Ease::OutBack);
    }
}

void ButtonInteraction::onPointerUp(const eg::PointerEvent& /*event*/) {
    auto* button = object().getComponent<eg::Button>();
    if (!button || !button->enabled() || !button->isInteractable()) return;
    if (isPlaySFX) SoundControl::PlaySFX("btn_up");
    if (isPlayTextAnimation && isopen) {
        Shift(kShift);
        isopen = false;
    }
    if (isPlayZoomAnimation) {
        eg::tween::kill(&object());
        eg::tween::scale(&object(), 1, kZoomTime).setEase(eg::Ease::OutBack);
    }
}

void ButtonInteraction::Breathe() {
    eg::Object* t = Target();
    eg::tween::kill(t);
    // Starts narrow and tall and swings to wide and flat and back without end; only a kill stops
    // it, which is why a new call begins with one.
    t->setLocalScale({0.95f, 1.1f, 1});
    eg::tween::scale(t, eg::Vec3{1.1f, 0.95f, 1}, 0.8f)
        .setEase(eg::Ease::InOutSine)
        .setLoops(-1, eg::LoopType::Yoyo);
}

void ButtonInteraction::onDestroy() { eg::tween::kill(&object()); }
