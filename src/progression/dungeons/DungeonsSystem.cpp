/*
 * Runs the dungeons from the entry window to the payment. OpenDungeons checks for a key and shows
 * the window, GoDungeons loads the level and hands it to the war manager, Win marks a reward as
 * due, and GetGem or GetDoubunGem settles it through PayAndLeave. The member index ties these
 * steps together: entry sets it, and the win and the payment use it to find the dungeon's slot.
 * Progress lives in the shared GameData, and the screens are told of it through events.
 */
#include "progression/dungeons/DungeonsSystem.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/data/Constant.h"
#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/UserProfileManager.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UIDungeonsArgs.h"
#include "core/framework/UIMsgGoDungeonsArgs.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Registry.h"
#include "progression/tutorial/Tutorial.h"
#include "services/ads/ADManager.h"
#include "services/analytics/MarkersSystem.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

EG_COMPONENT(DungeonsSystem) {}

namespace {

// Slots are later cast to size_t and used as list indices, so a negative or too large one has to
// be turned away at the public entry points.
bool KnownSlot(int slot) { return slot >= 0 && slot < DungeonsSystem::DungeonCount; }

}  // namespace

void DungeonsSystem::OpenDungeonsUI() {
    if (!GameData::userForeverData->isUnlockDungeons) return;
    Refresh();
    auto args = std::make_shared<ScenesDataArgs>();
    args->type = EnumType::ScenesType::Dungeons;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, args);
}

void DungeonsSystem::Refresh() {
    auto args = std::make_shared<UIDungeonsArgs>();
    args->cuttentKey = GameData::userForeverData->dungeonsKey;
    args->cuttentTl = GameData::userForeverData->timeline;
    EventManagerCustom::TriggerEvent(EventName::EVENT_REFESH_DUNGEONS, args);
}

// Missing entries start at 1 and existing ones are left alone. For slot 1 with empty lists, need
// is 2 and each list receives two entries.
void DungeonsSystem::EnsureSlot(int slot) {
    UserDungeons& d = *GameData::userDungeons;
    // A damaged save may hold lists of different lengths; each grows on its own.
    const auto need = static_cast<size_t>(slot + 1);
    while (d.levelList.size() < need) d.levelList.push_back(1);
    while (d.inLevelList.size() < need) d.inLevelList.push_back(1);
    while (d.inReseList.size() < need) d.inReseList.push_back(1);
}

void DungeonsSystem::OpenDungeons(int thisindex) {
    if (!KnownSlot(thisindex)) {
        eg::Log::error("OpenDungeons: no dungeon " + std::to_string(thisindex));
        return;
    }
    // Only checks that a key is held; it is spent when the win is paid. Returning before index is
    // set leaves the previous dungeon selected.
    if (GameData::userForeverData->dungeonsKey <= 0) {
        if (auto* ads = ADManager::Instance()) ads->OpenGetKey();
        return;
    }
    index = thisindex;
    EnsureSlot(thisindex);
    auto args = std::make_shared<UIMsgGoDungeonsArgs>();
    args->type = EnumType::MsgType::GoDungenons;
    args->index = thisindex;
    args->key = GameData::userForeverData->dungeonsKey;
    args->getgem = gemNum;
    EventManagerCustom::TriggerEvent(EventName::EVENT_MESSAGE_UI, args);
}

void DungeonsSystem::GoDungeons(int index) {
    if (!KnownSlot(index)) {
        eg::Log::error("GoDungeons: no dungeon " + std::to_string(index));
        return;
    }
    GoDungeonsAsync(index);
}

