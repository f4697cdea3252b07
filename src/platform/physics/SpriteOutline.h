// Polygon outlines for colliders: traced from a sprite's alpha, and split into the small convex
// polygons that a physics shape can hold.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

namespace eg {

/// A closed outline: the last point connects back to the first, which is not repeated.
using Path2D = std::vector<Vec2>;

/// Traces the outer outlines of the sprite's opaque pixels (alpha above `alphaThreshold` x 255) with
/// marching squares through the pixel centres, then simplifies each with Ramer-Douglas-Peucker
/// (`tolerancePixels`, in texture pixels). Holes are left out, so an outline is always solid.
/// Pixels that touch only at a corner belong to the same outline. Points are in the sprite's local
/// units (origin at the pivot, y up, pixelsPerUnit pixels per unit) and run counter-clockwise.
/// Outlines that simplify below three points (lone pixels) are dropped; a sprite without pixels gives none.
std::vector<Path2D> traceSpriteOutline(const Sprite& sprite, float alphaThreshold, float tolerancePixels);

/// Signed area of a closed outline: positive when it runs counter-clockwise.
float signedArea(const Path2D& path);

/// Splits a closed outline (either winding) into convex counter-clockwise polygons of at most
/// `maxVertices` corners: duplicate and collinear points are dropped, a convex outline is fanned,
/// anything else is cut into triangles by ear clipping and neighbouring triangles are merged while
/// the union stays convex. An outline that crosses or touches itself is replaced by its convex hull.
/// Fewer than three distinct points give none.
std::vector<Path2D> convexPolygons(const Path2D& path, int maxVertices);

}  // namespace eg
