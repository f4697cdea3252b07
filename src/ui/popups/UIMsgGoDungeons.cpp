/*
 * Lets the player set a level and a race for one dungeon slot and start the battle. The save
 * record's lists hold the real choice; the fields of the window are a copy that ReadChoice renews.
 * An arrow press rereads the slot, changes the save and sends a refresh event, and Refresh then
 * reads the slot again and redraws. The start button passes only the slot number to
 * DungeonsSystem.
 */
#include "ui/popups/UIMsgGoDungeons.h"

#include <algorithm>
#include <string>

#include "core/assets/GameAsset.h"
#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/localization/UiLocalization.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "ui/popups/PopupButtons.h"

EG_COMPONENT(UIMsgGoDungeons) {
    DescribeMsgWindow(type);
    type.field("title", &UIMsgGoDungeons::title)
        .field("level", &UIMsgGoDungeons::level)
        .field("reward", &UIMsgGoDungeons::reward)
        .field("key", &UIMsgGoDungeons::key)
        .field("okBtn", &UIMsgGoDungeons::okBtn)
        .field("race", &UIMsgGoDungeons::race)
        .method("Left", &UIMsgGoDungeons::Left)
        .method("Right", &UIMsgGoDungeons::Right)
        .method("RaceLeft", &UIMsgGoDungeons::RaceLeft)
        .method("RaceRight", &UIMsgGoDungeons::RaceRight);
}

namespace {

// Gives null if the parent, the child at the path or the component is missing, so each caller
// needs a single test.
template <class T>
T* Part(const eg::Ref<eg::Object>& parent, const char* path) {
    eg::Object* o = parent ? parent->find(path) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

void SetArrow(const eg::Ref<eg::Object>& parent, const char* path, bool on) {
    if (auto* button = Part<eg::Button>(parent, path)) button->interactable = on;
}

// Refers to the live record, so writing through it changes the save data itself. The record must
// exist before the window is used.
UserDungeons& Choice() { return *GameData::userDungeons; }

}  // namespace

// With seven races, timeline 3 gives 3, and timeline 7 is held at 6, the last valid index.
int UIMsgGoDungeons::MaxRace() {
    const int last = static_cast<int>(Constant::RaceList().size()) - 1;
    return std::clamp(GameData::userForeverData->timeline, 0, last);
}

bool UIMsgGoDungeons::ReadChoice(int slot) {
    const UserDungeons& d = Choice();
    const auto at = static_cast<size_t>(slot);
    // The three lists are read with the same index, so each must reach the slot. The test comes
    // before any field is written: on failure the window keeps its earlier copy whole.
    if (slot < 0 || at >= d.levelList.size() || at >= d.inLevelList.size() || at >= d.inReseList.size()) {
        eg::Log::error("the dungeon entry window has no choice for dungeon " + std::to_string(slot));
        return false;
    }
    index = slot;
    unlockLevel = d.levelList[at];
    currentLevel = d.inLevelList[at];
    // A damaged save may hold any race index; the window works on the nearest race on the list.
    receindex = std::clamp(d.inReseList[at], 0, static_cast<int>(Constant::RaceList().size()) - 1);
    return true;
}

void UIMsgGoDungeons::Redraw(int keys) {
    if (auto* label = Part<eg::Text>(level, "level")) label->text = std::to_string(currentLevel);
    if (auto* image = Part<eg::Image>(race, "image"))
        image->sprite = GameAsset::LoadRaceIconByName(Constant::RaceList()[static_cast<size_t>(receindex)]);

    // The arrows follow the same limits as the checks in Left, Right, RaceLeft and RaceRight, so
    // change them together. At level 4 with 4 unlocked, left is on and right is off.
    SetArrow(level, "left", currentLevel > 1);
    SetArrow(level, "right",
             currentLevel <= DungeonsSystem::MaxDungeonLevel - 1 && currentLevel < unlockLevel);
    SetArrow(race, "left", receindex > 0);
    SetArrow(race, "right", receindex < MaxRace());
    // The 2 is fixed text and not a limit: three keys would read "3/2".
    if (key) key->text = std::to_string(keys) + "/2";
}

void UIMsgGoDungeons::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    const auto args = std::dynamic_pointer_cast<UIMsgGoDungeonsArgs>(arg);
    if (!args || !ReadChoice(args->index)) {
        // Nothing to choose from: the window would start a dungeon it cannot show.
        CloseUI();
        return;
    }
    if (title) title->OnUI(Formula::GetDungeonsName(index));
    if (auto* label = Part<eg::Text>(reward, "text")) label->text = std::to_string(args->getgem);
    Redraw(args->key);
    // Copied by value, so the button keeps starting the dungeon this opening was made for, even if
    // a later Refresh changes index.
    const int slot = index;
    popup_buttons::Rebind(okBtn, [this, slot] {
        if (IsClosing()) return;
        if (auto* dungeons = DungeonsSystem::Instance()) dungeons->GoDungeons(slot);
    });
}

void UIMsgGoDungeons::Refresh(std::shared_ptr<UIMsgArgs> arg) {
    const auto args = std::dynamic_pointer_cast<UIMsgGoDungeonsArgs>(arg);
    if (!args || !ReadChoice(args->index)) return;
    Redraw(args->key);
}

void UIMsgGoDungeons::SendRefresh() const {
    auto args = std::make_shared<UIMsgGoDungeonsArgs>();
    args->type = EnumType::MsgType::GoDungenons;
    // The gem reward is not filled in, because Refresh does not redraw it.
    args->index = index;
    args->key = GameData::userForeverData->dungeonsKey;
    EventManagerCustom::TriggerEvent(EventName::EVENT_MESSAGE_REFRESH_UI, args);
}

void UIMsgGoDungeons::Left() {
    // Reading again checks the slot before the lists are indexed, and brings in any change made to
    // the save since the last redraw.
    if (IsClosing() || !ReadChoice(index)) return;
    // A reference into the save's list, so the subtraction below is already the write to the save.
    // Level 1 is the lowest and stays.
    int& chosen = Choice().inLevelList[static_cast<size_t>(index)];
    if (chosen <= 1) return;
    chosen -= 1;
    currentLevel = chosen;
    SendRefresh();
}

void UIMsgGoDungeons::Right() {
    if (IsClosing() || !ReadChoice(index)) return;
    // With level 4 unlocked, a chosen level of 3 becomes 4 and the next call returns without a
    // change or an event.
    int& chosen = Choice().inLevelList[static_cast<size_t>(index)];
    // The arrow is not pressable past the unlocked level; a call from elsewhere is held there too.
    if (chosen > DungeonsSystem::MaxDungeonLevel - 1 || chosen >= unlockLevel) return;
    chosen += 1;
    SendRefresh();
}

void UIMsgGoDungeons::RaceLeft() {
    if (IsClosing() || !ReadChoice(index)) return;
    if (receindex <= 0) return;
    // Written from the clamped copy and not from the stored number, which also repairs a bad
    // entry: with seven races a stored 9 is read as 6 and saved as 5.
    Choice().inReseList[static_cast<size_t>(index)] = receindex - 1;
    SendRefresh();
}

void UIMsgGoDungeons::RaceRight() {
    if (IsClosing() || !ReadChoice(index)) return;
    // A saved race above the chapter's limit is kept as it is; it can only be moved down.
    if (receindex >= MaxRace()) return;
    Choice().inReseList[static_cast<size_t>(index)] = receindex + 1;
    SendRefresh();
}
