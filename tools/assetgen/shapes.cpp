/*
 * Reads a manifest entry's style fields into a checked Style, then paints that style into a box of
 * a canvas. Drawing relies on what the reading settled: a known kind, a radius and outline width
 * within half the shorter side, and a label made of known glyphs. An SVG style goes straight to
 * drawSvg; otherwise a ShapeField gives the signed distance from each pixel to the shape's edge,
 * and drawShape turns that distance into shares of fill and outline. The label is stamped last,
 * over the finished shape.
 */
#include "shapes.h"

#include "font.h"
#include "svg.h"

namespace assetgen {
namespace {

struct ShapeName {
    const char* name;
    ShapeKind kind;
};

// The array size must equal the number of rows. A spare row would hold a null name, which the
// comparison in readStyle cannot take.
constexpr std::array<ShapeName, 8> kShapeNames = {{{"rect", ShapeKind::Rect},
                                                   {"roundrect", ShapeKind::RoundRect},
                                                   {"circle", ShapeKind::Circle},
                                                   {"ellipse", ShapeKind::Ellipse},
                                                   {"triangle", ShapeKind::Triangle},
                                                   {"egg", ShapeKind::Egg},
                                                   {"diamond", ShapeKind::Diamond},
                                                   {"bar", ShapeKind::Bar}}};

// Has to name each key that readStyle reads, or allowOnly would turn down an entry that uses it.
const std::vector<std::string_view> kStyleKeys = {"shape",  "fill",          "gradient", "outline",
                                                  "radius", "outline_width", "label",    "label_colour"};

}  // namespace

std::vector<std::string_view> withStyleKeys(std::vector<std::string_view> keys) {
    keys.insert(keys.end(), kStyleKeys.begin(), kStyleKeys.end());
    return keys;
}

// The size matters because the limits for outline and radius come from the shorter side.
// entry.fail has to leave the function: the lookup result is dereferenced right after the check.
Style readStyle(const Entry& entry, int w, int h) {
    Style style;
    const std::string shape = entry.text("shape", "rect");
    auto known = std::find_if(kShapeNames.begin(), kShapeNames.end(),
                              [&](const ShapeName& s) { return shape == s.name; });
    if (known == kShapeNames.end()) {
        std::string names;
        for (const ShapeName& s : kShapeNames) names += (names.empty() ? "" : ", ") + std::string(s.name);
        entry.fail("unknown shape " + inQuotes(shape) + " (expected one of " + names + ")");
    }
    style.kind = known->kind;
    style.fill = entry.colour("fill", style.fill);
    style.gradient = entry.optionalColour("gradient");
    style.outline = entry.optionalColour("outline");

    // Half the shorter side is the deepest an outline or corner can go, 10 for a 40x20 shape. A
    // width given in the entry must respect it, while the default is quietly clipped: 2.0 becomes
    // 1.5 in a 3x3 shape.
    const double half = std::min(w, h) / 2.0;
    if (entry.has("outline_width")) {
        if (!style.outline) entry.fail("\"outline_width\" needs \"outline\"");
        style.outlineWidth = entry.number("outline_width", 0.1, half);
    } else {
        style.outlineWidth = std::min(style.outlineWidth, half);
    }
    if (entry.has("radius")) {
        if (style.kind != ShapeKind::RoundRect) entry.fail("\"radius\" applies to roundrect only");
        style.radius = entry.number("radius", 0.0, half);
    } else {
        // A 40x20 shape gets corners of 5 pixels. The value is stored for all kinds, but
        // ShapeField reads it for RoundRect alone.
        style.radius = std::min(w, h) / 4.0;
    }

    style.label = entry.text("label", "");
    // Must pass before the label is drawn, because drawLabel dereferences glyphFor's result
    // without a test.
    for (char c : style.label) {
        if (!glyphFor(c)) {
            entry.fail("\"label\" " + inQuotes(style.label) + " may hold only digits, letters and spaces");
        }
    }
    if (!style.label.empty() && labelScale(style.label, w, h) == 0) {
        entry.fail("\"label\" " + inQuotes(style.label) + " does not fit a " + std::to_string(w) + "x" +
                   std::to_string(h) + " shape");
    }
    style.labelColour = entry.colour("label_colour", style.labelColour);
    return style;
}

namespace {

struct Point {
    double x;
    double y;
};

// Signed distance to a shape laid in a box (negative inside), in pixels, y downwards.
class ShapeField {
  public:
    // Keeps the box as centre and half extents, then prepares what distance() needs for this kind:
    // a corner radius or a polygon. The initialiser list must set centre and extents first, since
    // roundOutline reads them.
    ShapeField(const Style& style, double x0, double y0, double w, double h)
        : kind_(style.kind), cx_(x0 + w / 2), cy_(y0 + h / 2), hx_(w / 2), hy_(h / 2) {
        switch (kind_) {
            case ShapeKind::Rect:
                radius_ = 0;
                break;
            case ShapeKind::RoundRect:
                radius_ = std::min(style.radius, std::min(hx_, hy_));
                break;
            case ShapeKind::Bar:
            case ShapeKind::Circle:
                // For a bar this rounds the short ends completely: a 40x10 bar is a rounded box
                // with radius 5. A circle in a box that is not square keeps to the shorter side
                // and sits in the middle.
                radius_ = std::min(hx_, hy_);
                break;
            case ShapeKind::Triangle:
                polygon_ = {{x0, y0 + h}, {x0 + w, y0 + h}, {cx_, y0}};
                break;
            case ShapeKind::Diamond:
                polygon_ = {{cx_, y0}, {x0 + w, cy_}, {cx_, y0 + h}, {x0, cy_}};
                break;
            case ShapeKind::Ellipse:
                polygon_ = roundOutline(0.0);
                break;
            case ShapeKind::Egg:
                polygon_ = roundOutline(kEggTaper);
                break;
        }
    }

