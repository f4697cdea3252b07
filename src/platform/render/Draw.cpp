#include "platform/render/Draw.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace eg {

namespace {

// One upload of a texture to one renderer. The renderer frees its textures when it is destroyed,
// so releaseGpuTextures empties every handle of that renderer first and the deleter skips it.
struct GpuHandle {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    unsigned long long serial = 0;
    unsigned long long lastUse = 0;  // the frame it was last asked for in
    // Coverage of the rectangles asked about, by their packed corners.
    std::unordered_map<unsigned long long, Coverage> coverage;
};

unsigned long long g_nextSerial = 0;
unsigned long long g_frame = 0;  // frames counted by releaseUnusedGpuTextures

// How often, in frames, the uploads are looked over for unused ones.
constexpr unsigned long long kSweepFrames = 120;

// Rectangles asked about per upload before the answers are forgotten: a filled bar asks about a new
// one whenever its fill moves.
constexpr size_t kCoverageMemory = 512;

GpuHandle* handleOf(SDL_Renderer* r, const Texture& t) {
    auto h = std::static_pointer_cast<GpuHandle>(t.gpu);
    return h && h->renderer == r && h->texture && h->width == t.width && h->height == t.height ? h.get()
                                                                                               : nullptr;
}

// Holds weak pointers, so listing an upload does not keep it alive.
std::vector<std::weak_ptr<GpuHandle>>& uploads() {
    static std::vector<std::weak_ptr<GpuHandle>> list;
    return list;
}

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
    if (GpuHandle* h = handleOf(r, t)) {
        h->lastUse = g_frame;
        return h->texture;
    }
    if (!r || t.width <= 0 || t.height <= 0 || !loadPixels(t)) return nullptr;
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
    auto handle = std::shared_ptr<GpuHandle>(
        new GpuHandle{r, tex, t.width, t.height, ++g_nextSerial, g_frame, {}}, [](GpuHandle* h) {
            if (h->texture) SDL_DestroyTexture(h->texture);
            delete h;
        });
    auto& list = uploads();
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }), list.end());
    list.push_back(handle);
    t.gpu = handle;
    if (!t.keepPixels) {
        // What the game still asks of a picture it does not draw itself is its alpha (outlines,
        // what covers what); the rest can be read again from the file.
        const size_t n = static_cast<size_t>(t.width) * t.height;
        if (!t.source.empty() && t.alpha.size() != n) {
            t.alpha.resize(n);
            for (size_t i = 0; i < n; ++i) t.alpha[i] = t.rgba[i * 4 + 3];
        }
        std::vector<uint8_t>().swap(t.rgba);
    }
    return tex;
}

bool gpuHolds(const Texture& t) {
    auto h = std::static_pointer_cast<GpuHandle>(t.gpu);
    return h && h->texture;
}

void releaseUnusedGpuTextures(SDL_Renderer* r) {
    if (++g_frame % kSweepFrames != 0) return;
    for (auto& w : uploads())
        if (auto h = w.lock(); h && h->renderer == r && h->texture && h->lastUse + kUnusedFrames < g_frame) {
            SDL_DestroyTexture(h->texture);
            h->texture = nullptr;
        }
}

void releaseGpuTextures(SDL_Renderer* r) {
    for (auto& w : uploads())
        if (auto h = w.lock(); h && h->renderer == r && h->texture) {
            SDL_DestroyTexture(h->texture);
            h->texture = nullptr;
        }
}

unsigned long long gpuUploadSerial(SDL_Renderer* r, const Texture& t) {
    GpuHandle* h = handleOf(r, t);
    return h ? h->serial : 0;
}

Coverage textureCoverage(SDL_Renderer* r, const Texture& t, const SDL_Rect& texels) {
    GpuHandle* h = handleOf(r, t);
    const int x0 = std::max(0, texels.x), y0 = std::max(0, texels.y);
    const int x1 = std::min(t.width, texels.x + texels.w), y1 = std::min(t.height, texels.y + texels.h);
    if (!h || x1 <= x0 || y1 <= y0 || !t.hasAlpha()) return Coverage::Mixed;
    const auto key = static_cast<unsigned long long>(x0) << 48 | static_cast<unsigned long long>(y0) << 32 |
                     static_cast<unsigned long long>(x1) << 16 | static_cast<unsigned long long>(y1);
    if (auto it = h->coverage.find(key); it != h->coverage.end()) return it->second;
    // The alpha bytes of a row, from the pixels or from the alpha kept without them.
    const bool pixels = t.hasPixels();
    const size_t step = pixels ? 4 : 1;
    bool anyOpaque = false, anyClear = false, anyBetween = false;
    for (int y = y0; y < y1 && !anyBetween; ++y) {
        const size_t first = static_cast<size_t>(y) * t.width + x0;
        const uint8_t* row = pixels ? &t.rgba[first * 4 + 3] : &t.alpha[first];
        for (int x = x0; x < x1; ++x, row += step) {
            const uint8_t a = *row;
            anyOpaque |= a == 255;
            anyClear |= a == 0;
            if ((a != 0 && a != 255) || (anyOpaque && anyClear)) {
                anyBetween = true;
                break;
            }
        }
    }
    const Coverage c = anyBetween ? Coverage::Mixed : anyOpaque ? Coverage::Opaque : Coverage::Clear;
    if (h->coverage.size() >= kCoverageMemory) h->coverage.clear();
    h->coverage.emplace(key, c);
    return c;
}

}  // namespace eg
