// An audio source: plays its clip (looping or once) and any number of overlapping one-shot clips.
//
// Contract:
// - Sound goes through SDL_mixer when the window backend runs and an audio device opens (at the first
//   sound). Headless, or when no device opens, nothing is heard; everything else behaves the same.
// - Every start of a sound, in both modes, is appended to the engine's play record (playedAudio()).
// - Timing is real time: a clip that does not loop stops playing its length (AudioClip::length) in
//   real seconds after it started, whatever the time scale; a looping clip plays until stopped. A
//   clip whose length is unknown (0) counts as ended at once, in both modes alike.
// - A volume of 0 silences without stopping: the sound goes on and is heard again as soon as the
//   volume rises. Volume and mute apply at once to everything the source is playing.
// - Disabling the source or deactivating its object stops its sounds; enabling it again with
//   playOnWake on starts its clip from the beginning.
// - Asking to play with no clip logs a warning and changes nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Assets.h"
#include "platform/scene/Component.h"

namespace eg {

class Engine;
namespace detail {
struct AudioAccess;
}

/// One entry of the play record: a sound that started.
struct AudioPlay {
    std::string clip;      // the clip's name
    bool oneShot = false;  // playOneShot, else play
    bool loop = false;
    float volume = 0;  // the volume it started at (0 when muted)
    double time = 0;   // real seconds since the engine started
};

/// Everything the current engine's audio sources have started, in order. Kept in every mode.
const std::vector<AudioPlay>& playedAudio();
void clearPlayedAudio();

class AudioSource : public Component {
  public:
    /// The clip play() plays. Changing it does not change what is playing.
    std::shared_ptr<AudioClip> clip;
    /// Read when play() starts the clip.
    bool loop = false;
    /// Plays the clip each time the source becomes enabled (right after waking, too).
    bool playOnWake = true;

    ~AudioSource() override;

    /// Starts the clip from its beginning, stopping the clip this source was playing (one-shots go on).
    void play();
    /// Stops the clip; one-shots play to their end.
    void stop();
    /// Whether the clip started by play() is still playing (one-shots do not count).
    bool isPlaying() const;
    /// Plays a clip once over whatever plays, at volume x volumeScale. A null clip logs a warning.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    /// The clip's name, "" without a clip.
    std::string clipName() const { return clip ? clip->name : std::string(); }

    float volume() const { return volume_; }
    /// 0..1 (clamped); applies at once to the clip and the one-shots playing.
    void setVolume(float volume);
    bool mute() const { return mute_; }
    void setMute(bool mute);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend struct detail::AudioAccess;
    struct Voice {
        int channel = -1;    // the mixer channel, -1 when nothing is heard
        unsigned token = 0;  // tells whether the channel is still this voice's
        double end = 0;      // real time it ends; infinity for a loop
        float scale = 1;     // one-shot volume scale
    };
    float volume_ = 1;
    bool mute_ = false;
    bool hasMain_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;

    Engine* engine_ = nullptr;  // the engine whose record and clock this source uses

    Voice start(AudioClip& clip, bool loop, bool oneShot, float scale);
    void halt(Voice& v);
    void applyVolume(const Voice& v) const;
    void stopAll();
    double now() const;
};

}  // namespace eg
