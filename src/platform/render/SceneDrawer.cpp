/*
 * Turns a scene and its UI into one DrawOps list ordered from back to front: background, sprites,
 * world canvases, then screen canvases. A Projection carries points into target pixels with y
 * still counted from the bottom, through the camera for the world and unchanged for the screen.
 * Quads go on in that form, while mesh vertices and clip rectangles are flipped here to count y
 * from the top. The finished list can be drawn at once or handed to the caller, as a frame cache
 * needs.
 */
#include "platform/render/SceneDrawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawOps.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/DrawList.h"

namespace eg {

// Returns indices into `keys`, first drawn first, so a larger z lands underneath. Keys given as
// (layer, order, z) of (0, 0, 5), (0, 0, 1) and (0, -1, 9) come out as 2, 0, 1. The sort must stay
// stable, because equal keys keep their incoming order.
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
    // The renderers come in creation order, which breaks the remaining ties.
    for (SpriteRenderer* s : SpriteRenderer::live()) {
        if (&s->object().scene() != &scene || !s->sprite || !s->isActiveAndEnabled()) continue;
        // Both lists grow together, so an index into `keys` names the same sprite in `sprites`.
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
    // Target size in pixels, needed without a camera too: the y flip and the clip limits use it.
    Vec2 screen;
    Vec2 operator()(Vec2 p) const { return camera ? camera->worldToScreen({p.x, p.y, 0}, screen).xy() : p; }
};

// `s.sprite` must be set; spritesInDrawOrder() has already left out renderers without one.
void addSprite(SDL_Renderer* r, const SpriteRenderer& s, const Projection& project, DrawOps& out) {
    const Sprite& sp = *s.sprite;
    if (!sp.texture || s.color.a <= 0) return;
    Vec3 world[4];
    s.worldCorners(world);
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = project(world[i].xy());
    const Rect src{static_cast<float>(sp.x), static_cast<float>(sp.y), static_cast<float>(sp.w),
                   static_cast<float>(sp.h)};
    out.addQuad(r, sp.texture.get(), src, corners, s.color, nullptr);
}

// Clamping comes before the cast, since a float outside the range of Uint8 has no defined
// conversion.
Uint8 channel(float v) { return static_cast<Uint8>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The clip rectangle in the viewport's pixels (origin at its top left, as SDL takes it); false when
// nothing is left of it.
bool clipRect(const Rect& clip, const Projection& project, SDL_Rect& out) {
    // The projection may swap the two corners on an axis, hence the min and max below.
    const Vec2 a = project(clip.min()), b = project(clip.max());
    const float minX = std::max(0.0f, std::min(a.x, b.x)),
                maxX = std::min(project.screen.x, std::max(a.x, b.x));
    const float minY = std::max(0.0f, std::min(a.y, b.y)),
                maxY = std::min(project.screen.y, std::max(a.y, b.y));
    if (!(maxX > minX && maxY > minY)) return false;
    // Rounds outwards so that partly covered edge pixels stay in. On a target 600 high, y from
    // 100.5 to 200.25 gives top 399 and bottom 500, a height of 101.
    const int left = static_cast<int>(std::floor(minX)), right = static_cast<int>(std::ceil(maxX));
    const int top = static_cast<int>(std::floor(project.screen.y - maxY));
    const int bottom = static_cast<int>(std::ceil(project.screen.y - minY));
    out = {left, top, right - left, bottom - top};
    return out.w > 0 && out.h > 0;
}

void addMesh(SDL_Renderer* r, const ui::DrawItem& item, const Projection& project, const SDL_Rect* clip,
             DrawOps& out) {
    std::vector<SDL_Vertex> v(item.vertices.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const ui::DrawVertex& d = item.vertices[i];
        const Vec2 p = project(d.position);
        // DrawOps::addMesh takes y from the top, unlike addQuad.
        v[i].position = {p.x, project.screen.y - p.y};
        v[i].color = {channel(d.color.r), channel(d.color.g), channel(d.color.b), channel(d.color.a)};
        v[i].tex_coord = {d.uv.x, d.uv.y};
    }
    out.addMesh(r, item.texture.get(), v.data(), static_cast<int>(v.size()), item.indices.data(),
                static_cast<int>(item.indices.size()), clip);
}

void addItem(SDL_Renderer* r, const ui::DrawItem& item, const Projection& project, DrawOps& out) {
    SDL_Rect clip;
    // `clip` is filled only for a clipped item; the others pass null below, never the unset
    // rectangle.
    if (item.clipped && !clipRect(item.clip, project, clip)) return;
    const SDL_Rect* within = item.clipped ? &clip : nullptr;
    // Vertices take precedence: an item that has them is drawn as a mesh with their own colours,
    // and its corners, source and colour are not used.
    if (!item.vertices.empty()) {
        addMesh(r, item, project, within, out);
        return;
    }
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = project(item.corners[i]);
    out.addQuad(r, item.texture.get(), item.source, corners, item.color, within);
}

void addCanvas(SDL_Renderer* r, const ui::CanvasDraw& canvas, const Projection& project, DrawOps& out) {
    for (const auto& item : canvas.items) addItem(r, item, project, out);
}

bool g_onlyVisible = true;

}  // namespace

// Needs the renderer because adding a call uploads its texture. Without a main camera the
// background is black and world content is left out, but the screen canvases are still added.
void gatherScene(Engine& engine, SDL_Renderer* r, Vec2 screen, DrawOps& out) {
    out.clear(screen);
    const Camera* camera = Camera::main();
    out.addBackground(camera ? camera->backgroundColor : Color::black());
    const ui::DrawList list = ui::buildDrawList(engine);
    if (camera) {
        const Projection world{camera, screen};
        for (const SpriteRenderer* s : spritesInDrawOrder(engine.scene())) addSprite(r, *s, world, out);
        for (const auto& canvas : list.world) addCanvas(r, canvas, world, out);
    }
    const Projection flat{nullptr, screen};
    for (const auto& canvas : list.screen) addCanvas(r, canvas, flat, out);
}

// Expects the current target's viewport to be `screen` pixels large. The list lives for this call
// only, and cullHidden() is not run on it.
void drawScene(Engine& engine, SDL_Renderer* r, Vec2 screen) {
    DrawOps ops;
    gatherScene(engine, r, screen, ops);
    ops.draw(r);
}

void setDrawOnlyVisible(bool on) { g_onlyVisible = on; }
bool drawOnlyVisible() { return g_onlyVisible; }

}  // namespace eg
