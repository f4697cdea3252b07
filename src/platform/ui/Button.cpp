/*
 * Registers the button's template fields and works out, from its state and the groups around it,
 * whether it may be clicked and which tint it shows. Pointer down and up only flip pressed_, which
 * currentTint reads when it is next asked.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/CanvasGroup.h"

namespace eg {

EG_COMPONENT(Button) {
    type.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("transition", &Button::transition)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

void FieldCodec<Button::Transition>::read(const nlohmann::json& j, Button::Transition& v, BuildContext& ctx) {
    static const char* const names[] = {"None", "ColorTint"};
    ui::readNamedEnum(j, v, names, ctx);
}

bool Button::isInteractable() const {
    if (!interactable) return false;
    // The walk starts at the button's own object, so a group beside the button counts too. One
    // enabled group that refuses is enough.
    for (const Object* o = &object(); o; o = o->parent())
        for (auto* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

Color Button::currentTint(bool groupsInteractable) const {
    if (transition == Transition::None || !isActiveAndEnabled()) return Color::white();
    // Disabled wins over pressed: a held button that turns non-interactable shows disabledColor.
    if (!interactable || !groupsInteractable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::onWake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(object().getComponent<Graphic>());
}

void Button::onDisable() {
    // Drops a press in progress, so a button enabled again does not come back looking held.
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) g->setTint(Color::white());
}

void Button::onPointerDown(const PointerEvent&) { pressed_ = true; }

void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }

}  // namespace eg
