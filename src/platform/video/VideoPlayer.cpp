/*
 * Turns elapsed real time into a frame index and decodes that frame's PNG into a texture others
 * can show. play() fixes the clip and the start time, onUpdate() works out the due frame from
 * them, and showFrame() does the decoding, skipping an index it already has. A late update jumps
 * straight to the due frame, so slow decoding drops frames and does not stretch the clip.
 */
#include "platform/video/VideoPlayer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/RawImage.h"  // the template form of a texture path

namespace eg {

EG_COMPONENT(VideoPlayer) {
    type.field("clip", &VideoPlayer::clip)
        .field("onEnd", &VideoPlayer::onEnd)
        .property("targetTexture", &VideoPlayer::setTargetTexture);
}

namespace {

// Reads a PNG into the texture's pixels (RGBA, rows from the top). False when it cannot be read.
bool decodeInto(const std::filesystem::path& file, Texture& out) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can be larger than width * 4, while the
    // texture's rows are tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

void VideoPlayer::play() {
    if (!clip || clip->frameCount <= 0 || !(clip->fps > 0)) {
        Log::error("video player on " + object().path() + ": " +
                   (clip ? "clip \"" + clip->name + "\" has no frames" : std::string("no clip to play")));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warning("video player on " + object().path() + " is not active: \"" + clip->name +
                     "\" not played");
        return;
    }
    Engine& engine = Engine::current();
    playingClip_ = clip;
    startedAt_ = engine.realTime;
    playing_ = true;
    // Lets showFrame(0) below pass its unchanged-index check when the clip is replayed from frame
    // 0.
    frame_ = -1;
    missingLogged_ = false;
    decode_ = !engine.backend().headless();
    if (!target_) target_ = std::make_shared<Texture>();
    if (clip->width > 0 && clip->height > 0) {
        // Blank until the first frame is decoded (headless: for good).
        target_->width = clip->width;
        target_->height = clip->height;
        target_->rgba.assign(static_cast<size_t>(clip->width) * clip->height * 4, 0);
        target_->gpu.reset();
    }
    showFrame(0);
}

void VideoPlayer::stop() { playing_ = false; }

void VideoPlayer::onUpdate() {
    if (!playing_) return;
    const VideoClip& c = *playingClip_;
    const double elapsed = Engine::current().realTime - startedAt_;
    // The last frame is shown even if updates skipped it. playing_ is cleared before the signal,
    // so a handler that calls play() starts a new run that is not cancelled here.
    if (elapsed >= c.length()) {
        showFrame(c.frameCount - 1);
        playing_ = false;
        onEnd.invoke();
        return;
    }
    // At 30 fps, 1.27 s gives 38.1 and so frame 38. The clamp keeps rounding near the end from
    // passing the last frame.
    showFrame(std::clamp(static_cast<int>(std::floor(elapsed * c.fps)), 0, c.frameCount - 1));
}

void VideoPlayer::onDisable() { stop(); }

void VideoPlayer::showFrame(int index) {
    if (index == frame_) return;
    // Recorded before the decode check, so frame() advances headless too and an unreadable frame
    // is not tried again on every update.
    frame_ = index;
    if (!decode_ || !target_ || !playingClip_) return;
    char name[32];
    std::snprintf(name, sizeof name, "%04d.png", index);
    if (decodeInto(playingClip_->folder / name, *target_)) {
        target_->gpu.reset();  // the renderer uploads the new pixels
    } else if (!missingLogged_) {
        Log::error("video \"" + playingClip_->name + "\": cannot read frame " + name + ": " + IMG_GetError());
        missingLogged_ = true;
    }
}

}  // namespace eg
