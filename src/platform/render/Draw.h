// Drawing primitives over an SDL renderer, in screen pixels with the origin at the lower left.
// Used by the scene drawer for sprites, UI images and text.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eg {

/// The renderer's copy of a texture, uploaded on first use and kept in Texture::gpu.
SDL_Texture* gpuTexture(SDL_Renderer* r, Texture& t);

/// Draws the source rectangle (texture pixels from the top-left) of a texture into the
/// quadrilateral given by its four screen corners (lower-left, lower-right, upper-right,
/// upper-left), tinted by colour. Mirrored corners mirror the image.
void drawQuad(SDL_Renderer* r, Texture& t, Rect src, const Vec2 corners[4], Color tint, Vec2 screen);
/// Fills a quadrilateral with a colour.
void fillQuad(SDL_Renderer* r, const Vec2 corners[4], Color color, Vec2 screen);

}  // namespace eg
