/*
 * Gives popup windows their shared opening and closing. `SetData` activates the window, stores the
 * close callback and zooms in; `CloseUI` blocks input, zooms out and then deactivates it. The
 * `closing` flag spans the zoom-out.
 */
#include "ui/popups/UIMsgBase.h"

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace {
constexpr float kAnimTime = 0.1f;
constexpr float kSmall = 0.6f;
constexpr float kDim = 0.4f;

eg::CanvasGroup* Group(const eg::Ref<eg::Object>& o) {
    return o ? o->getComponent<eg::CanvasGroup>() : nullptr;
}
}  // namespace

void UIMsgBase::SetPressable(bool on) {
    auto* group = object().getComponent<eg::CanvasGroup>();
    // Added on first use, so a template need not carry a canvas group.
    if (!group) group = object().addComponent<eg::CanvasGroup>();
    group->interactable = on;
}

void UIMsgBase::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> /*arg*/) {
    object().setActive(true);
    close = std::move(closeAction);
    closing = false;
    SetPressable(true);
    if (main) {
        // A close still zooming out would otherwise hide the window that was just reopened.
        eg::tween::kill(main.get());
        main->setLocalScale({kSmall, kSmall, kSmall});
        eg::tween::scale(main.get(), 1, kAnimTime);
    }
    if (auto* group = Group(mask)) {
        eg::tween::kill(group);
        group->alpha = kDim;
        eg::tween::fade(group, 1, kAnimTime);
    }
}

void UIMsgBase::Refresh(std::shared_ptr<UIMsgArgs> /*arg*/) {}

void UIMsgBase::CloseUI() {
    // A second call during the animation, or on a hidden window, does nothing, so the callback
    // runs once per closing.
    if (closing || !object().activeSelf()) return;
    closing = true;
    SetPressable(false);
    if (main) {
        eg::tween::kill(main.get());
        main->setLocalScale({1, 1, 1});
        eg::Ref<UIMsgBase> self(this);
        // The window is hidden only when the 0.1 s zoom ends; hiding it at once would cut the
        // animation off.
        eg::tween::scale(main.get(), kSmall, kAnimTime).onComplete([self] {
            if (!self) return;
            self->closing = false;
            self->object().setActive(false);
        });
    } else {
        closing = false;
        object().setActive(false);
    }
    if (auto* group = Group(mask)) {
        eg::tween::kill(group);
        group->alpha = 1;
        eg::tween::fade(group, kDim, kAnimTime);
    }
    // Runs as the animation starts, while the window is still visible, unless it has no `main`
    // part.
    if (close) close();
}
