/*
 * Keeps the list of woken sprite renderers in creation order and works out where a sprite's
 * corners land in the world. Waking inserts a renderer by its creation number; onDestroy and the
 * destructor both remove it through unlist, with listed_ guarding against doing either twice.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

namespace eg {

EG_COMPONENT(SpriteRenderer) {
    type.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .property("sortingLayer", &SpriteRenderer::setSortingLayerName);
}

namespace {
std::vector<SpriteRenderer*>& listed() {
    static std::vector<SpriteRenderer*> all;
    return all;
}

unsigned long long g_created = 0;

const SortingLayers& currentLayers() {
    static const SortingLayers none;
    return Engine::exists() ? Engine::current().sortingLayers() : none;
}
}  // namespace

SpriteRenderer::SpriteRenderer() : created_(++g_created) {}

// Covers an object destroyed without onDestroy, which would otherwise leave a dangling pointer in
// the list.
SpriteRenderer::~SpriteRenderer() { unlist(); }

const std::vector<SpriteRenderer*>& SpriteRenderer::live() { return listed(); }

void SpriteRenderer::onWake() {
    if (listed_) return;
    auto& all = listed();
    // Objects may wake in another order than they were created: with 1, 2 and 5 listed, number 3
    // goes in before 5.
    const auto at =
        std::upper_bound(all.begin(), all.end(), created_,
                         [](unsigned long long c, const SpriteRenderer* s) { return c < s->created_; });
    all.insert(at, this);
    listed_ = true;
}

void SpriteRenderer::onDestroy() { unlist(); }

void SpriteRenderer::unlist() {
    if (!listed_) return;
    auto& all = listed();
    // The binary search relies on the list staying sorted by created_, whose values are unique.
    const auto at =
        std::lower_bound(all.begin(), all.end(), created_,
                         [](const SpriteRenderer* s, unsigned long long c) { return s->created_ < c; });
    if (at != all.end() && *at == this) all.erase(at);
    listed_ = false;
}

const std::vector<std::string>& sortingLayerNames() { return currentLayers().names(); }

int sortingLayerIndex(std::string_view name, bool* known) { return currentLayers().index(name, known); }

void SpriteRenderer::setSortingLayerName(const std::string& name) {
    bool known = false;
    // The position is looked up once, in the layers in force at this call, and stored.
    layerIndex_ = sortingLayerIndex(name, &known);
    layerName_ = name;
    if (!known) Log::warning("unknown sorting layer \"" + name + "\": drawn as \"Default\"");
}

void SpriteRenderer::worldCorners(Vec3 out[4]) const {
    const Mat4 m = object().worldMatrix();
    if (!sprite || sprite->pixelsPerUnit <= 0) {
        for (int i = 0; i < 4; ++i) out[i] = m.transformPoint({0, 0, 0});
        return;
    }
    const Vec2 size = sprite->worldSize();
    // The pivot is a fraction of the size and lies at the local origin: size 2 by 1 with pivot
    // (0.5, 0) spans x -1 to 1 and y 0 to 1.
    const float left = -sprite->pivot.x * size.x, bottom = -sprite->pivot.y * size.y;
    const float right = left + size.x, top = bottom + size.y;
    const Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        // Negating a coordinate mirrors about the pivot: x from -1 to 3 becomes 1 to -3. The
        // corners keep their indices, so out[0] is still the lower-left pixel's place.
        const Vec2 p{flipX ? -local[i].x : local[i].x, flipY ? -local[i].y : local[i].y};
        out[i] = m.transformPoint({p.x, p.y, 0});
    }
}

Rect SpriteRenderer::bounds() const {
    Vec3 c[4];
    worldCorners(c);
    // Starting from a corner instead of zero keeps the world origin out of the box.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const auto& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eg
