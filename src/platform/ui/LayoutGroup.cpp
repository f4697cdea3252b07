#include "platform/ui/LayoutGroup.h"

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
    const float surplus = available - (used + before + after);
    const float align = axis == 0 ? alignmentX(childAlignment) : alignmentFromTop(childAlignment);
    return before + surplus * align;
}

void LayoutGroup::place(Object& child, float x, float y, Vec2 size) {
    RectData& rd = child.ensureRect();
    rd.anchorMin = rd.anchorMax = {0, 1};
    rd.sizeDelta = size;
    rd.anchoredPosition = {x + size.x * rd.pivot.x, -(y + size.y * (1 - rd.pivot.y))};
}

}  // namespace eg
