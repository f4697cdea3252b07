#include "platform/render/SceneDrawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Draw.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawList.h"

namespace eg {

std::vector<size_t> spriteDrawOrder(const std::vector<SpriteSortKey>& keys) {
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SpriteSortKey& x = keys[a];
        const SpriteSortKey& y = keys[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        return x.z > y.z;
    });
    return order;
}

std::vector<SpriteRenderer*> spritesInDrawOrder(Scene& scene) {
    std::vector<SpriteRenderer*> sprites;
    std::vector<SpriteSortKey> keys;
    // Live components come in creation order, which breaks the remaining ties.
    for (const auto& c : scene.liveComponents()) {
        auto* s = dynamic_cast<SpriteRenderer*>(c.get());
        if (!s || !s->sprite || !s->isActiveAndEnabled()) continue;
        sprites.push_back(s);
        keys.push_back({s->sortingLayer(), s->sortingOrder, s->object().position().z});
    }
    std::vector<SpriteRenderer*> out;
    out.reserve(sprites.size());
    for (size_t i : spriteDrawOrder(keys)) out.push_back(sprites[i]);
    return out;
}

namespace {

// Where a world point lands on the target: through the camera for the world, as is for the screen.
struct Projection {
    const Camera* camera = nullptr;
    Vec2 screen;
    Vec2 operator()(Vec2 p) const { return camera ? camera->worldToScreen({p.x, p.y, 0}, screen).xy() : p; }
};

bool offScreen(const Vec2 c[4], Vec2 screen) {
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x), maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y), maxY = std::max(maxY, c[i].y);
    }
    return maxX < 0 || maxY < 0 || minX > screen.x || minY > screen.y;
}

void drawSprite(SDL_Renderer* r, const SpriteRenderer& s, const Projection& project) {
    const Sprite& sp = *s.sprite;
    if (!sp.texture || s.color.a <= 0) return;
    Vec3 world[4];
    s.worldCorners(world);
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = project(world[i].xy());
    if (offScreen(corners, project.screen)) return;
    const Rect src{static_cast<float>(sp.x), static_cast<float>(sp.y), static_cast<float>(sp.w),
                   static_cast<float>(sp.h)};
    drawQuad(r, *sp.texture, src, corners, s.color, project.screen);
}

Uint8 channel(float v) { return static_cast<Uint8>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The clip rectangle in the viewport's pixels (origin at its top left, as SDL takes it); false when
// nothing is left of it.
bool clipRect(const Rect& clip, const Projection& project, SDL_Rect& out) {
    const Vec2 a = project(clip.min()), b = project(clip.max());
    const float minX = std::max(0.0f, std::min(a.x, b.x)),
                maxX = std::min(project.screen.x, std::max(a.x, b.x));
    const float minY = std::max(0.0f, std::min(a.y, b.y)),
                maxY = std::min(project.screen.y, std::max(a.y, b.y));
    if (!(maxX > minX && maxY > minY)) return false;
    const int left = static_cast<int>(std::floor(minX)), right = static_cast<int>(std::ceil(maxX));
    const int top = static_cast<int>(std::floor(project.screen.y - maxY));
    const int bottom = static_cast<int>(std::ceil(project.screen.y - minY));
    out = {left, top, right - left, bottom - top};
    return out.w > 0 && out.h > 0;
}

void drawMesh(SDL_Renderer* r, const ui::DrawItem& item, const Projection& project) {
    std::vector<SDL_Vertex> v(item.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const ui::DrawVertex& d = item.vertices[i];
        const Vec2 p = project(d.position);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        v[i].position = {p.x, project.screen.y - p.y};
        v[i].color = {channel(d.color.r), channel(d.color.g), channel(d.color.b), channel(d.color.a)};
        v[i].tex_coord = {d.uv.x, d.uv.y};
    }
    // A bad index would read past the vertices: draw only whole triangles with valid corners.
    std::vector<int> indices;
    indices.reserve(item.indices.size());
    for (size_t t = 0; t + 2 < item.indices.size(); t += 3) {
        const int a = item.indices[t], b = item.indices[t + 1], c = item.indices[t + 2];
        const int n = static_cast<int>(v.size());
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices.insert(indices.end(), {a, b, c});
    }
    if (indices.empty()) return;
    SDL_Texture* tex = item.texture ? gpuTexture(r, *item.texture) : nullptr;
    if (item.texture && !tex) return;
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void drawItem(SDL_Renderer* r, const ui::DrawItem& item, const Projection& project) {
    if (item.clipped) {
        SDL_Rect clip;
        if (!clipRect(item.clip, project, clip)) return;
        SDL_RenderSetClipRect(r, &clip);
    }
    if (!item.vertices.empty()) {
        drawMesh(r, item, project);
    } else {
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = project(item.corners[i]);
        if (!offScreen(corners, project.screen)) {
            if (item.texture)
                drawQuad(r, *item.texture, item.source, corners, item.color, project.screen);
            else
                fillQuad(r, corners, item.color, project.screen);
        }
    }
    if (item.clipped) SDL_RenderSetClipRect(r, nullptr);
}

void drawCanvas(SDL_Renderer* r, const ui::CanvasDraw& canvas, const Projection& project) {
    for (const auto& item : canvas.items) drawItem(r, item, project);
}

}  // namespace

void drawScene(Engine& engine, SDL_Renderer* r, Vec2 screen) {
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::black();
    // A clear would ignore the viewport and paint the window's bars too: fill the viewport alone,
    // opaque, so it costs no blending.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

    const ui::DrawList list = ui::buildDrawList(engine);
    if (camera) {
        const Projection world{camera, screen};
        for (const SpriteRenderer* s : spritesInDrawOrder(engine.scene())) drawSprite(r, *s, world);
        for (const auto& canvas : list.world) drawCanvas(r, canvas, world);
    }
    const Projection flat{nullptr, screen};
    for (const auto& canvas : list.screen) drawCanvas(r, canvas, flat);
}

}  // namespace eg
