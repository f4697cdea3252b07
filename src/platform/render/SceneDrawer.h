// The scene drawer: one frame of the world and the UI through an SDL renderer (window frames and
// screenshots). Headless never calls it; what it draws is decided by data the scene keeps in both
// modes (sprite order, camera, the UI draw list).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace eg {

class Engine;
class Scene;
class SpriteRenderer;

/// Fills the renderer's viewport with the main camera's background (black without one), draws
/// the world's sprites in spritesInDrawOrder and the world-space canvases through the main camera
/// (nothing of the world without one), then the screen-space canvases in their sort order, all
/// inside the viewport. `screen` is the viewport's size in pixels. The window backend installs it
/// when it starts.
void drawScene(Engine& engine, SDL_Renderer* renderer, Vec2 screen);

/// What orders a sprite among the others.
struct SpriteSortKey {
    int layer = 0;  // position in sortingLayerNames()
    int order = 0;  // order in layer
    float z = 0;    // world z; the camera looks along +z, so a larger z is further away
};
/// Indices of `keys` in draw order (first drawn first, under the later ones): by layer, then order
/// in layer, then further first; ties keep the keys' order (the sprites' creation order).
std::vector<size_t> spriteDrawOrder(const std::vector<SpriteSortKey>& keys);
/// The active, enabled sprite renderers with a sprite, in draw order.
std::vector<SpriteRenderer*> spritesInDrawOrder(Scene& scene);

}  // namespace eg
