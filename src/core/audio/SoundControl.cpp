/*
 * Fetches the `Sound` instance anew on each call, so without one the request is dropped quietly.
 */
#include "core/audio/SoundControl.h"

#include "core/audio/Sound.h"
#include "platform/core/Log.h"

void SoundControl::PlaySFX(const std::string& clipName) {
    if (clipName.empty()) return;
    if (auto* sound = Sound::Instance()) sound->PlaySFX(clipName);
}

void SoundControl::PlayMapBgMusic(const std::string& clipName) {
    auto* sound = Sound::Instance();
    if (!sound) return;
    // Comes before the empty-name test: with no music set, an empty request equals `BgmName` and
    // returns without the warning.
    if (sound->BgmName() == clipName) return;
    if (clipName.empty()) {
        eg::Log::warning("bgm clip name is empty or null");
        return;
    }
    sound->PlayBg(clipName, true);
    // A clip missing from the sound folder has been reported already and plays nothing.
    if (sound->BgmName() == clipName) eg::Log::info("play bgm: " + clipName);
}

void SoundControl::StopBgMusic() {
    if (auto* sound = Sound::Instance()) sound->StopBg();
}
