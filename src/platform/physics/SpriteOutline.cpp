#include "platform/physics/SpriteOutline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

namespace eg {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Twice the signed area of the triangle o, a, b: positive for a left turn.
double cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

double distance(Vec2 a, Vec2 b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

double segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0) return distance(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Ramer-Douglas-Peucker between two kept points; an explicit stack keeps long outlines off the call stack.
void markKept(const Path2D& pts, size_t first, size_t last, double tolerance, std::vector<char>& keep) {
    std::vector<std::pair<size_t, size_t>> spans{{first, last}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        if (b <= a + 1) continue;
        double worst = -1;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i)
            if (const double d = segmentDistance(pts[i], pts[a], pts[b]); d > worst) worst = d, at = i;
        if (worst > tolerance) {
            keep[at] = 1;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
}

// A closed outline is anchored at its first point and the point farthest from it, so that both
// halves are simplified as open runs.
Path2D simplifyClosed(const Path2D& path, double tolerance) {
    const size_t n = path.size();
    if (n < 3) return path;
    size_t far = 1;
    double best = -1;
    for (size_t i = 1; i < n; ++i)
        if (const double d = distance(path[i], path[0]); d > best) best = d, far = i;
    Path2D ring(path);
    ring.push_back(path[0]);
    std::vector<char> keep(n + 1, 0);
    keep[0] = keep[far] = keep[n] = 1;
    markKept(ring, 0, far, tolerance, keep);
    markKept(ring, far, n, tolerance, keep);
    Path2D out;
    for (size_t i = 0; i < n; ++i)
        if (keep[i]) out.push_back(path[i]);
    return out;
}

// Drops repeated points, a repeated closing point and points on a straight line (or on a spike).
Path2D cleaned(const Path2D& in) {
    float extent = 1;
    for (Vec2 v : in) extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    const double eps = 1e-6 * extent;
    Path2D p;
    for (Vec2 v : in)
        if (p.empty() || distance(v, p.back()) > eps) p.push_back(v);
    while (p.size() > 1 && distance(p.front(), p.back()) <= eps) p.pop_back();
    for (bool changed = true; changed && p.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3;) {
            const size_t n = p.size();
            const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (std::fabs(cross(a, b, c)) <= 1e-6 * distance(a, b) * distance(b, c) + 1e-12) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (p.size() < 3) p.clear();
    return p;
}

// Counter-clockwise and turning once around: a convex polygon that does not wind over itself.
bool isConvex(const Path2D& p) {
    const size_t n = p.size();
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        const double cr = cross(a, b, c);
        if (cr <= 0) return false;
        const double dot = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.x) - b.x) +
                           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.y) - b.y);
        turning += std::atan2(cr, dot);
    }
    return std::fabs(turning - 2 * kPi) < 1e-3;
}

Path2D convexHull(Path2D pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return {};
    Path2D hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull.size() >= 3 ? hull : Path2D{};
}

// A convex polygon with too many corners becomes a fan of convex polygons sharing its first corner.
std::vector<Path2D> fan(const Path2D& p, size_t maxVertices) {
    if (p.size() <= maxVertices) return {p};
    std::vector<Path2D> out;
    for (size_t i = 1; i + 1 < p.size();) {
        const size_t end = std::min(i + maxVertices - 2, p.size() - 1);
        Path2D shape{p[0]};
        for (size_t k = i; k <= end; ++k) shape.push_back(p[k]);
        out.push_back(std::move(shape));
        i = end;
    }
    return out;
}

// Whether the segments ab and cd share a point (crossing, touching or overlapping).
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto within = [](Vec2 p, Vec2 q, Vec2 r) {  // r lies in the box of pq (r collinear with it)
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) || (d3 == 0 && within(a, b, c)) ||
           (d4 == 0 && within(a, b, d));
}

// No two edges meet except neighbours at their shared corner.
bool isSimple(const Path2D& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (segmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

bool inTriangle(Vec2 x, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, x) >= 0 && cross(b, c, x) >= 0 && cross(c, a, x) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon into index triangles. False when no ear can be
// cut, which rounding can cause on nearly degenerate outlines.
bool earClip(const Path2D& p, std::vector<std::vector<int>>& triangles) {
    std::vector<int> ring(p.size());
    std::iota(ring.begin(), ring.end(), 0);
    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool cut = false;
        for (size_t k = 0; k < m && !cut; ++k) {
            const int a = ring[(k + m - 1) % m], b = ring[k], c = ring[(k + 1) % m];
            const double cr = cross(p[a], p[b], p[c]);
            // A corner left straight by an earlier cut adds no area: drop it.
            const bool straight = std::fabs(cr) <= 1e-9 * distance(p[a], p[b]) * distance(p[b], p[c]);
            if (!straight) {
                if (cr < 0) continue;
                bool empty = true;
                for (int x : ring) {
                    if (x == a || x == b || x == c || p[x] == p[a] || p[x] == p[b] || p[x] == p[c]) continue;
                    if (inTriangle(p[x], p[a], p[b], p[c])) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                triangles.push_back({a, b, c});
            }
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(k));
            cut = true;
        }
        if (!cut) return false;
    }
    if (cross(p[ring[0]], p[ring[1]], p[ring[2]]) > 0) triangles.push_back({ring[0], ring[1], ring[2]});
    return true;
}

bool convexIndices(const Path2D& p, const std::vector<int>& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = p[poly[(i + n - 1) % n]], b = p[poly[i]], c = p[poly[(i + 1) % n]];
        if (cross(a, b, c) < -1e-9 * distance(a, b) * distance(b, c)) return false;
    }
    return true;
}

