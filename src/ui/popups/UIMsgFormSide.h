// The side-gift window: 50 gems, claimed after a first press that sends the player to the side bar.
#pragma once

#include "ui/popups/UIMsgBase.h"

/// The side gift window's payload.
class UIMsgFormSideArgs : public UIMsgArgs {
  public:
    /// The save record's `isAllow` when the window was asked for.
    bool isAllow = false;
};

class UIMsgFormSide : public UIMsgBase {
  public:
    /// Carries the button, with a text label "text".
    eg::Ref<eg::Object> botton;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
};
