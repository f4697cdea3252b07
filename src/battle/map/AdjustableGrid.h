// The level editor's grid size and offset.
#pragma once

#include "platform/scene/Component.h"

/// Takes no part in play: a grid of `width` by `length` cells whose corner stands at (`xPos`,
/// `yPos`).
class AdjustableGrid : public eg::Component {
  public:
    float width = 1;
    float length = 1;
    float xPos = 0;
    float yPos = 0;
};
