// Gives its object a fresh polygon collider with fewer vertices than the sprite's outline.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace eg {
class PolygonCollider2D;
}

namespace Collider2DOptimization {

/// Replaces the object's polygon collider with one traced anew from its sprite and simplifies every
/// path with Ramer-Douglas-Peucker. Nothing in the game calls `Init`; a template binding can.
class PolygonColliderOptimizer : public eg::Component {
  public:
    /// The largest distance, in the collider's local units, by which a dropped vertex may lie off
    /// the simplified path.
    float tolerance = 0.18f;
    /// The collider `Init` added; null before.
    eg::PolygonCollider2D* coll = nullptr;
    /// The collider's paths before simplification.
    std::vector<std::vector<eg::Vec2>> originalPaths;

    /// Destroys the object's polygon collider (if any), adds a new one (which takes the sprite's
    /// outline), keeps its paths in `originalPaths` and sets each path to its simplification.
    void Init();

    /// Ramer-Douglas-Peucker over an open path. A path of fewer than three points comes back as it
    /// is; trailing points equal to the first are left out first. A point's distance from a
    /// segment whose ends coincide is its distance from that point.
    static std::vector<eg::Vec2> DouglasPeuckerReduction(const std::vector<eg::Vec2>& points,
                                                         double tolerance);
    /// The distance of `p` from the line through `a` and `b`; from `a` when they coincide.
    static double PerpendicularDistance(eg::Vec2 a, eg::Vec2 b, eg::Vec2 p);
};

}  // namespace Collider2DOptimization
