// A scroll view: content moved by dragging the pointer inside a clipped viewport.
#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutJob.h"
#include "platform/scene/Ref.h"

namespace eg {

/// Contract:
/// - A pointer that goes down on anything inside the scroll view and moves more than the drag
///   threshold drags the content along the enabled axes; that press then clicks nothing.
/// - The content is kept covering the viewport: it never moves so far that a gap opens at an edge,
///   and on an axis where it is smaller than the viewport it does not move. This is re-applied in
///   every Layout phase, so content that shrinks is brought back.
/// - The viewport is the object given (its own object when not set); put a RectMask on it to clip.
class ScrollRect : public Component {
  public:
    ScrollRect() { setLayoutJob(ui::kClampContent); }

    Ref<Object> content;
    Ref<Object> viewport;
    bool horizontal = true;
    bool vertical = true;

    /// Pointer movement (screen pixels) before a press turns into a drag.
    static constexpr float kDragThreshold = 10;

    /// Moves the content by a delta in the content parent's units, clamped as above.
    void scrollBy(Vec2 delta);
    /// Applies the clamp without moving.
    void clampContent() { scrollBy({0, 0}); }
    /// The viewport object (the given one, else the scroll view's own).
    Object& viewportObject() const;
};

}  // namespace eg
