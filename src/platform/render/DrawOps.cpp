/*
 * Records draw calls as a list instead of drawing them at once, so that calls can be left out or
 * compared with those of another list. Each adding method appends vertices and indices to two
 * shared arrays and one op that refers to them by offset; finish then works out the op's touched
 * box, opaque box and hash, or takes the op back. cullHidden runs from the last op to the first,
 * since only later calls can cover earlier ones, and draw replays what is left in the order it was
 * added. Positions are stored in target pixels with y down, so clear must set the size before
 * anything is added.
 */
#include "platform/render/DrawOps.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Draw.h"

namespace eg {

namespace {

// The clamp comes first because converting a float outside 0 to 255 to Uint8 is undefined. A value
// of 0.5 becomes 127.5 and rounds to 128; 1.5 becomes 255.
Uint8 channel(float v) { return static_cast<Uint8>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// finish looks for exactly this pattern, (a, b, c) then (a, c, d), when it searches for opaque
// quads. Another order would draw the same but hide nothing beneath it.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Far enough past any target to stand for "off it", near enough to turn into an int.
constexpr float kFar = 1e7f;

// Floor, not a plain cast, which would round towards zero: -0.5 must land in pixel -1.
int floorPixel(float v) { return static_cast<int>(std::floor(std::clamp(v, -kFar, kFar))); }
int ceilPixel(float v) { return static_cast<int>(std::ceil(std::clamp(v, -kFar, kFar))); }

// The right and bottom edges are exclusive: x 10 with width 30 gives x0 10 and x1 40.
PixelBox boxOf(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// Word by word over the bytes: equal calls hash alike, and a change anywhere changes the hash.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
        // Multiplying carries changes only towards the high bits, so this folds them back into the
        // low ones before the next word.
        h ^= h >> 29;
    }
    void add(const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 4; bytes -= 4, p += 4) {
            std::uint32_t w;
            std::memcpy(&w, p, 4);
            add(w);
        }
        for (; bytes > 0; --bytes, ++p) add(*p);
    }
};

// The pixels whose every point lies in [a, b] along one axis, after `inset` from either end.
void innerSpan(float a, float b, float inset, int& from, int& to) {
    // Rounds inwards, so partly covered pixels stay out: 10.2 to 20.7 without inset gives 11 to
    // 20, the end exclusive. The ends may come in either order. A span too narrow for a whole
    // pixel gives from above to, as 10.2 to 10.8 gives 11 and 10.
    from = ceilPixel(std::min(a, b) + inset);
    to = floorPixel(std::max(a, b) - inset);
}

}  // namespace

