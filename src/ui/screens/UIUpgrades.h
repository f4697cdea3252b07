// Placeholder until the upgrade screen lands: the upgrade screen, a screen of the UI root with nothing to
// show yet.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIUpgrades : public eg::Component {
  public:
    /// Called once by the screens container at start-up; registers nothing yet.
    void Init() {}
};