// The union of two polygons across an edge they share (opposite directions), or empty.
std::vector<int> joined(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j) {
            if (a[i] != b[(j + 1) % nb] || a[(i + 1) % na] != b[j]) continue;
            std::vector<int> out;
            for (size_t k = 0; k < na; ++k)
                out.push_back(a[(i + 1 + k) % na]);  // from the shared edge's end to its start
            for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);  // b's corners off the edge
            return out;
        }
    return {};
}

}  // namespace

float signedArea(const Path2D& path) {
    double twice = 0;
    for (size_t i = 0, n = path.size(); i < n; ++i) {
        const Vec2 a = path[i], b = path[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

std::vector<Path2D> traceSpriteOutline(const Sprite& sprite, float alphaThreshold, float tolerancePixels) {
    if (!sprite.texture || sprite.w <= 0 || sprite.h <= 0) return {};
    const Texture& tex = *sprite.texture;
    if (tex.width <= 0 || tex.height <= 0 || !tex.hasAlpha()) return {};
    // Samples sit at pixel centres, y up from the sprite's bottom row, with a border of empty
    // samples so that every outline closes.
    const int w = sprite.w, h = sprite.h, gw = w + 2, gh = h + 2;
    const float limit = std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f;
    std::vector<uint8_t> solid(static_cast<size_t>(gw) * gh, 0);
    for (int j = 1; j <= h; ++j)
        for (int i = 1; i <= w; ++i)
            solid[static_cast<size_t>(j) * gw + i] =
                tex.alphaAt(sprite.x + i - 1, sprite.y + (h - j)) > limit;
    auto at = [&](int i, int j) { return solid[static_cast<size_t>(j) * gw + i] != 0; };
    // A crossing lies halfway along the grid edge between two samples: even ids for the edge to the
    // right of sample (i, j), odd ids for the edge above it.
    auto across = [&](int i, int j) { return (j * gw + i) * 2; };
    auto up = [&](int i, int j) { return (j * gw + i) * 2 + 1; };
    auto pointOf = [&](int id) {
        const int cell = id / 2, i = cell % gw, j = cell / gw;
        return id % 2 == 0 ? Vec2{static_cast<float>(i), j - 0.5f} : Vec2{i - 0.5f, static_cast<float>(j)};
    };
    // Walking each cell's corners counter-clockwise, a segment runs from where the walk leaves the
    // solid to where it next enters it, which keeps the solid on the segment's left. At a saddle this
    // joins the two solid corners.
    std::vector<int> next(static_cast<size_t>(gw) * gh * 2, -1);
    for (int j = 0; j + 1 < gh; ++j)
        for (int i = 0; i + 1 < gw; ++i) {
            const bool corner[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const int edge[4] = {across(i, j), up(i + 1, j), across(i, j + 1), up(i, j)};
            std::array<int, 4> ids{};
            std::array<bool, 4> leaving{};
            int m = 0;
            for (int k = 0; k < 4; ++k)
                if (corner[k] != corner[(k + 1) % 4]) ids[m] = edge[k], leaving[m] = corner[k], ++m;
            for (int q = 0; q < m; ++q)
                if (leaving[q]) next[ids[q]] = ids[(q + 1) % m];
        }
    std::vector<Path2D> outlines;
    std::vector<char> used(next.size(), 0);
    for (size_t start = 0; start < next.size(); ++start) {
        if (next[start] < 0 || used[start]) continue;
        Path2D loop;
        for (int id = static_cast<int>(start); id >= 0 && !used[id]; id = next[id]) {
            used[id] = 1;
            loop.push_back(pointOf(id));
        }
        if (signedArea(loop) <= 0) continue;  // a hole
        Path2D simple = simplifyClosed(loop, std::max(0.0f, tolerancePixels));
        if (simple.size() < 3) continue;
        for (Vec2& v : simple)
            v = {(v.x - sprite.pivot.x * w) / sprite.pixelsPerUnit,
                 (v.y - sprite.pivot.y * h) / sprite.pixelsPerUnit};
        outlines.push_back(std::move(simple));
    }
    return outlines;
}

std::vector<Path2D> convexPolygons(const Path2D& path, int maxVertices) {
    const size_t maxV = static_cast<size_t>(std::max(3, maxVertices));
    Path2D p = cleaned(path);
    if (p.size() < 3) return {};
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (isConvex(p)) return fan(p, maxV);
    std::vector<std::vector<int>> shapes;
    if (!isSimple(p) || !earClip(p, shapes)) return fan(convexHull(p), maxV);
    // Greedy merging of neighbours while the union stays convex and small enough.
    for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            if (shapes[a].size() + shapes[b].size() - 2 > maxV) continue;
            std::vector<int> u = joined(shapes[a], shapes[b]);
            if (u.empty() || !convexIndices(p, u)) continue;
            shapes[a] = std::move(u);
            shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(b));
            b = a;  // look again from the start for more neighbours of the grown polygon
        }
    std::vector<Path2D> out;
    for (const auto& shape : shapes) {
        Path2D poly;
        for (int i : shape) poly.push_back(p[i]);
        out.push_back(std::move(poly));
    }
    return out;
}

}  // namespace eg
