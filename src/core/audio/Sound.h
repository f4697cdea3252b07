// Owns the game's two audio channels: one looping music track and overlapping one-shot effects.
#pragma once

#include <set>
#include <string>

#include "core/framework/Singleton.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Ref.h"

/// Start-up adds it to the start object; it adds its two audio sources beside itself when it
/// wakes. Every clip comes from `GameData.sfxClip` by name. A name the map lacks plays nothing and
/// is logged once. Music keeps running at volume 0, so turning the volume up is heard at once.
class Sound : public Singleton<Sound> {
  public:
    /// The music source.
    eg::Ref<eg::AudioSource> m_bgSound;
    /// The effects source.
    eg::Ref<eg::AudioSource> m_effectSound;

    /// The name of the music source's clip; "" while it has none (also after `StopBg`).
    std::string BgmName() const;
    float BgVolume() const;
    /// 0 to 1; applies at once to the music that plays.
    void SetBgVolume(float volume);
    float EffectVolume() const;
    /// 0 to 1; applies at once to the effects that play.
    void SetEffectVolume(float volume);

    /// Plays the clip once on the effects source, over whatever plays there, at its volume.
    void PlaySFX(const std::string& clipName);
    /// Makes the clip the music and plays it from its start, looping; nothing changes when it is
    /// the music already. `isFadeInOut` changes nothing.
    void PlayBg(const std::string& audioName, bool isFadeInOut);
    /// Stops the music and lets go of its clip, so the next `PlayBg` of any track starts it.
    void StopBg();

  protected:
    /// Registers the instance, then adds the music source (looping, not playing on wake, volume
    /// 0.9) and the effects source (volume 1, no looping).
    void onWake() override;

  private:
    std::set<std::string> reportedMissing_;

    std::shared_ptr<eg::AudioClip> Clip(const std::string& clipName);
};
