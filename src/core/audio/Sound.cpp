/*
 * Looks clips up by name in `GameData::sfxClip` and plays them through two audio sources that
 * `onWake` adds to its own object. While a source reference is empty, the getters return "" or 0
 * and the other calls do nothing. Music swaps the clip of its source, whereas effects go out as
 * one-shots that can overlap.
 */
#include "core/audio/Sound.h"

#include "core/data/GameData.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(Sound) {}

void Sound::onWake() {
    Singleton<Sound>::onWake();
    auto* music = object().addComponent<eg::AudioSource>();
    music->playOnWake = false;
    music->loop = true;
    music->setVolume(0.9f);
    auto* effects = object().addComponent<eg::AudioSource>();
    // Nothing to play on wake: the effects source only ever plays one-shots.
    effects->playOnWake = false;
    m_bgSound = eg::Ref<eg::AudioSource>(music);
    m_effectSound = eg::Ref<eg::AudioSource>(effects);
}

std::string Sound::BgmName() const { return m_bgSound ? m_bgSound->clipName() : std::string(); }

float Sound::BgVolume() const { return m_bgSound ? m_bgSound->volume() : 0.0f; }

void Sound::SetBgVolume(float volume) {
    if (m_bgSound) m_bgSound->setVolume(volume);
}

float Sound::EffectVolume() const { return m_effectSound ? m_effectSound->volume() : 0.0f; }

void Sound::SetEffectVolume(float volume) {
    if (m_effectSound) m_effectSound->setVolume(volume);
}

// A name mapped to a null clip counts as missing too, so callers need only test the result.
std::shared_ptr<eg::AudioClip> Sound::Clip(const std::string& clipName) {
    auto it = GameData::sfxClip.find(clipName);
    if (it != GameData::sfxClip.end() && it->second) return it->second;
    // Once per name: an attack sound that is missing would otherwise be logged at every hit.
    if (reportedMissing_.insert(clipName).second)
        eg::Log::warning("sound clip \"" + clipName + "\" is not in the sound folder; nothing is played");
    return nullptr;
}

void Sound::PlaySFX(const std::string& clipName) {
    // An empty name leaves here, before `Clip` could report it as missing.
    if (clipName.empty() || !m_effectSound) return;
    if (auto clip = Clip(clipName)) m_effectSound->playOneShot(clip);
}

void Sound::PlayBg(const std::string& audioName, bool /*isFadeInOut*/) {
    // Matching by clip name keeps a repeated request from restarting the track.
    if (!m_bgSound || BgmName() == audioName) return;
    auto clip = Clip(audioName);
    // A missing clip leaves the current track playing.
    if (!clip) return;
    m_bgSound->clip = clip;
    m_bgSound->loop = true;
    m_bgSound->play();
}

void Sound::StopBg() {
    if (!m_bgSound) return;
    m_bgSound->stop();
    m_bgSound->clip = nullptr;
}
