// Drawing primitives over an SDL renderer, in screen pixels with the origin at the lower left.
// Used by the scene drawer for sprites, UI images and text.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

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

/// SDL_RenderGeometry, counted in drawStats(). Every drawing call of the window goes through this
/// or fillRect, so the counts see the whole frame.
void renderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount);
/// SDL_RenderFillRect (null: the whole viewport) with the renderer's colour and blend mode, counted.
void fillRect(SDL_Renderer* r, const SDL_Rect* rect);

/// What the drawing calls have put on the renderer's target since resetDrawStats(), for the
/// benchmarks: the counts follow what is drawn, not how fast the machine draws it.
struct DrawStats {
    long calls = 0;
    /// The pixels covered, summed over the calls: each triangle's area inside the viewport and the
    /// clip rectangle in force when it was drawn. A pixel drawn twice counts twice.
    double pixels = 0;
};
const DrawStats& drawStats();
void resetDrawStats();

}  // namespace eg
