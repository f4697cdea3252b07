// One frame's drawing as plain data: each draw already projected into the target's pixels, with
// the pixels it can touch and the pixels it covers with opaque colour, so that the draws nothing
// of which can be seen are left out before anything reaches the renderer.
#pragma once

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

namespace eg {

/// Whole pixels [x0, x1) x [y0, y1) of the target, x from the left and y from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool intersects(const PixelBox& o) const { return o.x0 < x1 && o.x1 > x0 && o.y0 < y1 && o.y1 > y0; }
    PixelBox cut(const PixelBox& o) const;
    SDL_Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
    bool operator==(const PixelBox&) const = default;
};

/// The largest opaque parts met so far, walking a frame's calls from the last back: what they
/// cover, no earlier call can change. Enough for a screen, a popup's panel and a few bars.
class Occluders {
  public:
    static constexpr int kMost = 8;
    /// Keeps `opaque` if there is room, or in place of a smaller one.
    void add(const PixelBox& opaque);
    /// Whether one part kept covers all of `box`.
    bool cover(const PixelBox& box) const;

  private:
    PixelBox parts_[kMost];
    int count_ = 0;
};

/// One drawing call: triangles over vertices in the target's pixels, textured or filled with the
/// vertices' colours, alpha-blended (or, for `replace`, written as they are).
struct DrawOp {
    SDL_Texture* texture = nullptr;  // null: filled
    unsigned long long upload = 0;   // gpuUploadSerial of the texture; 0 when filled
    bool replace = false;
    bool clipped = false;
    SDL_Rect clip{};
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
    /// Every pixel the call can change lies in here (clip and target included).
    PixelBox box;
    /// Every pixel in here is written with an opaque colour, whatever lies under it (may be empty).
    PixelBox opaque;
    /// Of the texture, the vertices, the indices, the clip: equal calls have equal hashes.
    std::uint64_t hash = 0;
    /// Left out: a later call covers all of it with opaque colour.
    bool hidden = false;
};

class DrawOps {
  public:
    /// Forgets every call; the next ones are for a target of `size` pixels.
    void clear(Vec2 size);
    Vec2 size() const { return size_; }

    /// Fills the whole target with an opaque colour, written without blending.
    void addBackground(Color color);
    /// A quadrilateral with `corners` in the target's pixels, y from the bottom (lower-left,
    /// lower-right, upper-right, upper-left, as a sprite's corners), showing `source` (texture
    /// pixels from the top-left) of the texture tinted by `tint`, or filled with `tint` when
    /// `texture` is null. Uploads the texture. Nothing is added when nothing of it could show: a
    /// corner that is not a finite number, a clear tint, a clear part of the texture, no pixel
    /// of the target or of the clip.
    void addQuad(SDL_Renderer* r, Texture* texture, Rect source, const Vec2 corners[4], Color tint,
                 const SDL_Rect* clip);
    /// Triangles over vertices already in the target's pixels (y from the top) with texture
    /// coordinates of 0..1, under the same rules; triangles with an index outside the vertices are
    /// left out.
    void addMesh(SDL_Renderer* r, Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                 const int* indices, int indexCount, const SDL_Rect* clip);

    /// Marks hidden each call that lies wholly under the opaque part of a later one.
    void cullHidden();
    /// Draws the calls not hidden, in order, into the renderer's current target (its viewport
    /// `size()` pixels large). With `within`, only the pixels inside it change, and the calls that
    /// a later opaque one covers there are left out too.
    void draw(SDL_Renderer* r, const PixelBox* within = nullptr) const;

    const std::vector<DrawOp>& ops() const { return ops_; }
    /// Whether two calls (of this list and of `other`'s) draw the same pixels the same way.
    bool same(const DrawOp& a, const DrawOps& other, const DrawOp& b) const;

  private:
    Vec2 size_;
    std::vector<DrawOp> ops_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    mutable std::vector<bool> skip_;  // reused by draw()

    /// A call's place in the lists and its texture, uploaded; false when the upload fails.
    bool start(SDL_Renderer* r, Texture* texture, int vertexCount, DrawOp& op) const;
    /// Completes the last call added: its clip, the pixels it touches and covers, its hash; drops
    /// it when nothing of it can show.
    void finish(SDL_Renderer* r, const Texture* texture, const SDL_Rect* clip);
};

}  // namespace eg
