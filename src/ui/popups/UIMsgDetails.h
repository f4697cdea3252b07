// The card details window: one owned card with its bonus, and the button that raises its level.
#pragma once

#include <memory>

#include "core/data/CardData.h"
#include "ui/popups/UIMsgBase.h"

class UiLocalization;

/// The card details window's payload.
class UIMsgDetailsArg : public UIMsgArgs {
  public:
    /// The owned entry of the live card record, not a copy.
    std::shared_ptr<CardData> card;
};

class UIMsgDetails : public UIMsgBase {
  public:
    /// Carries the `CardShowUI` tile.
    eg::Ref<eg::Object> cardShow;
    eg::Ref<UiLocalization> nameText;
    eg::Ref<UiLocalization> details;
    /// Carries the upgrade button.
    eg::Ref<eg::Object> btn;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
};
