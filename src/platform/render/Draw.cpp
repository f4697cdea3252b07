#include "platform/render/Draw.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace eg {

namespace {

// One upload of a texture to one renderer. The renderer frees its textures when it is destroyed,
// so releaseGpuTextures empties every handle of that renderer first and the deleter skips it.
struct GpuHandle {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

std::vector<std::weak_ptr<GpuHandle>>& uploads() {
    static std::vector<std::weak_ptr<GpuHandle>> list;
    return list;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool finite(const Vec2 corners[4]) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y)) return false;
    return true;
}

// Two triangles over the corners, in SDL's coordinates (origin at the top left).
void quadVertices(const Vec2 corners[4], Color tint, Vec2 screen, SDL_Vertex v[4]) {
    const SDL_Color c = toSdl(tint);
    for (int i = 0; i < 4; ++i) {
        v[i].position = {corners[i].x, screen.y - corners[i].y};
        v[i].color = c;
        v[i].tex_coord = {0, 0};
    }
}

const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

DrawStats g_stats;

// The area of a triangle inside an axis-aligned box: the triangle cut by each side of the box in
// turn (at most seven corners remain), then the shoelace formula.
double areaInside(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, float x0, float y0, float x1, float y1) {
    SDL_FPoint poly[2][9] = {{a, b, c}};
    int n = 3, cur = 0;
    const auto cut = [&](auto inside, auto cross) {
        const SDL_FPoint* in = poly[cur];
        SDL_FPoint* out = poly[1 - cur];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const SDL_FPoint p = in[i], q = in[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) out[m++] = p;
            if (pin != qin) out[m++] = cross(p, q);
        }
        n = m;
        cur = 1 - cur;
    };
    const auto atX = [](float x) {
        return [x](SDL_FPoint p, SDL_FPoint q) {
            return SDL_FPoint{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)};
        };
    };
    const auto atY = [](float y) {
        return [y](SDL_FPoint p, SDL_FPoint q) {
            return SDL_FPoint{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y};
        };
    };
    cut([x0](SDL_FPoint p) { return p.x >= x0; }, atX(x0));
    cut([x1](SDL_FPoint p) { return p.x <= x1; }, atX(x1));
    cut([y0](SDL_FPoint p) { return p.y >= y0; }, atY(y0));
    cut([y1](SDL_FPoint p) { return p.y <= y1; }, atY(y1));
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const SDL_FPoint p = poly[cur][i], q = poly[cur][(i + 1) % n];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twice) / 2;
}

// Where drawing lands on the target, in the viewport's own coordinates: the viewport cut by the
// clip rectangle when one is set.
SDL_Rect drawableBox(SDL_Renderer* r) {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(r, &viewport);
    SDL_Rect box{0, 0, viewport.w, viewport.h};
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip{}, cut{};
        SDL_RenderGetClipRect(r, &clip);
        box = SDL_IntersectRect(&box, &clip, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    }
    return box;
}

}  // namespace

void renderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) {
    ++g_stats.calls;
    const SDL_Rect box = drawableBox(r);
    if (box.w > 0 && box.h > 0) {
        const float x0 = static_cast<float>(box.x), y0 = static_cast<float>(box.y);
        const float x1 = x0 + static_cast<float>(box.w), y1 = y0 + static_cast<float>(box.h);
        const int corners = indices ? indexCount : vertexCount;
        for (int t = 0; t + 2 < corners; t += 3) {
            const int a = indices ? indices[t] : t, b = indices ? indices[t + 1] : t + 1,
                      c = indices ? indices[t + 2] : t + 2;
            g_stats.pixels +=
                areaInside(vertices[a].position, vertices[b].position, vertices[c].position, x0, y0, x1, y1);
        }
    }
    SDL_RenderGeometry(r, texture, vertices, vertexCount, indices, indexCount);
}

void fillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    ++g_stats.calls;
    SDL_Rect box = drawableBox(r), cut{};
    if (rect) box = SDL_IntersectRect(&box, rect, &cut) ? cut : SDL_Rect{0, 0, 0, 0};
    g_stats.pixels += static_cast<double>(box.w) * box.h;
    SDL_RenderFillRect(r, rect);
}

const DrawStats& drawStats() { return g_stats; }
void resetDrawStats() { g_stats = {}; }

SDL_Texture* gpuTexture(SDL_Renderer* r, Texture& t) {
    if (!r || t.width <= 0 || t.height <= 0 || t.rgba.size() < static_cast<size_t>(t.width) * t.height * 4)
        return nullptr;
    if (auto h = std::static_pointer_cast<GpuHandle>(t.gpu);
        h && h->renderer == r && h->texture && h->width == t.width && h->height == t.height)
        return h->texture;
    // Byte order R, G, B, A whatever the machine's endianness.
    SDL_Texture* tex =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
    if (!tex) {
        Log::error("cannot upload texture \"" + t.name + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, t.rgba.data(), t.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    auto handle = std::shared_ptr<GpuHandle>(new GpuHandle{r, tex, t.width, t.height}, [](GpuHandle* h) {
        if (h->texture) SDL_DestroyTexture(h->texture);
        delete h;
    });
    auto& list = uploads();
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
    list.push_back(handle);
    t.gpu = handle;
    return tex;
}

void releaseGpuTextures(SDL_Renderer* r) {
    for (auto& w : uploads())
        if (auto h = w.lock(); h && h->renderer == r && h->texture) {
            SDL_DestroyTexture(h->texture);
            h->texture = nullptr;
        }
}

void drawQuad(SDL_Renderer* r, Texture& t, Rect src, const Vec2 corners[4], Color tint, Vec2 screen) {
    if (!finite(corners) || tint.a <= 0) return;
    SDL_Texture* tex = gpuTexture(r, t);
    if (!tex) return;
    SDL_Vertex v[4];
    quadVertices(corners, tint, screen, v);
    const float u0 = src.x / t.width, u1 = (src.x + src.w) / t.width;
    const float vTop = src.y / t.height, vBottom = (src.y + src.h) / t.height;
    v[0].tex_coord = {u0, vBottom};
    v[1].tex_coord = {u1, vBottom};
    v[2].tex_coord = {u1, vTop};
    v[3].tex_coord = {u0, vTop};
    renderGeometry(r, tex, v, 4, kQuadIndices, 6);
}

void fillQuad(SDL_Renderer* r, const Vec2 corners[4], Color color, Vec2 screen) {
    if (!finite(corners) || color.a <= 0) return;
    SDL_Vertex v[4];
    quadVertices(corners, color, screen, v);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    renderGeometry(r, nullptr, v, 4, kQuadIndices, 6);
}

}  // namespace eg
