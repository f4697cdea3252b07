// A polygon collider: one or more closed paths in the object's local units (around the offset).
//
// Contract:
// - When it wakes without paths on an object with a SpriteRenderer showing a sprite, it takes the
//   outline generated from that sprite (default threshold and tolerance); otherwise it stays empty
//   until paths are set.
// - Paths can be read and written at any time; writing one rebuilds the shapes at once.
// - A path may be concave: the world holds it as convex polygons of at most b2_maxPolygonVertices
//   corners (ear clipping, then neighbouring triangles merged while convex). A path that crosses
//   itself collides as its convex hull. Paths are solid: they cannot cut holes into each other.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/resources/Assets.h"

namespace eg {

class PolygonCollider2D : public Collider2D {
  public:
    int pathCount() const { return static_cast<int>(paths_.size()); }
    /// Grows (with empty paths) or shrinks the list of paths.
    void setPathCount(int count);
    /// The points of one path; an empty list for an index out of range.
    const std::vector<Vec2>& getPath(int index) const;
    /// Replaces one path (the list grows to hold the index); a negative index is ignored.
    void setPath(int index, std::vector<Vec2> points);
    /// All paths at once.
    const std::vector<std::vector<Vec2>>& paths() const { return paths_; }
    void setPaths(std::vector<std::vector<Vec2>> paths);
    /// The first path, and replacing every path by one.
    const std::vector<Vec2>& points() const { return getPath(0); }
    void setPoints(std::vector<Vec2> points);

    /// Replaces the paths with the outline traced from the sprite's alpha (see traceSpriteOutline):
    /// pixels with alpha above `alphaThreshold` (0..1) are solid, and the outline keeps within
    /// `tolerancePixels` texture pixels of the traced one. Returns false (paths emptied) when the
    /// sprite has no solid pixel.
    bool generateFromSprite(const Sprite& sprite, float alphaThreshold = 0.5f, float tolerancePixels = 1.0f);

    void onWake() override;

  protected:
    void buildShapes(b2Body& body, const Frame& frame) override;

  private:
    std::vector<std::vector<Vec2>> paths_;
};

}  // namespace eg