    double distance(double px, double py) const {
        switch (kind_) {
            case ShapeKind::Rect:
            case ShapeKind::RoundRect:
            case ShapeKind::Bar:
                return roundBox(px, py);
            case ShapeKind::Circle:
                return std::hypot(px - cx_, py - cy_) - radius_;
            default:
                return polygon(px, py);
        }
    }

  private:
    // How much narrower the egg's top half is than its bottom half.
    static constexpr double kEggTaper = 0.2;

    // An ellipse (taper 0) or an egg, as a polygon fine enough that the chords stay well under
    // a tenth of a pixel from the curve.
    std::vector<Point> roundOutline(double taper) const {
        // Approximates the perimeter and spends about one vertex on every two pixels. A 50x30 box
        // gives 125.7 pixels, so 63 vertices, rounded up to 64. The multiple of four puts vertices
        // exactly at the top, bottom and both sides, so an ellipse touches its box there.
        const double perimeter = kPi * (hx_ + hy_);
        int n = std::clamp(static_cast<int>(std::ceil(perimeter / 2)), 32, 512);
        n = (n + 3) / 4 * 4;
        std::vector<Point> unit(n);
        double widest = 0;
        for (int i = 0; i < n; ++i) {
            const double angle = 2 * kPi * i / n;
            const double up = std::cos(angle);
            // `up` runs from 1 at the top to -1 at the bottom, so a taper of 0.2 scales the width
            // by 0.8 near the top and 1.2 near the bottom.
            unit[i] = {std::sin(angle) * (1 - taper * up), up};
            widest = std::max(widest, std::abs(unit[i].x));
        }
        std::vector<Point> points(n);
        // Tapering moves the widest point and makes it wider than 1; dividing by it fits the
        // outline to the box again. The minus turns `up` into y downwards.
        for (int i = 0; i < n; ++i) points[i] = {cx_ + unit[i].x / widest * hx_, cy_ - unit[i].y * hy_};
        return points;
    }

    double roundBox(double px, double py) const {
        // Measures from the inner box on whose corners the rounding is centred, then takes the
        // radius off. In a 40x20 box with radius 5, a point 20 to the right of the centre has qx 5
        // and qy -5, giving 5 + 0 - 5 = 0, on the edge. The centre has -15 and -5, giving 0 - 5 -
        // 5 = -10.
        const double qx = std::abs(px - cx_) - hx_ + radius_;
        const double qy = std::abs(py - cy_) - hy_ + radius_;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        const double inside = std::min(std::max(qx, qy), 0.0);
        return outside + inside - radius_;
    }

    // Finds the nearest edge by squared distance, leaving one square root for the end, and flips
    // the sign for each edge crossed by a horizontal ray, so an odd count means inside.
    // Neighbouring vertices must differ, because the squared edge length is a divisor.
    double polygon(double px, double py) const {
        const std::size_t n = polygon_.size();
        double nearest =
            (px - polygon_[0].x) * (px - polygon_[0].x) + (py - polygon_[0].y) * (py - polygon_[0].y);
        double sign = 1.0;
        // j trails i and starts at the last vertex, which closes the polygon.
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const double ex = polygon_[j].x - polygon_[i].x;
            const double ey = polygon_[j].y - polygon_[i].y;
            const double wx = px - polygon_[i].x;
            const double wy = py - polygon_[i].y;
            // Position along the edge of the point closest to the pixel; the clamp stops it at the
            // edge's ends.
            const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            const double bx = wx - ex * t;
            const double by = wy - ey * t;
            nearest = std::min(nearest, bx * bx + by * by);
            // An edge counts from its upper end inclusive to its lower end exclusive. A ray
            // through a shared vertex is therefore not counted twice where the outline passes on
            // downwards, and horizontal edges never count.
            const bool a = py >= polygon_[i].y;
            const bool b = py < polygon_[j].y;
            const bool c = ex * wy > ey * wx;
            if ((a && b && c) || (!a && !b && !c)) sign = -sign;
        }
        return sign * std::sqrt(nearest);
    }