// Boxes that do not meet give a result turned inside out (x1 below x0 or y1 below y0), so callers
// test for an empty box afterwards.
PixelBox PixelBox::cut(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void DrawOps::clear(Vec2 size) {
    size_ = size;
    ops_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawOps::addBackground(Color color) {
    // Alpha is forced to 255 whatever the colour says, so the background counts as opaque over the
    // whole target and hides anything added before it.
    const SDL_Color c{channel(color.r), channel(color.g), channel(color.b), 255};
    const float w = size_.x, h = size_.y;
    DrawOp op;
    op.replace = true;
    op.firstVertex = static_cast<int>(vertices_.size());
    op.vertexCount = 4;
    op.firstIndex = static_cast<int>(indices_.size());
    op.indexCount = 6;
    for (SDL_FPoint p : {SDL_FPoint{0, h}, SDL_FPoint{w, h}, SDL_FPoint{w, 0}, SDL_FPoint{0, 0}})
        vertices_.push_back({p, c, {0, 0}});
    indices_.insert(indices_.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
    ops_.push_back(op);
    // The null renderer is fine here because finish uses it only for textured calls.
    finish(nullptr, nullptr, nullptr);
}

// Runs before anything is appended, so a texture that cannot be uploaded leaves the list
// untouched.
bool DrawOps::start(SDL_Renderer* r, Texture* texture, int vertexCount, DrawOp& op) const {
    SDL_Texture* tex = texture ? gpuTexture(r, *texture) : nullptr;
    if (texture && !tex) return false;
    op.texture = tex;
    // Asked after gpuTexture, which may have just made the upload. The serial tells two uploads
    // apart even if a freed texture's address is used again.
    op.upload = texture ? gpuUploadSerial(r, *texture) : 0;
    op.firstVertex = static_cast<int>(vertices_.size());
    op.vertexCount = vertexCount;
    op.firstIndex = static_cast<int>(indices_.size());
    return true;
}

void DrawOps::addQuad(SDL_Renderer* r, Texture* texture, Rect source, const Vec2 corners[4], Color tint,
                      const SDL_Rect* clip) {
    // std::min and std::max in finish would pass over a NaN, leaving a box that ignores that
    // corner, so the whole quad is refused.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return;
    if (tint.a <= 0) return;
    DrawOp op;
    if (!start(r, texture, 4, op)) return;
    op.indexCount = 6;
    const SDL_Color c = toSdl(tint);
    SDL_FPoint uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (texture) {
        // The source is in texels from the top left: {16, 8, 32, 8} of a 64 x 32 texture gives u
        // 0.25 to 0.75 and v 0.25 to 0.5. The divisors are not zero, as start has already refused
        // an empty texture.
        const float u0 = source.x / texture->width, u1 = (source.x + source.w) / texture->width;
        const float vTop = source.y / texture->height, vBottom = (source.y + source.h) / texture->height;
        uv[0] = {u0, vBottom}, uv[1] = {u1, vBottom}, uv[2] = {u1, vTop}, uv[3] = {u0, vTop};
    }
    // Corners come with y up and are flipped here: on a target 600 high, y 100 becomes 500. The
    // order is lower left, lower right, upper right, upper left, for an upright quad.
    for (int i = 0; i < 4; ++i) vertices_.push_back({{corners[i].x, size_.y - corners[i].y}, c, uv[i]});
    indices_.insert(indices_.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
    ops_.push_back(op);
    finish(r, texture, clip);
}

// Unlike addQuad, this takes positions already in target pixels with y down. Indices count from
// the mesh's own first vertex and are stored unchanged, since draw passes a pointer to that
// vertex.
void DrawOps::addMesh(SDL_Renderer* r, Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount, const SDL_Rect* clip) {
    for (int i = 0; i < vertexCount; ++i)
        if (!std::isfinite(vertices[i].position.x) || !std::isfinite(vertices[i].position.y)) return;
    DrawOp op;
    if (!start(r, texture, vertexCount, op)) return;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // A bad index would read past the vertices: only whole triangles with valid corners are kept.
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        indices_.insert(indices_.end(), {a, b, c});
    }
    // Counted from what was stored, as triangles may have been left out: nine indices with one bad
    // triangle give 6.
    op.indexCount = static_cast<int>(indices_.size()) - op.firstIndex;
    ops_.push_back(op);
    finish(r, texture, clip);
}

// Works on the last op, so the caller must have pushed the op and its geometry. The pointers into
// the arrays hold only because nothing is appended in here.
void DrawOps::finish(SDL_Renderer* r, const Texture* texture, const SDL_Rect* clip) {
    DrawOp& op = ops_.back();
    const SDL_Vertex* v = &vertices_[op.firstVertex];
    const int* idx = &indices_[op.firstIndex];
    // Cuts both arrays back to where the op began, which works only while it is the last one. The
    // op reference and the pointers are dead afterwards, so callers return at once.
    const auto drop = [&] {
        vertices_.resize(op.firstVertex);
        indices_.resize(op.firstIndex);
        ops_.pop_back();
    };
    if (clip) {
        op.clipped = true;
        op.clip = *clip;
    }

    // The pixels it can touch, the colours and the part of the texture it shows.
    float minX = kFar, minY = kFar, maxX = -kFar, maxY = -kFar;
    float minU = 1, minV = 1, maxU = 0, maxV = 0;
    bool anyShows = false, allOpaque = true;
    // Goes through the indices, so vertices that no triangle uses do not widen the box or affect
    // the colour tests.
    for (int i = 0; i < op.indexCount; ++i) {
        const SDL_Vertex& p = v[idx[i]];
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
        minU = std::min(minU, p.tex_coord.x), maxU = std::max(maxU, p.tex_coord.x);
        minV = std::min(minV, p.tex_coord.y), maxV = std::max(maxV, p.tex_coord.y);
        // One visible corner is enough to keep the call, because colours blend across a triangle;
        // hiding what lies below needs every corner opaque.
        anyShows |= p.color.a > 0;
        allOpaque &= p.color.a == 255;
    }
    PixelBox target{0, 0, static_cast<int>(size_.x), static_cast<int>(size_.y)};
    if (op.clipped) target = target.cut(boxOf(op.clip));
    // Rounded outwards, unlike the opaque part: 10.2 to 20.7 touches pixels 10 to 21. Too large a
    // box costs some culling, while too small a one could hide a visible call.
    op.box = PixelBox{floorPixel(minX), floorPixel(minY), ceilPixel(maxX), ceilPixel(maxY)}.cut(target);
    if (op.box.empty() || !anyShows) return drop();
    if (texture) {
        // Filtering reads a texel beyond the part shown on each side.
        const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
        const int x0 = floorPixel(minU * w) - 1, y0 = floorPixel(minV * h) - 1;
        // For u 0.25 to 0.5 of a texture 64 wide, texels 16 to 32 are shown and x0 is 15 with
        // width 18.
        const SDL_Rect read{x0, y0, ceilPixel(maxU * w) + 1 - x0, ceilPixel(maxV * h) + 1 - y0};
        if (textureCoverage(r, *texture, read) == Coverage::Clear) return drop();
    }

    // The opaque part: the largest axis-aligned quadrilateral among its triangle pairs (a, b, c),
    // (a, c, d) whose colours are all opaque and whose texture, for the pixels it shows, too.
    if (allOpaque) {
        for (int t = 0; t + 5 < op.indexCount; t += 6) {
            const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
            if (idx[t + 3] != a || idx[t + 4] != c) continue;
            const SDL_Vertex* q[4] = {&v[a], &v[b], &v[c], &v[idx[t + 5]]};
            const auto& p0 = q[0]->position;
            const auto& p1 = q[1]->position;
            const auto& p2 = q[2]->position;
            const auto& p3 = q[3]->position;
            // Edges 0-1 and 2-3 along x, or along y; the texture's axes follow the target's.
            const bool alongX =
                p0.y == p1.y && p2.y == p3.y && p1.x == p2.x && p3.x == p0.x &&
                q[0]->tex_coord.y == q[1]->tex_coord.y && q[2]->tex_coord.y == q[3]->tex_coord.y &&
                q[1]->tex_coord.x == q[2]->tex_coord.x && q[3]->tex_coord.x == q[0]->tex_coord.x;
            // The comparisons are exact, so a quad turned by a small angle gets no opaque part. It
            // still draws, but hides nothing.
            const bool alongY =
                p0.x == p1.x && p2.x == p3.x && p1.y == p2.y && p3.y == p0.y &&
                q[0]->tex_coord.x == q[1]->tex_coord.x && q[2]->tex_coord.x == q[3]->tex_coord.x &&
                q[1]->tex_coord.y == q[2]->tex_coord.y && q[3]->tex_coord.y == q[0]->tex_coord.y;
            if (!alongX && !alongY) continue;
            float insetX = 0, insetY = 0;
            if (texture) {
                const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
                const float u0 = std::min(q[0]->tex_coord.x, q[2]->tex_coord.x) * w,
                            u1 = std::max(q[0]->tex_coord.x, q[2]->tex_coord.x) * w;
                const float v0 = std::min(q[0]->tex_coord.y, q[2]->tex_coord.y) * h,
                            v1 = std::max(q[0]->tex_coord.y, q[2]->tex_coord.y) * h;
                // Guards the divisions below; written as a negation so that a NaN is turned away
                // too.
                if (!(u1 > u0) || !(v1 > v0)) continue;
                const SDL_Rect read{floorPixel(u0), floorPixel(v0), ceilPixel(u1) - floorPixel(u0),
                                    ceilPixel(v1) - floorPixel(v0)};
                if (textureCoverage(r, *texture, read) != Coverage::Opaque) continue;
                // Within half a texel of the part's edge, filtering blends in the texels beyond it.
                insetX = 0.5f * std::fabs(p2.x - p0.x) / (u1 - u0) + 0.5f;
                // With 64 texels drawn over 128 pixels, half a texel is 1 pixel and the inset 1.5,
                // so a quad from 100 to 228 is counted as opaque from 102 to 226.
                insetY = 0.5f * std::fabs(p2.y - p0.y) / (v1 - v0) + 0.5f;
            }
            PixelBox inner;
            innerSpan(p0.x, p2.x, insetX, inner.x0, inner.x1);
            innerSpan(p0.y, p2.y, insetY, inner.y0, inner.y1);
            inner = inner.cut(op.box);
            // An op keeps one box, so a mesh of many quads offers only its largest.
            if (inner.area() > op.opaque.area()) op.opaque = inner;
        }
    }

    Hasher hash;
    hash.add(op.upload);
    hash.add(static_cast<std::uint64_t>(op.replace) | static_cast<std::uint64_t>(op.clipped) << 1);
    if (op.clipped) hash.add(&op.clip, sizeof op.clip);
    // The offsets into the arrays are left out of the hash, so the same call matches wherever it
    // stands in its list.
    hash.add(v, sizeof(SDL_Vertex) * static_cast<size_t>(op.vertexCount));
    hash.add(idx, sizeof(int) * static_cast<size_t>(op.indexCount));
    op.hash = hash.h;
}

void Occluders::add(const PixelBox& opaque) {
    if (opaque.empty()) return;
    if (count_ < kMost) {
        parts_[count_++] = opaque;
        return;
    }
    PixelBox* smallest =
        std::min_element(parts_, parts_ + kMost, [](auto& a, auto& b) { return a.area() < b.area(); });
    // Once the slots are full, a larger box replaces the smallest. Forgetting a box can only let a
    // covered call be drawn; it cannot hide a visible one.
    if (smallest->area() < opaque.area()) *smallest = opaque;
}

bool Occluders::cover(const PixelBox& box) const {
    // One box must contain the whole area: two halves side by side that cover it together do not
    // count.
    for (int k = 0; k < count_; ++k)
        if (parts_[k].contains(box)) return true;
    return false;
}

void DrawOps::cullHidden() {
    Occluders later;
    for (auto it = ops_.rbegin(); it != ops_.rend(); ++it) {
        it->hidden = later.cover(it->box);
        // A hidden op adds nothing, as its opaque part lies inside its own box and so inside the
        // box that covers it.
        if (!it->hidden) later.add(it->opaque);
    }
}

void DrawOps::draw(SDL_Renderer* r, const PixelBox* within) const {
    // Inside `within`, a call lies under a later opaque one more often than over the whole target.
    skip_.assign(ops_.size(), false);
    if (within) {
        Occluders later;
        for (size_t i = ops_.size(); i-- > 0;) {
            const DrawOp& op = ops_[i];
            // Both sides are cut to the region: a call 0 to 200 wide is not covered by an opaque
            // 50 to 150, but inside a region from 60 to 100 it is.
            skip_[i] = op.hidden || !within->intersects(op.box) || later.cover(op.box.cut(*within));
            if (!skip_[i]) later.add(op.opaque.cut(*within));
        }
    }
    bool clipping = false;
    SDL_Rect current{};
    for (size_t i = 0; i < ops_.size(); ++i) {
        const DrawOp& op = ops_[i];
        if (op.hidden || skip_[i]) continue;
        const bool clip = op.clipped || within;
        SDL_Rect wanted{};
        if (clip)
            wanted = (op.clipped && within ? boxOf(op.clip).cut(*within)
                      : op.clipped         ? boxOf(op.clip)
                                           : *within)
                         .rect();
        // The clip is set only when it changes. Tracking starts from no clip, so the renderer must
        // be handed over without one.
        if (clip != clipping || (clip && !SDL_RectEquals(&wanted, &current))) {
            SDL_RenderSetClipRect(r, clip ? &wanted : nullptr);
            clipping = clip;
            current = wanted;
        }
        // Only untextured geometry uses the renderer's blend mode; a texture carries its own, set
        // at upload.
        if (!op.texture) SDL_SetRenderDrawBlendMode(r, op.replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        renderGeometry(r, op.texture, &vertices_[op.firstVertex], op.vertexCount, &indices_[op.firstIndex],
                       op.indexCount);
    }
    if (clipping) SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

// The cheap fields rule out most differences first. Equal hashes do not prove equal calls, so the
// bytes are still compared at the end.
bool DrawOps::same(const DrawOp& a, const DrawOps& other, const DrawOp& b) const {
    if (a.hash != b.hash || a.texture != b.texture || a.upload != b.upload || a.replace != b.replace ||
        a.clipped != b.clipped || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
        return false;
    if (a.clipped && !SDL_RectEquals(&a.clip, &b.clip)) return false;
    return std::memcmp(&vertices_[a.firstVertex], &other.vertices_[b.firstVertex],
                       sizeof(SDL_Vertex) * static_cast<size_t>(a.vertexCount)) == 0 &&
           std::memcmp(&indices_[a.firstIndex], &other.indices_[b.firstIndex],
                       sizeof(int) * static_cast<size_t>(a.indexCount)) == 0;
}

}  // namespace eg
