// The total boosts window: the summed attack and health bonus of all owned cards.
#pragma once

#include "ui/popups/UIMsgBase.h"

class UiLocalization;

/// The total boosts window's payload.
class UIMsgTotalBoostsArgs : public UIMsgArgs {
  public:
    /// The summed bonuses as fractions: 0.04 is 4 %.
    float atk = 0;
    float hp = 0;
};

class UIMsgTotalBoosts : public UIMsgBase {
  public:
    eg::Ref<UiLocalization> atk;
    eg::Ref<UiLocalization> hp;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;

    /// A bonus fraction as the window writes it: 0.5 becomes "50%".
    static std::string Percent(float fraction);
};
