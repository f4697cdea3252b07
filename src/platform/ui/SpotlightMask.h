// A veil over its whole rectangle with one rectangular hole, and a hit filter that lets the pointer
// through over a chosen object: the tutorial's spotlight.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"

namespace eg {

class Object;

/// Contract:
/// - Without a hole the mask draws its plain rectangle; with one it draws eight vertices in four
///   bands around the hole (see mesh()). The hole is in the mask's own local space (origin at the
///   pivot), so it is used directly as mesh coordinates.
/// - The mesh is rebuilt only after setVerticesDirty(); setHole() marks it, so callers that want
///   to avoid rebuilds compare before they set.
/// - Hit filter: a point inside the mask's rectangle hits it, unless passThrough is set and the
///   point lies inside passThrough's world rectangle; then the pointer goes on to what is under.
class SpotlightMask : public Graphic {
  public:
    struct Mesh {
        std::vector<Vec2> vertices;  // local space
        std::vector<int> triangles;  // three indices per triangle
    };

    /// Where touches pass; null: the whole mask swallows them.
    Ref<Object> passThrough;

    /// Stores the hole's lower-left and upper-right corners and marks the mesh for a rebuild.
    /// Both corners at zero mean no hole.
    void setHole(Vec2 min, Vec2 max);
    Vec2 holeMin() const { return holeMin_; }
    Vec2 holeMax() const { return holeMax_; }
    /// False when both corners are (within 1e-10 squared) zero.
    bool hasHole() const;
    /// The mesh is rebuilt before it is next read or drawn.
    void setVerticesDirty();
    /// How many times the mesh has been marked for a rebuild (for tests of needless rebuilds).
    int dirtyCount() const { return dirtyCount_; }
    /// The current mesh, rebuilt first when marked.
    const Mesh& mesh();

    bool hitTest(Vec2 screenPoint) const override;
    void appendDraw(const GraphicDrawContext& ctx, std::vector<ui::DrawItem>& out) override;

  private:
    Vec2 holeMin_{0, 0};
    Vec2 holeMax_{0, 0};
    Mesh mesh_;
    bool dirty_ = true;
    int dirtyCount_ = 0;
    Rect builtFor_{0, 0, 0, 0};  // the rectangle the mesh was built for; a resize rebuilds too
};

}  // namespace eg
