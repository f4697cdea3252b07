#include "battle/map/PolygonColliderOptimizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/PolygonCollider2D.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

namespace Collider2DOptimization {

EG_COMPONENT(PolygonColliderOptimizer) {
    type.field("tolerance", &PolygonColliderOptimizer::tolerance)
        .method("Init", &PolygonColliderOptimizer::Init);
}

void PolygonColliderOptimizer::Init() {
    // Every polygon collider goes, also one an earlier call in this frame added: destruction only
    // happens at the end of the frame, and a leftover would keep the unsimplified outline.
    for (auto* old : object().getComponents<eg::PolygonCollider2D>())
        if (!old->destroyRequested()) scene().destroy(old);
    originalPaths.clear();
    coll = nullptr;

    coll = object().addComponent<eg::PolygonCollider2D>();
    for (int i = 0; i < coll->pathCount(); ++i) originalPaths.push_back(coll->getPath(i));
    for (size_t i = 0; i < originalPaths.size(); ++i)
        coll->setPath(static_cast<int>(i),
                      DouglasPeuckerReduction(originalPaths[i], static_cast<double>(tolerance)));
}

double PolygonColliderOptimizer::PerpendicularDistance(eg::Vec2 a, eg::Vec2 b, eg::Vec2 p) {
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y, px = p.x, py = p.y;
    const double base = std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
    // A segment whose ends coincide has no line through it: measure from the point itself,
    // instead of dividing by zero.
    if (base == 0) return std::sqrt((px - ax) * (px - ax) + (py - ay) * (py - ay));
    const double area = std::fabs(0.5 * (ax * by + bx * py + px * ay - bx * ay - px * by - ax * py));
    return area / base * 2;
}

std::vector<eg::Vec2> PolygonColliderOptimizer::DouglasPeuckerReduction(const std::vector<eg::Vec2>& points,
                                                                        double tolerance) {
    if (points.size() < 3) return points;
    const size_t first = 0;
    size_t last = points.size() - 1;
    std::vector<size_t> keep = {first, last};
    // A closed outline may repeat its first point at the end; simplify up to the last distinct one.
    while (last > first && points[last] == points[first]) --last;
    if (last == first) return points;
    keep.push_back(last);

    // Spans still to split; a stack instead of recursion, since traced outlines can be long.
    std::vector<std::pair<size_t, size_t>> spans = {{first, last}};
    while (!spans.empty()) {
        const auto [from, to] = spans.back();
        spans.pop_back();
        double farthest = 0;
        size_t at = 0;
        for (size_t i = from + 1; i < to; ++i) {
            const double d = PerpendicularDistance(points[from], points[to], points[i]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest > tolerance && at != 0) {
            keep.push_back(at);
            spans.push_back({at, to});
            spans.push_back({from, at});
        }
    }
    std::sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
    std::vector<eg::Vec2> out;
    out.reserve(keep.size());
    for (size_t i : keep) out.push_back(points[i]);
    return out;
}

}  // namespace Collider2DOptimization
