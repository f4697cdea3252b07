// A pressable UI element: press handlers from the template and from code, and a colour tint.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiTypes.h"

namespace eg {

/// Contract:
/// - A click fires onClick when the pointer is released over the element that got the press
///   (the same object routes both), while the button is active, enabled and interactable and every
///   CanvasGroup above it is interactable.
/// - interactable is apart from the component's enabled flag: a disabled button is no pointer
///   target at all (the pointer goes on to its ancestors); a non-interactable one still catches the
///   pointer but never clicks.
/// - onClick keeps the template's bindings apart from handlers added at run time (see Signal).
class Button : public Component, public PointerHandler {
  public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Signal onClick;
    Transition transition = Transition::ColorTint;
    /// Tinted by the state; the first graphic on the button's object when not set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    bool isInteractable() const;  // interactable and every CanvasGroup above allows it
    /// Held down by the pointer since a down that routed here.
    bool isPressed() const { return pressed_; }
    /// The tint for the current state (used by the draw list; white with no transition).
    Color currentTint(bool groupsInteractable) const;

    void onWake() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

  private:
    bool pressed_ = false;
};

template <>
struct FieldCodec<Button::Transition> {
    static void read(const nlohmann::json& j, Button::Transition& v, BuildContext& ctx);
};

}  // namespace eg
