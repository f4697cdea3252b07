/*
 * Holds the geometry and colour work that graphics share. Local rectangles go through the object's
 * world matrix to become item corners, and colour, button tint and group alpha are multiplied into
 * one draw colour. A subclass builds an item, then asks visibleInClip whether to keep it.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/scene/Object.h"

namespace eg {

void Graphic::onWake() { object().ensureRect(); }

bool Graphic::hitTest(Vec2 screenPoint) const {
    // Taking the point into local space lets a plain rectangle test work for a rotated or mirrored
    // object.
    const Vec3 local = object().worldMatrix().inverse().transformPoint({screenPoint.x, screenPoint.y, 0});
    return object().localRect().contains({local.x, local.y});
}

Color Graphic::drawColor(const GraphicDrawContext& ctx) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * ctx.alpha};
}

Vec2 Graphic::toWorld(Vec2 local) const {
    return object().worldMatrix().transformPoint({local.x, local.y, 0}).xy();
}

void Graphic::worldCorners(Rect r, Vec2 out[4]) const {
    const Mat4 m = object().worldMatrix();
    out[0] = m.transformPoint({r.x, r.y, 0}).xy();
    out[1] = m.transformPoint({r.x + r.w, r.y, 0}).xy();
    out[2] = m.transformPoint({r.x + r.w, r.y + r.h, 0}).xy();
    out[3] = m.transformPoint({r.x, r.y + r.h, 0}).xy();
}

ui::DrawItem Graphic::makeQuad(ui::DrawKind kind, Rect local, const GraphicDrawContext& ctx) const {
    ui::DrawItem item;
    item.kind = kind;
    item.object = &object();
    // With no vertices the item counts as a quad; a mesh can start from it too and take over its
    // colour and clip.
    worldCorners(local, item.corners);
    item.color = drawColor(ctx);
    item.clipped = ctx.clipped;
    item.clip = ctx.clip;
    return item;
}

bool Graphic::visibleInClip(const ui::DrawItem& item) {
    if (!item.clipped) return true;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    auto add = [&](Vec2 p) {
        // The first point seeds the box; starting from zero would stretch it to the origin.
        if (first) {
            x0 = x1 = p.x, y0 = y1 = p.y;
            first = false;
            return;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    };
    if (item.vertices.empty())
        for (const Vec2& c : item.corners) add(c);
    else
        for (const auto& v : item.vertices) add(v.position);
    const Rect& c = item.clip;
    // Touching edges do not overlap: with a clip from x 0 to 100, an item starting at 100 is
    // dropped. The test uses the bounding box, so a rotated item may pass although its shape
    // misses the clip.
    return x1 > c.x && x0 < c.x + c.w && y1 > c.y && y0 < c.y + c.h;
}

}  // namespace eg
