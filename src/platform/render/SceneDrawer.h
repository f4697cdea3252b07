// The scene drawer: one frame of the world and the UI through an SDL renderer (window frames and
// screenshots). Headless never calls it; what it draws is decided by data the scene keeps in both
// modes (sprite order, camera, the UI draw list).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;

namespace eg {

class DrawOps;
class Engine;
class Scene;
class SpriteRenderer;

/// One frame of the scene as drawing calls for a target of `screen` pixels: the main camera's
/// background (black without one) over all of it, the world's sprites in spritesInDrawOrder and
/// the world-space canvases through the main camera (nothing of the world without one), then the
/// screen-space canvases in their sort order. Uploads the textures the calls use to `renderer`.
void gatherScene(Engine& engine, SDL_Renderer* renderer, Vec2 screen, DrawOps& out);
/// Draws every call of gatherScene, in order, into the renderer's viewport, `screen` pixels large.
void drawScene(Engine& engine, SDL_Renderer* renderer, Vec2 screen);

/// Whether the window draws only what can be seen (the default): the calls that later opaque ones
/// hide are left out, and the frame is kept in a texture and redrawn only where its calls
/// changed. Off, the window draws every call of every frame as drawScene does; both show the same
/// picture, which the window tests compare.
void setDrawOnlyVisible(bool on);
bool drawOnlyVisible();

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
