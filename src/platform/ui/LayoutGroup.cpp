/*
 * Lines children up inside a rectangle by measuring them first and then writing their anchors,
 * sizes and positions. arrangeLine sums the lengths, startOffset turns the free space into a
 * starting point, and place converts each upper-left corner into a pivot position.
 */
#include "platform/ui/LayoutGroup.h"

#include <utility>

#include "platform/scene/Object.h"

namespace eg {

std::vector<Object*> LayoutGroup::layoutChildren() const {
    std::vector<Object*> out;
    for (int i = 0; i < object().childCount(); ++i) {
        Object* c = object().child(i);
        if (c->activeSelf() && c->hasRect() && !c->destroyRequested()) out.push_back(c);
    }
    return out;
}

float LayoutGroup::startOffset(int axis, float used) const {
    const Vec2 size = object().rectSize();
    const float available = axis == 0 ? size.x : size.y;
    const float before = axis == 0 ? padding.left : padding.top;
    const float after = axis == 0 ? padding.right : padding.bottom;
    // With 200 available, 100 used and padding 10 before and 30 after, the surplus is 60; an align
    // of 0.5 starts the block at 10 + 30 = 40. A block that is too long makes the surplus
    // negative, so an align above 0 moves its start back before the padding.
    const float surplus = available - (used + before + after);
    const float align = axis == 0 ? alignmentX(childAlignment) : alignmentFromTop(childAlignment);
    return before + surplus * align;
}

void LayoutGroup::place(Object& child, float x, float y, Vec2 size) {
    // Layout runs every frame: an unchanged child keeps its cached world matrix.
    const RectData* now = std::as_const(child).rectData();
    const Vec2 pivot = now ? now->pivot : RectData{}.pivot;
    const Vec2 anchor{0, 1};
    // The anchor is the top edge and y grows upward, hence the minus. A 100 by 40 child at (10,
    // 20) with its pivot in the middle gets (60, -40).
    const Vec2 position{x + size.x * pivot.x, -(y + size.y * (1 - pivot.y))};
    if (now && now->anchorMin == anchor && now->anchorMax == anchor && now->sizeDelta == size &&
        now->anchoredPosition == position)
        return;
    RectData& rd = child.ensureRect();
    rd.anchorMin = rd.anchorMax = anchor;
    rd.sizeDelta = size;
    rd.anchoredPosition = position;
}

void LayoutGroup::arrangeLine(int axis, float spacing) const {
    const auto children = layoutChildren();
    // Also guards the spacing sum below, where size() - 1 would wrap round for an empty list.
    if (children.empty()) return;
    auto along = [axis](Vec2 v) { return axis == 0 ? v.x : v.y; };
    auto across = [axis](Vec2 v) { return axis == 0 ? v.y : v.x; };
    std::vector<Vec2> sizes;
    float total = 0;
    for (Object* c : children) {
        sizes.push_back(c->rectSize());
        total += along(sizes.back());
    }
    total += spacing * static_cast<float>(children.size() - 1);
    float at = startOffset(axis, total);
    for (size_t i = 0; i < children.size(); ++i) {
        // Across the line each child is aligned by its own size, so children of unequal size can
        // start at different offsets.
        const float cross = startOffset(1 - axis, across(sizes[i]));
        if (axis == 0)
            place(*children[i], at, cross, sizes[i]);
        else
            place(*children[i], cross, at, sizes[i]);
        at += along(sizes[i]) + spacing;
    }
}

}  // namespace eg
