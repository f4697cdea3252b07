/*
 * Puts a toast's text on its label at full opacity, then fades the canvas to zero and deactivates
 * the object.
 */
#include "ui/popups/UIMsgTop.h"

#include "core/localization/UiLocalization.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

EG_COMPONENT(UIMsgTop) { type.field("text", &UIMsgTop::text).field("canvas", &UIMsgTop::canvas); }

namespace {
constexpr float kFadeTime = 5;
}

void UIMsgTop::SetData(std::shared_ptr<UITipArgs> e) {
    object().setActive(true);
    if (auto* label = text ? text->object().getComponent<UiLocalization>() : nullptr) label->OnUI(e->text);
    if (!canvas) return;
    // A fade left from an earlier toast must stop first, or its completion would hide the new one.
    eg::tween::kill(canvas.get());
    canvas->alpha = 1;
    // The completion checks this reference, as the toast may be gone by then.
    eg::Ref<eg::Object> self(&object());
    eg::tween::fade(canvas.get(), 0, kFadeTime).onComplete([self] {
        if (self) self->setActive(false);
    });
}
