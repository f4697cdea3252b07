// Drawing primitives over an SDL renderer, in screen pixels with the origin at the lower left.
// Used by the scene drawer for sprites, UI images and text.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eg {

/// The renderer's copy of a texture, uploaded on first use and kept in Texture::gpu (which owns it).
/// Null for an empty texture or when the upload fails (logged). After changing a texture's pixels,
/// reset Texture::gpu so the next use uploads them again.
SDL_Texture* gpuTexture(SDL_Renderer* r, Texture& t);
/// Frees every upload made for a renderer; call before destroying the renderer, so textures that
/// outlive it never touch it again (their next use uploads to whatever renderer draws them).
void releaseGpuTextures(SDL_Renderer* r);

/// Draws the source rectangle (texture pixels from the top-left) of a texture into the
/// quadrilateral given by its four screen corners (lower-left, lower-right, upper-right,
/// upper-left), tinted by colour and alpha-blended. Mirrored corners mirror the image; any convex
/// quadrilateral (rotated, sheared) works. `screen` is the target's size in pixels.
void drawQuad(SDL_Renderer* r, Texture& t, Rect src, const Vec2 corners[4], Color tint, Vec2 screen);
/// Fills a quadrilateral with a colour, alpha-blended.
void fillQuad(SDL_Renderer* r, const Vec2 corners[4], Color color, Vec2 screen);

}  // namespace eg
