// The ad-offer dialog: a title, a text, an optional reward line and two buttons. Nothing opens it
// yet; it is ready for "OpenAdUI" once its `Init` is called.
#pragma once

#include <functional>
#include <memory>

#include "core/framework/UIAdArgs.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UiLocalization;

class UIAd : public eg::Component {
  public:
    eg::Ref<UiLocalization> title;
    eg::Ref<UiLocalization> text;
    /// The reward line: a text label on this object.
    eg::Ref<eg::Object> rewards;
    /// The main button and the second one, each with a localized label "text".
    eg::Ref<eg::Object> btn;
    eg::Ref<eg::Object> claimBtn;
    /// Run after the dialog closes; set by `Open`.
    std::function<void()> action;

    /// Listens to "OpenAdUI" and "CloseAdUI".
    void Init();
    void Open(std::shared_ptr<UIAdArgs> e);
    /// Hides the dialog, then runs the stored action.
    void Close(std::shared_ptr<UIAdArgs> e);
    /// Bound in the template: asks the ad manager to close, which sends "CloseAdUI".
    void CloseThisUI();

  protected:
    void onDestroy() override;

  private:
    bool listening = false;
};
