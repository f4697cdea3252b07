/*
 * Turns four screen corners into two SDL triangles, textured or plain, and looks after the
 * textures' copies on the renderer. drawQuad asks gpuTexture for the upload, which is made once
 * and stored in the texture, then maps the source rectangle onto the corners; fillQuad does the
 * same without a texture. One list of weak handles lets releaseGpuTextures find the uploads of a
 * renderer, and it must run while that renderer still exists.
 */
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
    // Size at upload time; gpuTexture compares it with the texture's present size and uploads
    // again when they differ.
    int width = 0, height = 0;
};

// Holds weak pointers, so listing an upload does not keep it alive.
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

}  // namespace

SDL_Texture* gpuTexture(SDL_Renderer* r, Texture& t) {
    if (!r || t.width <= 0 || t.height <= 0 || t.rgba.size() < static_cast<size_t>(t.width) * t.height * 4)
        return nullptr;
    // An upload emptied by releaseGpuTextures or made for another renderer fails this test and is
    // replaced below.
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
    // Dropping expired entries before each addition keeps the list from growing as textures come
    // and go.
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
    // SDL wants fractions of the texture: with src.x 32, src.w 16 and a width of 128, u runs from
    // 0.25 to 0.375. The divisor cannot be zero, since gpuTexture gives null for such a texture.
    const float u0 = src.x / t.width, u1 = (src.x + src.w) / t.width;
    const float vTop = src.y / t.height, vBottom = (src.y + src.h) / t.height;
    v[0].tex_coord = {u0, vBottom};
    v[1].tex_coord = {u1, vBottom};
    v[2].tex_coord = {u1, vTop};
    v[3].tex_coord = {u0, vTop};
    SDL_RenderGeometry(r, tex, v, 4, kQuadIndices, 6);
}

void fillQuad(SDL_Renderer* r, const Vec2 corners[4], Color color, Vec2 screen) {
    if (!finite(corners) || color.a <= 0) return;
    SDL_Vertex v[4];
    quadVertices(corners, color, screen, v);
    // Without a texture SDL blends by the renderer's draw mode, so it is set here.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v, 4, kQuadIndices, 6);
}

}  // namespace eg