eg::Task<void> DungeonsSystem::GoDungeonsAsync(int index) {
    // The system may be destroyed while the map loads, so this is tested after the wait.
    eg::Ref<DungeonsSystem> self(this);
    // The parameter hides the member of the same name. The member must be set because Win and
    // PayAndLeave read it after the battle.
    this->index = index;
    EnsureSlot(index);
    const UserDungeons& d = *GameData::userDungeons;
    // Level and race are copied before the wait, so the map and the battle get the same pair even
    // if the saved choice changes meanwhile.
    const int level = d.inLevelList[static_cast<size_t>(index)];
    const auto races = Constant::RaceList();
    // A saved race outside the list falls to the nearest end: with seven races, 9 becomes 6 and -1
    // becomes 0.
    const int raceIndex =
        std::clamp(d.inReseList[static_cast<size_t>(index)], 0, static_cast<int>(races.size()) - 1);
    const std::string race = races[static_cast<size_t>(raceIndex)];

    if (auto* msg = MsgManager::Instance()) msg->Close();
    auto* map = MapGenerator::Instance();
    if (!map) {
        eg::Log::error("GoDungeons: no map to open the dungeon on");
        co_return;
    }
    map->Close();
    try {
        // Level names count from 1, so dungeon 0 opens "dungenon_1".
        auto opening = map->OpenMap("dungenon_" + std::to_string(index + 1), level, race);
        co_await opening;
    } catch (const MapOpenError&) {
        co_return;  // already logged; no dungeon battle on a level that cannot be used
    }
    if (!self) co_return;
    if (auto* war = WarManager::Instance()) war->GoDungeons(level, race);
}

// Only computes; the caller stores the result and must have called EnsureSlot first. With level 3
// open, winning 3 gives 4, while winning 2 leaves 3. At level 10 the result stays 10.
int DungeonsSystem::OpenAfterWin() const {
    const UserDungeons& d = *GameData::userDungeons;
    const int open = d.levelList[static_cast<size_t>(index)];
    if (open <= MaxDungeonLevel - 1 && d.inLevelList[static_cast<size_t>(index)] == open) return open + 1;
    return open;
}

void DungeonsSystem::Win() {
    // OpenAfterWin below indexes the lists without checking their length. The level reported is
    // the one the payment will store, but nothing is stored yet.
    EnsureSlot(index);
    isRewardDue = true;
    if (auto* markers = MarkersSystem::Instance()) markers->DotPassDungeons(index, OpenAfterWin());
}

void DungeonsSystem::GetKey() {
    // Only the flying effect depends on the manager; the key is counted either way.
    if (auto* vfx = UIVFXManager::Instance()) {
        const eg::Vec2 screen = eg::Engine::current().backend().screenSize();
        vfx->PlayCollectCurrencyFX("key", "key", {screen.x / 2, screen.y / 2}, 1, 2, false, [] {});
    }
    GameData::userForeverData->dungeonsKey += 1;
}

void DungeonsSystem::GetGem() { PayAndLeave(gemNum); }

void DungeonsSystem::GetDoubunGem() { PayAndLeave(2 * gemNum); }

void DungeonsSystem::PayAndLeave(int gems) {
    if (isRewardDue) {
        // Cleared before paying, so a further press takes the other branch.
        isRewardDue = false;
        // The win takes effect with its payment: the level, the key and the gems reach the file in
        // the wallet's one save, and a quit before the claim (whose pause saves) loses the whole win
        // rather than the key without its gems.
        EnsureSlot(index);
        GameData::userDungeons->levelList[static_cast<size_t>(index)] = OpenAfterWin();
        GameData::userForeverData->dungeonsKey -= 1;
        if (auto* wallet = UserProfileManager::Instance()) wallet->AddGem(gems, true);
    } else {
        eg::Log::warning("dungeon reward asked for without a won dungeon battle; nothing is paid");
    }
    if (auto* war = WarManager::Instance()) war->CloseWar();
    OpenDungeonsUI();
}

void DungeonsSystem::Unlock() {
    // Set first because the save must contain it and the interface refresh re-applies the tab
    // locks from it.
    GameData::userForeverData->isUnlockDungeons = true;
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
    if (auto* ui = UI::Instance()) ui->Refresh();
    if (auto* tutorial = Tutorial::Instance()) tutorial->StartPoint4();
}
