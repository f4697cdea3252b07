// The settings window: the sound, music and haptics switches, the player id, the language choice,
// the data deletion behind its confirmation and the privacy page. Every action goes to
// `SettingSystem`; the window only mirrors the switches.
#pragma once

#include "core/framework/EnumType.h"
#include "ui/popups/UIMsgBase.h"

class UIMsgSetting : public UIMsgBase {
  public:
    /// Each switch has the children "cell/on" and "cell/off", exactly one of them shown.
    eg::Ref<eg::Object> soundBtn;
    eg::Ref<eg::Object> musicBtn;
    eg::Ref<eg::Object> hapticBtn;
    /// The language sub-panel.
    eg::Ref<eg::Object> language;
    /// The deletion's confirmation panel.
    eg::Ref<eg::Object> delete_;
    /// Holds the label with the player id.
    eg::Ref<eg::Object> ID;

    void SetData(std::function<void()> close, std::shared_ptr<UIMsgArgs> arg) override;
    void ChangeSoundUI(bool isOn);
    void ChangeMusicUI(bool isOn);
    void ChangeHapticUI(bool isOn);
    void OpenOnSound();
    void OpenOnMusic();
    void OpenHaptic();
    void OpenLanguage();
    void CloseLanguage();
    void OpenDelete();
    void CloseDelete();
    void DeleteData();
    void OnPolicy();
    void CloseUI() override;

    void ToEn();
    void ToZhs();
    void ToZht();
    void ToJa();
    void ToKo();
    void ToFr();
    void ToPt();
    void ToDe();
    void ToEs();
    void ToTh();
    void ToId();

  private:
    static void Language(EnumType::Language language);
};
