/*
 * Holds outlines as paths of local points and turns them into convex Box2D shapes. Every path
 * setter ends in the base class's rebuild, which calls buildShapes only while the collider is
 * live; before onWake the setters just store.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

#include "platform/physics/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(PolygonCollider2D) {
    type.property("points", &PolygonCollider2D::setPoints)
        .property("paths", &PolygonCollider2D::setPaths)
        .property<Vec2>("offset", &PolygonCollider2D::setOffset)
        .property<float>("density", &PolygonCollider2D::setDensity);
}

void PolygonCollider2D::setPathCount(int count) {
    paths_.resize(static_cast<size_t>(std::max(0, count)));
    rebuild();
}

const std::vector<Vec2>& PolygonCollider2D::getPath(int index) const {
    // Static, so the reference handed out for a bad index stays valid.
    static const std::vector<Vec2> kNone;
    return index >= 0 && index < pathCount() ? paths_[static_cast<size_t>(index)] : kNone;
}

void PolygonCollider2D::setPath(int index, std::vector<Vec2> points) {
    if (index < 0) return;
    // Growing fills the gap with empty paths: index 3 on one path adds empty 1 and 2.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    rebuild();
}

void PolygonCollider2D::setPaths(std::vector<std::vector<Vec2>> paths) {
    paths_ = std::move(paths);
    rebuild();
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) { setPaths({std::move(points)}); }

bool PolygonCollider2D::generateFromSprite(const Sprite& sprite, float alphaThreshold,
                                           float tolerancePixels) {
    setPaths(traceSpriteOutline(sprite, alphaThreshold, tolerancePixels));
    // The earlier paths are already replaced, even when this is false.
    return !paths_.empty();
}

void PolygonCollider2D::onWake() {
    Collider2D::onWake();
    // Paths set before waking win over the sprite's outline.
    if (!paths_.empty()) return;
    if (auto* renderer = object().getComponent<SpriteRenderer>(); renderer && renderer->sprite)
        generateFromSprite(*renderer->sprite);
}

void PolygonCollider2D::buildShapes(b2Body& body, const Frame& frame) {
    for (const auto& path : paths_) {
        Path2D placed;
        placed.reserve(path.size());
        // The offset turns and scales too: offset (1, 0), point (1, 1) and doubled axes give (4,
        // 2).
        for (Vec2 p : path) placed.push_back(frame.apply(offset() + p));
        // addConvexPolygon drops shapes above this corner limit.
        for (const Path2D& shape : convexPolygons(placed, b2_maxPolygonVertices))
            addConvexPolygon(body, shape);
    }
}

}  // namespace eg
