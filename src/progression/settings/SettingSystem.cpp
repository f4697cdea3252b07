/*
 * Keeps three switches in step with the live save data and the sound volumes. Init loads them from
 * the save once it is available; after that each flip changes the member, applies it, writes it
 * back and saves. Language change and data deletion are handed to AppHooks, which keeps the scene
 * and popup work out of this class.
 */
#include "progression/settings/SettingSystem.h"

#include <string>

#include "core/audio/Sound.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/Utility.h"
#include "core/framework/AppHooks.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(SettingSystem) {
    type.field("sound", &SettingSystem::sound)
        .field("haptic", &SettingSystem::haptic)
        .field("music", &SettingSystem::music)
        .method("OnSound", &SettingSystem::OnSound)
        .method("OnMusic", &SettingSystem::OnMusic)
        .method("OnHaptic", &SettingSystem::OnHaptic)
        .method("OnPolicy", &SettingSystem::OnPolicy)
        .method("DeleteData", &SettingSystem::DeleteData);
}

namespace {
// The save holds a switch and not a level, so on means full volume and off means silence.
float Volume(bool on) { return on ? 1.0f : 0.0f; }
}  // namespace

// GameData must be loaded before this call, since the save is read without a null test. Haptics
// have nothing to apply here.
void SettingSystem::Init() {
    const auto& saved = *GameData::userForeverData;
    sound = saved.sound;
    music = saved.music;
    haptic = saved.haptic;
    if (auto* s = Sound::Instance()) {
        s->SetEffectVolume(Volume(sound));
        s->SetBgVolume(Volume(music));
    }
}

void SettingSystem::OnSound() {
    sound = !sound;
    eg::Log::info(std::to_string(sound ? 1 : 0));
    // Without a Sound instance the flip is still stored, and the next Init applies it.
    if (auto* s = Sound::Instance()) s->SetEffectVolume(Volume(sound));
    GameData::userForeverData->sound = sound;
    Save();
}

void SettingSystem::OnMusic() {
    music = !music;
    eg::Log::info(std::to_string(music ? 1 : 0));
    if (auto* s = Sound::Instance()) s->SetBgVolume(Volume(music));
    GameData::userForeverData->music = music;
    Save();
}

void SettingSystem::OnHaptic() {
    haptic = !haptic;
    GameData::userForeverData->haptic = haptic;
    Save();
}

void SettingSystem::OnPolicy() { Utility::OpenLinkSetting("privacyPolicy", "SettingSystem"); }

void SettingSystem::ChangeLanguage(EnumType::Language language) {
    AppHooks::Run(AppHooks::changeLanguage, language);
}

void SettingSystem::DeleteData() { AppHooks::Run(AppHooks::deleteData); }

void SettingSystem::Save() {
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
}
