/*
 * Moves a scroll view's content by a requested delta, cut back so that it still covers the
 * viewport. scrollBy measures content and viewport as upright boxes in the space of the content's
 * parent, clamps the enabled axes separately and adds the result to the anchored position. A zero
 * delta takes the same path, so it pulls back content that has left a gap.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(ScrollRect) {
    type.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}

namespace {
// An object's rectangle as a box in another object's local space (null: world space).
Rect rectIn(const Object& o, const Object* space) {
    const Rect r = o.localRect();
    const Mat4 m = space ? space->worldMatrix().inverse() * o.worldMatrix() : o.worldMatrix();
    const Vec3 c[4] = {m.transformPoint({r.x, r.y, 0}), m.transformPoint({r.x + r.w, r.y, 0}),
                       m.transformPoint({r.x, r.y + r.h, 0}), m.transformPoint({r.x + r.w, r.y + r.h, 0})};
    // Rotation or a negative scale can make a different corner the lowest, so the box is taken
    // over all four.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c)
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far to move along one axis so the content still covers the view.
float clampAxis(float d, float contentMin, float contentSize, float viewMin, float viewSize) {
    // Content that fits, within a small rounding margin, stays where it is, even off centre.
    if (contentSize <= viewSize + 1e-3f) return 0;
    const float newMin = contentMin + d, newMax = contentMin + contentSize + d;
    // With a view of 0 to 100 and content from -50 to 150, d = 80 would put the left edge at 30,
    // so d becomes 50. Content larger than the view cannot leave gaps at both ends, so at most one
    // of these corrections applies.
    if (newMin > viewMin) d -= newMin - viewMin;
    if (newMax < viewMin + viewSize) d += viewMin + viewSize - newMax;
    return d;
}
}  // namespace

Object& ScrollRect::viewportObject() const {
    Object* v = viewport.get();
    return v ? *v : object();
}

void ScrollRect::scrollBy(Vec2 delta) {
    Object* c = content.get();
    if (!c || !c->hasRect()) return;
    const Object* space = c->parent();
    const Rect view = rectIn(viewportObject(), space);
    const Rect box = rectIn(*c, space);
    const Vec2 d{horizontal ? clampAxis(delta.x, box.x, box.w, view.x, view.w) : 0,
                 vertical ? clampAxis(delta.y, box.y, box.h, view.y, view.h) : 0};
    if (d.x != 0 || d.y != 0) c->setAnchoredPosition(c->anchoredPosition() + d);
}

}  // namespace eg
