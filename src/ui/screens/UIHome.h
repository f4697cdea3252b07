// Placeholder until the home screen lands: the home screen, a screen of the UI root with nothing to show yet.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIHome : public eg::Component {
  public:
    /// Called once by the screens container at start-up; registers nothing yet.
    void Init() {}
    /// The battle button: starts a normal battle on the loaded stage.
    void Go();
};
