// Placeholder until the shop screen lands: the ad-reward shop screen, a screen of the UI root with nothing to
// show yet.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIShop : public eg::Component {
  public:
    /// Called once by the screens container at start-up; registers nothing yet.
    void Init() {}
};
