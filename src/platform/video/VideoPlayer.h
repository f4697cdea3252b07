// A video player: plays a frame-sequence clip into a texture (shown by a RawImage) and raises onEnd.
//
// Contract:
// - Timing is real time: after play() the clip runs for its length (VideoClip::length) in real
//   seconds whatever the time scale, then stops and raises onEnd once, from the player's onUpdate.
// - With the window backend the frames (the clip folder's 0000.png, 0001.png, ...) are decoded as
//   they come due, into the same Texture object, whose `gpu` copy is dropped so that the renderer
//   uploads the new pixels. Headless decodes nothing: the texture keeps the clip's size and stays
//   blank, and onEnd comes at the same time as with the window.
// - Disabling the player or deactivating its object stops the clip without raising onEnd.
// - Playing without a clip (or a clip without frames) logs an error and does nothing.
#pragma once

#include <memory>

#include "platform/resources/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Signal.h"

namespace eg {

class VideoPlayer : public Component {
  public:
    /// The clip play() plays; changing it does not change a clip already playing.
    std::shared_ptr<VideoClip> clip;
    /// Raised once when a clip has played to its end (not when stopped).
    Signal onEnd;

    /// Starts the clip from its first frame (again, if it was playing).
    void play();
    /// Stops the clip where it is; the texture keeps the last frame shown.
    void stop();
    bool isPlaying() const { return playing_; }

    /// The texture the frames go into: the one set by setTargetTexture, else one made at the first
    /// play() in the clip's size. Null before either. The object stays the same while frames advance.
    std::shared_ptr<Texture> texture() const { return target_; }
    /// Makes the player draw into this texture (a RawImage can show the same one).
    void setTargetTexture(std::shared_ptr<Texture> texture) { target_ = std::move(texture); }
    /// The frame due now (0-based; headless too, though nothing is decoded), -1 before the first play.
    int frame() const { return frame_; }

    void onUpdate() override;
    void onDisable() override;

  private:
    std::shared_ptr<Texture> target_;
    std::shared_ptr<VideoClip> playingClip_;
    double startedAt_ = 0;  // real seconds
    int frame_ = -1;
    bool playing_ = false;
    bool decode_ = false;  // the window shows frames; headless only keeps time
    bool missingLogged_ = false;

    void showFrame(int index);
};

}  // namespace eg
