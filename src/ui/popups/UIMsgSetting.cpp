/*
 * Connects the settings window's buttons to SettingSystem, which holds the values and carries out
 * the changes. The window keeps no copy of a setting: SetData and the three switch methods read it
 * from that system and draw it. The language and delete panels are shown and hidden here, while
 * changing the language, deleting the data and opening the policy are passed straight on. Without
 * a SettingSystem those actions do nothing.
 */
#include "ui/popups/UIMsgSetting.h"

#include <string>

#include "core/data/GameData.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "progression/settings/SettingSystem.h"

EG_COMPONENT(UIMsgSetting) {
    DescribeMsgWindow(type);
    // The names in quotes are the ones registered for each member. They can differ from the C++
    // name: delete is a reserved word, so that field is called delete_ in code.
    type.field("soundBtn", &UIMsgSetting::soundBtn)
        .field("musicBtn", &UIMsgSetting::musicBtn)
        .field("hapticBtn", &UIMsgSetting::hapticBtn)
        .field("language", &UIMsgSetting::language)
        .field("delete", &UIMsgSetting::delete_)
        .field("ID", &UIMsgSetting::ID)
        .method("OpenOnSound", &UIMsgSetting::OpenOnSound)
        .method("OpenOnMusic", &UIMsgSetting::OpenOnMusic)
        .method("OpenHaptic", &UIMsgSetting::OpenHaptic)
        .method("OpenLanguage", &UIMsgSetting::OpenLanguage)
        .method("CloseLanguage", &UIMsgSetting::CloseLanguage)
        .method("OpenDelete", &UIMsgSetting::OpenDelete)
        .method("CloseDelete", &UIMsgSetting::CloseDelete)
        .method("DeleteData", &UIMsgSetting::DeleteData)
        .method("OnPolicy", &UIMsgSetting::OnPolicy)
        .method("ToEn", &UIMsgSetting::ToEn)
        .method("ToZhs", &UIMsgSetting::ToZhs)
        .method("ToZht", &UIMsgSetting::ToZht)
        .method("ToJa", &UIMsgSetting::ToJa)
        .method("ToKo", &UIMsgSetting::ToKo)
        .method("ToFr", &UIMsgSetting::ToFr)
        .method("ToPt", &UIMsgSetting::ToPt)
        .method("ToDe", &UIMsgSetting::ToDe)
        .method("ToEs", &UIMsgSetting::ToEs)
        .method("ToTh", &UIMsgSetting::ToTh)
        .method("ToId", &UIMsgSetting::ToId);
}

namespace {
void Show(const eg::Ref<eg::Object>& o, bool on) {
    if (o) o->setActive(on);
}

// Sets both pictures on every call, so exactly one is active where both exist. A missing switch or
// picture is skipped.
void DrawSwitch(const eg::Ref<eg::Object>& sw, bool isOn) {
    if (!sw) return;
    if (eg::Object* on = sw->find("cell/on")) on->setActive(isOn);
    if (eg::Object* off = sw->find("cell/off")) off->setActive(!isOn);
}
}  // namespace

void UIMsgSetting::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), std::move(arg));
    // Read at each opening, so a setting changed elsewhere is shown correctly. Without the system
    // the switches keep their last look.
    if (auto* settings = SettingSystem::Instance()) {
        ChangeSoundUI(settings->sound);
        ChangeMusicUI(settings->music);
        ChangeHapticUI(settings->haptic);
    }
    // The label may sit anywhere below the ID object. A player without an id yet sees just "ID:".
    if (eg::Text* label = ID ? ID->getComponentInChildren<eg::Text>() : nullptr) {
        // The id comes from the cloud backend: shown literally, never as tags.
        label->parseTags = false;
        label->text = "ID:" + GameData::userForeverData->userID.value_or("");
    }
    // A window closed with one of these panels open would otherwise show it again at the next
    // opening.
    Show(language, false);
    Show(delete_, false);
}

void UIMsgSetting::ChangeSoundUI(bool isOn) { DrawSwitch(soundBtn, isOn); }
void UIMsgSetting::ChangeMusicUI(bool isOn) { DrawSwitch(musicBtn, isOn); }
void UIMsgSetting::ChangeHapticUI(bool isOn) { DrawSwitch(hapticBtn, isOn); }

void UIMsgSetting::OpenOnSound() {
    auto* settings = SettingSystem::Instance();
    if (!settings) return;
    // The value is read back after the change and not assumed to have flipped, so the switch shows
    // what the system really holds. Music and haptics work the same way.
    settings->OnSound();
    ChangeSoundUI(settings->sound);
}

void UIMsgSetting::OpenOnMusic() {
    auto* settings = SettingSystem::Instance();
    if (!settings) return;
    settings->OnMusic();
    ChangeMusicUI(settings->music);
}

void UIMsgSetting::OpenHaptic() {
    auto* settings = SettingSystem::Instance();
    if (!settings) return;
    settings->OnHaptic();
    ChangeHapticUI(settings->haptic);
}

// These four only change visibility. The panels are independent: opening one does not hide the
// other.
void UIMsgSetting::OpenLanguage() { Show(language, true); }
void UIMsgSetting::CloseLanguage() { Show(language, false); }
void UIMsgSetting::OpenDelete() { Show(delete_, true); }
void UIMsgSetting::CloseDelete() { Show(delete_, false); }

// Asks no question of its own, so any confirmation has to come before this call. Neither the panel
// nor the window is closed here.
void UIMsgSetting::DeleteData() {
    if (auto* settings = SettingSystem::Instance()) settings->DeleteData();
}

void UIMsgSetting::OnPolicy() {
    if (auto* settings = SettingSystem::Instance()) settings->OnPolicy();
}

// Adds nothing to the base close. An open panel is left as it is, and SetData hides it at the next
// opening.
void UIMsgSetting::CloseUI() { UIMsgBase::CloseUI(); }

// The shared step behind the language buttons. It leaves the language panel open; CloseLanguage
// hides it.
void UIMsgSetting::Language(EnumType::Language language) {
    if (auto* settings = SettingSystem::Instance()) settings->ChangeLanguage(language);
}

using L = EnumType::Language;
// Each language has its own method without parameters, so that it can be registered by name. A new
// language needs a method here and an entry in the registration above.
void UIMsgSetting::ToEn() { Language(L::en); }
void UIMsgSetting::ToZhs() { Language(L::zhs); }
void UIMsgSetting::ToZht() { Language(L::zht); }
void UIMsgSetting::ToJa() { Language(L::ja); }
void UIMsgSetting::ToKo() { Language(L::ko); }
void UIMsgSetting::ToFr() { Language(L::fr); }
void UIMsgSetting::ToPt() { Language(L::pt); }
void UIMsgSetting::ToDe() { Language(L::de); }
void UIMsgSetting::ToEs() { Language(L::es); }
void UIMsgSetting::ToTh() { Language(L::th); }
void UIMsgSetting::ToId() { Language(L::id); }