    ShapeKind kind_;
    double cx_, cy_, hx_, hy_;
    double radius_ = 0;
    std::vector<Point> polygon_;
};

void drawLabel(Canvas& canvas, const Style& style, int x0, int y0, int w, int h) {
    if (style.label.empty()) return;
    const int scale = labelScale(style.label, w, h);
    // The last character needs no gap column after it; counting one would push the text off
    // centre.
    const int textWidth = static_cast<int>(style.label.size()) * kGlyphAdvance - 1;
    const int left = x0 + (w - textWidth * scale) / 2;
    const int top = y0 + (h - kGlyphHeight * scale) / 2;
    const Premul ink = premultiply(style.labelColour);
    for (std::size_t i = 0; i < style.label.size(); ++i) {
        const Glyph glyph = *glyphFor(style.label[i]);
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int col = 0; col < kGlyphWidth; ++col) {
                // The highest of the kGlyphWidth bits is the leftmost column.
                if (!(glyph[row] & (1 << (kGlyphWidth - 1 - col)))) continue;
                const int gx = left + (static_cast<int>(i) * kGlyphAdvance + col) * scale;
                const int gy = top + row * scale;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) canvas.blend(gx + dx, gy + dy, ink);
                }
            }
        }
    }
}

}  // namespace

void drawShape(Canvas& canvas, const Style& style, double x0, double y0, int w, int h) {
    if (!style.svg.empty()) {
        drawSvg(canvas, style.svg, static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), w, h);
        return;
    }
    const ShapeField field(style, x0, y0, w, h);
    // A fractional box covers the pixels it touches: x0 = 10.5 with width 20 spans columns 10 to
    // 30. Clipping to the canvas keeps the loops off pixels that do not exist.
    const int xBegin = std::max(0, static_cast<int>(std::floor(x0)));
    const int yBegin = std::max(0, static_cast<int>(std::floor(y0)));
    const int xEnd = std::min(canvas.width(), static_cast<int>(std::ceil(x0 + w)));
    const int yEnd = std::min(canvas.height(), static_cast<int>(std::ceil(y0 + h)));
    const Rgba& top = style.fill;
    const Rgba& bottom = style.gradient ? *style.gradient : style.fill;
    const Premul outline = style.outline ? premultiply(*style.outline) : Premul{};
    const double inset = style.outline ? style.outlineWidth : 0.0;

    // d is the distance at the pixel's centre, and coverage falls from 1 to 0 over the pixel
    // around the edge. With a 2 pixel outline, d = -1 is all outline, d = -2 is half outline and
    // half fill, and d = -2.5 is all fill.
    auto shade = [&](int x, int y, double d) {
        const double shapeCover = std::clamp(0.5 - d, 0.0, 1.0);
        if (shapeCover <= 0) return;
        // Sampled at the middle of the row: with h = 4 the rows take 0.125, 0.375, 0.625 and 0.875
        // of the way from fill to gradient.
        const double t = std::clamp((y + 0.5 - y0) / h, 0.0, 1.0);
        const Premul fill = premultiply(top[0] + (bottom[0] - top[0]) * t, top[1] + (bottom[1] - top[1]) * t,
                                        top[2] + (bottom[2] - top[2]) * t, top[3] + (bottom[3] - top[3]) * t);
        const double fillCover = std::min(std::clamp(0.5 - (d + inset), 0.0, 1.0), shapeCover);
        const Premul inner = scaled(fill, fillCover);
        const Premul ring = scaled(outline, shapeCover - fillCover);
        // Fill and ring share the pixel side by side, so they are added and blended once. Blending
        // them in turn would let the background show through along the seam.
        canvas.blend(x, y, {inner.r + ring.r, inner.g + ring.g, inner.b + ring.b, inner.a + ring.a});
    };

    // The distance changes by at most one pixel per pixel, so one sample at a tile's centre
    // tells whether the whole tile is outside or solid fill; only tiles on an edge are shaded
    // pixel by pixel. The result is the same as shading every pixel, only much faster for the
    // polygon shapes.
    constexpr int kTile = 8;
    // Half the tile's diagonal, about 5.66, bounds how far a pixel centre can lie from the tile's
    // centre; the extra pixel is margin. Tiles cut short at the box's end are smaller, so the
    // bound still holds.
    const double reach = std::hypot(kTile / 2.0, kTile / 2.0) + 1.0;
    // Stands for the distance in a filled tile: deep enough that fill coverage clamps to 1 and the
    // ring gets nothing.
    const double solid = -(inset + 1.5);
    for (int ty = yBegin; ty < yEnd; ty += kTile) {
        const int tyEnd = std::min(ty + kTile, yEnd);
        for (int tx = xBegin; tx < xEnd; tx += kTile) {
            const int txEnd = std::min(tx + kTile, xEnd);
            const double centre = field.distance((tx + txEnd) / 2.0, (ty + tyEnd) / 2.0);
            if (centre - reach >= 0.5) continue;
            const bool filled = centre + reach <= -(inset + 0.5);
            // Filled tiles still go through shade, because the gradient changes from row to row.
            for (int y = ty; y < tyEnd; ++y) {
                for (int x = tx; x < txEnd; ++x)
                    shade(x, y, filled ? solid : field.distance(x + 0.5, y + 0.5));
            }
        }
    }
    drawLabel(canvas, style, static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), w, h);
}

}  // namespace assetgen
