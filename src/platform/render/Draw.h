// The window's textures on the renderer and its one way of drawing, counted for the benchmarks.
#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace eg {

/// The renderer's copy of a texture, uploaded on first use and kept in Texture::gpu (which owns it);
/// a texture with keepPixels off lets its pixels go once uploaded. Null for an empty texture, one
/// whose pixels are gone, or when the upload fails (logged). After changing a texture's pixels,
/// reset Texture::gpu so the next use uploads them again.
SDL_Texture* gpuTexture(SDL_Renderer* r, Texture& t);
/// Whether a renderer holds the texture's pixels (an upload not released).
bool gpuHolds(const Texture& t);
/// Counts one frame of the renderer's drawing; every few seconds, releases the uploads that no
/// drawing has asked for in the last kUnusedFrames frames (a texture's next use uploads it again,
/// from its pixels). The window calls it once a frame.
void releaseUnusedGpuTextures(SDL_Renderer* r);
inline constexpr unsigned long long kUnusedFrames = 600;
/// Frees every upload made for a renderer; call before destroying the renderer, so textures that
/// outlive it never touch it again (their next use uploads to whatever renderer draws them).
void releaseGpuTextures(SDL_Renderer* r);

/// Which upload of the texture the renderer holds: a number that no other upload ever gets, so two
/// draws of the same number show the same pixels; 0 when the texture has no upload for `r`.
unsigned long long gpuUploadSerial(SDL_Renderer* r, const Texture& t);

/// How a rectangle of a texture's pixels covers what is drawn under it.
enum class Coverage { Mixed, Opaque, Clear };
/// Coverage::Opaque when every pixel of `texels` (x, y from the texture's top-left, cut to the
/// texture) has alpha 255, Coverage::Clear when every one has alpha 0, Coverage::Mixed otherwise
/// and for a texture without an upload for `r`. Each rectangle is read once per upload.
Coverage textureCoverage(SDL_Renderer* r, const Texture& t, const SDL_Rect& texels);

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
