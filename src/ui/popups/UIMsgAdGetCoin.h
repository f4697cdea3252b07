// The ad-coin window: coins for watching an interstitial ad.
#pragma once

#include "ui/popups/UIMsgBase.h"

namespace eg {
class Text;
class Button;
}  // namespace eg

/// The ad-coin window's payload; it carries nothing but its kind.
class UIMsgAdGetCoinArgs : public UIMsgArgs {};

class UIMsgAdGetCoin : public UIMsgBase {
  public:
    eg::Ref<eg::Text> cointext;
    eg::Ref<eg::Button> okBtn;

    /// The amount is taken once here: what the window shows is what its ad pays.
    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
};
