// Placeholder until the dungeon screen lands: the dungeon screen, a screen of the UI root with nothing to
// show yet.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class UIDungeons : public eg::Component {
  public:
    /// The key display: where the key fly effect lands.
    eg::Ref<eg::Object> key;
    /// Called once by the screens container at start-up; registers nothing yet.
    void Init() {}
};
