/*
 * `Open` shows the screen and starts a routine that rewrites the label until it is stopped.
 * `Close` runs the caller's action and fades the canvas group, and the end of that fade calls
 * `StopAnimation`, which ends the routine and hides the object. The update panel is separate from
 * this cycle: showing it neither stops the routine nor starts a fade.
 */
#include "ui/screens/UILoad.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/data/MiscData.h"
#include "core/data/Utility.h"
#include "core/localization/UiLocalization.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/standins/ServiceFiles.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

EG_COMPONENT(UILoad) {
    type.field("loadingText", &UILoad::loadingText)
        .field("updata", &UILoad::updata)
        .method("GoUP", &UILoad::GoUP);
}

namespace {

constexpr const char* kLoadingKey = "UI/LOADING";
constexpr float kFadeSeconds = 0.5f;

// A missing panel or label is logged and skipped, so the other label is still filled.
void SetText(eg::Object* panel, const char* path, const std::string& text) {
    eg::Object* label = panel ? panel->find(path) : nullptr;
    eg::Text* t = label ? label->getComponent<eg::Text>() : nullptr;
    if (!t) {
        eg::Log::error(std::string("UILoad: the update panel has no label ") + path);
        return;
    }
    t->text = text;
}

}  // namespace

void UILoad::Open() {
    object().setActive(true);
    if (eg::Text* label = loadingText.get()) label->object().setActive(true);
    isAnimating = true;
    // Opening twice must not leave two routines writing the same label in turn.
    animation.stop();
    animation = startRoutine(AnimateLoadingText());
    if (auto* group = object().getComponent<eg::CanvasGroup>()) {
        // A fade still running from `Close` would go on lowering the alpha and then hide the
        // reopened screen.
        eg::tween::kill(group);
        group->alpha = 1;
    }
}

eg::Routine UILoad::AnimateLoadingText() {
    auto* localized = loadingText ? loadingText->object().getComponent<UiLocalization>() : nullptr;
    if (!localized) {
        eg::Log::error("UILoad: the loading text has no localized label");
        co_return;
    }
    localized->OnUI(kLoadingKey);
    co_await eg::WaitSeconds(0.1);
    if (eg::Text* label = loadingText.get()) label->object().setActive(true);
    static const char* const kDots[] = {".", "..", "..."};
    // The flag is read once per pass of three steps, about 0.9 s; `StopAnimation` also stops the
    // routine itself, so it need not wait for the pass to end.
    while (isAnimating) {
        for (const char* dots : kDots) {
            localized->OnUI(kLoadingKey, dots);
            co_await eg::WaitSeconds(0.3);
        }
    }
}

void UILoad::Close(const std::function<void()>& action) {
    // Runs while the screen is still opaque, so what the action changes at once is covered.
    if (action) action();
    auto* group = object().getComponent<eg::CanvasGroup>();
    if (!group) {
        StopAnimation();
        return;
    }
    // The fade outlives this call by half a second, so the callback holds a reference it can test
    // instead of a bare `this`.
    eg::Ref<UILoad> self(this);
    eg::tween::fade(group, 0, kFadeSeconds).onComplete([self] {
        if (UILoad* load = self.get()) load->StopAnimation();
    });
}

void UILoad::StopAnimation() {
    isAnimating = false;
    animation.stop();
    object().setActive(false);
}

void UILoad::UIUpdata() {
    eg::Object* panel = updata.get();
    if (!panel) {
        eg::Log::error("UILoad: the scene gives no update panel");
        return;
    }
    panel->setActive(true);
    // A version that is not set leaves just "v" on the label.
    SetText(panel, "panel/edition/current", "v" + MiscData::currentVersion.value_or(""));
    SetText(panel, "panel/edition/minimum", "v" + MiscData::minimumVersion.value_or(""));
}

void UILoad::GoUP() { Utility::OpenLinkSetting("storePage", "UILoad"); }
