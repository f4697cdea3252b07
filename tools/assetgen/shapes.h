// The shapes a manifest names (rect, roundrect, circle, ellipse, triangle, egg, diamond, bar), their
// style fields, and drawing one anti-aliased into a box of a canvas.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "entry.h"

namespace assetgen {

enum class ShapeKind { Rect, RoundRect, Circle, Ellipse, Triangle, Egg, Diamond, Bar };

struct Style {
    ShapeKind kind = ShapeKind::Rect;
    Rgba fill{255, 255, 255, 255};
    std::optional<Rgba> gradient;
    std::optional<Rgba> outline;
    double outlineWidth = 2.0;
    double radius = 0.0;
    std::string label;
    Rgba labelColour{0, 0, 0, 255};
    std::string svg;  // when set, the picture is this SVG document instead of the shape
};

// The manifest fields of a style, added to an entry's own fields for allowOnly.
std::vector<std::string_view> withStyleKeys(std::vector<std::string_view> keys);

// Reads the style fields of an entry whose shape is w x h pixels.
Style readStyle(const Entry& entry, int w, int h);

// Draws the shape (or the SVG picture) into the box (x0, y0, w, h); nothing lands outside the box.
void drawShape(Canvas& canvas, const Style& style, double x0, double y0, int w, int h);

}  // namespace assetgen
