// Clips the graphics below an object to that object's rectangle (scroll views' viewports).
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eg {

/// Contract: while enabled, nothing below the object is drawn outside its world rectangle, and a
/// pointer outside it hits nothing below it. Nested masks intersect. The clip is axis-aligned
/// (the bounding box of a rotated rectangle).
class RectMask : public Component {
  public:
    /// The clip rectangle in world space (screen pixels under a screen-space canvas).
    Rect clipRect() const;
};

}  // namespace eg
