// The base of the layout groups: places the active children of a rectangle in the Layout phase.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutJob.h"
#include "platform/ui/UiTypes.h"

namespace eg {

/// Contract: in each Layout phase (and on ui::layoutNow) an enabled group places its active
/// children that have rectangles; inactive children are skipped and take no space. Children are
/// anchored to the group's upper-left corner and positioned by their pivots; they keep their sizes
/// unless the group says otherwise (the grid gives every cell its cell size).
class LayoutGroup : public Component {
  public:
    LayoutGroup() { setLayoutJob(ui::kArrangeChildren); }

    Padding padding;
    /// Where the block of children sits when it is smaller than the rectangle.
    Alignment childAlignment = Alignment::UpperLeft;

    /// Places the children now.
    virtual void arrange() = 0;

  protected:
    /// The children that take part.
    std::vector<Object*> layoutChildren() const;
    /// The offset of a block of `used` units (padding not included) along an axis (0 x, 1 y)
    /// from the rectangle's left or top edge.
    float startOffset(int axis, float used) const;
    /// Puts a child with its upper-left corner at (x, y) units right of and below the group's
    /// upper-left corner, with the given size.
    static void place(Object& child, float x, float y, Vec2 size);
    /// Places the children one after another along an axis (0 = x, 1 = y) with spacing between
    /// neighbours, each aligned across the line; the row and column groups share it.
    void arrangeLine(int axis, float spacing) const;
};

}  // namespace eg
