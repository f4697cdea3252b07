// The home screen over the home map: the row of stage slots with the current stage selected, the
// battle button, the page buttons and the buttons of the race encyclopedia and the side gift.
#pragma once

#include <memory>

#include "core/framework/UIHomeArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIHome : public eg::Component {
  public:
    /// The parent of the stage slots; child i (a `SlotLevelView`) is stage i + 1.
    eg::Ref<eg::Object> container;
    /// The zero-based index of the current stage, written by each refresh.
    int num = 0;

    /// Called once by the screens container at start-up: listens to "RefreshHome" and
    /// "RefreshSoltHome" until the screen is destroyed.
    void Init();

    /// Both redraw the stage slots for the payload's current stage; the page is not shown.
    void Refresh(std::shared_ptr<UIHomeArgs> e);
    void RefreshSolt(std::shared_ptr<UIHomeArgs> e);

    /// The battle button: a normal battle on the loaded stage.
    void Go();
    /// The page buttons.
    void NetEra();
    void UpEra();
    /// The side-gift popup.
    void FormSisd();
    /// The race encyclopedia popup.
    void ShowGeneBank();
    /// Bound in the template; they do nothing.
    void AdCollect() {}
    void Addesktop() {}

  protected:
    void onDestroy() override;

  private:
    bool listening = false;
    void DrawSlots(int stage);
};
