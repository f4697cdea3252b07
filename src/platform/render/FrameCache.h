// The window's picture of the scene, kept in a texture from one frame to the next: a frame
// redraws only the pixels where its calls differ from the last frame's, and none when nothing
// changed, so a still screen costs no drawing and a battle only the parts that move.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawOps.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eg {

class FrameCache {
  public:
    /// The pieces of the picture a frame redraws are whole tiles of this many pixels a side.
    static constexpr int kTile = 32;

    explicit FrameCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FrameCache();
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    /// Brings the picture up to date with a frame's calls (a picture of `frame.size()` pixels):
    /// leaves out the hidden ones (DrawOps::cullHidden), compares the rest with the last frame's
    /// and redraws, into the picture, the tiles any difference touches (all of it after
    /// invalidate(), a new size, or a change over most of it). `frame` is kept for the next
    /// frame and given the last frame's calls back, to reuse. The renderer's target is left as it
    /// was. False when no pixel of the picture changed; also false, with nothing kept, when the
    /// picture cannot be made (then draw the calls straight into the target).
    bool update(DrawOps& frame);
    /// Whether update() can keep a picture (a texture the renderer can draw into).
    bool usable() const { return usable_; }
    /// Copies the picture into the viewport of the renderer's current target, pixel for pixel.
    void show();
    /// The next update redraws the whole picture (the picture was lost, or the frame drawn another
    /// way).
    void invalidate() { valid_ = false; }
    /// What the last update redrew, in the picture's pixels (empty: nothing).
    const std::vector<PixelBox>& redrawn() const { return redrawn_; }
    /// Whether the last update redrew the whole picture.
    bool redrewWhole() const {
        return redrawn_.size() == 1 && redrawn_.front() == PixelBox{0, 0, width_, height_};
    }

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
    bool usable_ = true;
    DrawOps last_;
    std::vector<PixelBox> redrawn_;
    // Reused from frame to frame.
    std::unordered_map<std::uint64_t, std::vector<int>> byHash_;
    std::vector<int> matched_, chain_, tails_, tailAt_;
    std::vector<bool> kept_, dirty_;

    bool makePicture(int width, int height);
    void findChanges(const DrawOps& frame);
    /// Marks the tiles where a call changed what shows: those it touches that no later opaque call
    /// of its frame covers.
    void markChanges(const DrawOps& frame, size_t keptFrom, int columns);
};

}  // namespace eg
