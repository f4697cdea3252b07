/*
 * Draws a rectangle with an optional rectangular hole and decides which points it catches. The
 * mesh is kept in local space and rebuilt lazily in mesh(), when marked dirty or when the
 * rectangle has changed; appendDraw turns it into world-space vertices. The visible hole and the
 * object that lets the pointer through are independent: hitTest never looks at the hole, so a
 * caller has to keep the two in step.
 */
#include "platform/ui/SpotlightMask.h"

#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(SpotlightMask) {
    type.field<Color>("color", &SpotlightMask::color)
        .field<bool>("raycastTarget", &SpotlightMask::raycastTarget)
        .field("passThrough", &SpotlightMask::passThrough);
}

namespace {
// Compares the squared length, so the limit is a distance of 1e-5 units.
bool nearZero(Vec2 v) { return v.x * v.x + v.y * v.y < 1e-10f; }
}  // namespace

void SpotlightMask::setHole(Vec2 min, Vec2 max) {
    holeMin_ = min;
    holeMax_ = max;
    setVerticesDirty();
}

// One corner at zero is still a hole; only both together mean none.
bool SpotlightMask::hasHole() const { return !(nearZero(holeMin_) && nearZero(holeMax_)); }

void SpotlightMask::setVerticesDirty() {
    dirty_ = true;
    ++dirtyCount_;
}

const SpotlightMask::Mesh& SpotlightMask::mesh() {
    const Rect r = object().localRect();
    // The rectangle is compared as well because a resize or pivot change does not call
    // setVerticesDirty(), and so does not raise dirtyCount_ either.
    if (!dirty_ && r.x == builtFor_.x && r.y == builtFor_.y && r.w == builtFor_.w && r.h == builtFor_.h)
        return mesh_;
    dirty_ = false;
    builtFor_ = r;
    mesh_.vertices.clear();
    mesh_.triangles.clear();
    const float L = r.x, B = r.y, R = r.x + r.w, T = r.y + r.h;
    if (!hasHole()) {
        mesh_.vertices = {{L, B}, {R, B}, {R, T}, {L, T}};
        mesh_.triangles = {0, 1, 2, 0, 2, 3};
        return mesh_;
    }
    const Vec2 a = holeMin_, b = holeMax_;
    // Outer corners 0 to 3 run from the top left, and hole corners 4 to 7 follow in the same
    // order, so corner i faces corner i + 4. The top band, for example, is 0, 1, 5, 4. Reordering
    // the vertices breaks the index list below.
    mesh_.vertices = {{L, T}, {R, T}, {R, B}, {L, B}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}, {a.x, a.y}};
    // Four bands around the hole: top, right, bottom, left.
    mesh_.triangles = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};
    return mesh_;
}

bool SpotlightMask::hitTest(Vec2 screenPoint) const {
    if (!Graphic::hitTest(screenPoint)) return false;
    const Object* through = passThrough.get();
    if (!through) return true;
    return !through->worldRect().contains(screenPoint);
}

void SpotlightMask::appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) {
    const Mesh& m = mesh();
    ui::DrawItem item = makeQuad(ui::DrawKind::Mesh, object().localRect(), ctx);
    // Vertices are pushed in mesh order, which lets the mesh's triangle indices be reused
    // unchanged.
    for (const Vec2& v : m.vertices) item.vertices.push_back({toWorld(v), {0, 0}, item.color});
    item.indices = m.triangles;
    if (visibleInClip(item)) out.push_back(std::move(item));
}

}  // namespace eg
