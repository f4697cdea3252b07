// Press feedback of a button: labels shift down while held, an optional zoom, the click sound.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandler.h"

class ButtonInteraction : public eg::Component, public eg::PointerHandler {
  public:
    bool isPlayTextAnimation = true;
    bool isPlaySFX = true;
    bool isPlayZoomAnimation = false;
    /// Whose children shift; the button's own object when unset.
    eg::Ref<eg::Object> target;
    /// The labels are shifted down now.
    bool isopen = false;

    /// Starts the endless breathing loop.
    void Breathe();

    void onPointerDown(const eg::PointerEvent& event) override;
    void onPointerUp(const eg::PointerEvent& event) override;
    void onDestroy() override;

  private:
    eg::Object* Target() const;
    void Shift(float dy);
};
