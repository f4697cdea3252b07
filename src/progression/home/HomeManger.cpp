/*
 * Keeps the home screen and the map behind it in step with the saved chapter and stage. Numbers go
 * to the interface as events first, and the map is then opened in a coroutine that can outlast the
 * call. Where the stage may be out of range, mapName() is called for its side effect of correcting
 * it, so it has to come before the title is sent. The member page holds the stage page on show:
 * RefreshUI derives it from the current stage and StepPage moves it.
 */
#include "progression/home/HomeManger.h"

#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "core/data/Constant.h"
#include "core/data/GameData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UIHomeArgs.h"
#include "core/framework/UItop.h"
#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Registry.h"
#include "progression/home/StagePage.h"
#include "progression/tasks/TaskSystem.h"

EG_COMPONENT(HomeManger) {
    type.method("OpenHomeUI", &HomeManger::OpenHomeUI)
        .method("GoToLevel", &HomeManger::GoToLevel)
        .method("NetEra", &HomeManger::NetEra)
        .method("UpEra", &HomeManger::UpEra);
}

namespace {

// The terrain decorations are pooled: a map laid out over the old ones would show both.
void CloseTerrain() {
    if (auto* map = MapGenerator::Instance()) map->Close();
}

}  // namespace

void HomeManger::SendTitle() {
    auto args = std::make_shared<UItop>();
    args->name = Constant::TITLE;
    args->title = std::to_string(GameData::userForeverData->currentLevel);
    EventManagerCustom::TriggerEvent(EventName::EVENT_REFRESH_MAINUI, args);
}

// The same page and stage go out under either event key: one for a full home refresh, the other
// after a stage or page change.
void HomeManger::SendStagePage(const char* key) {
    auto args = std::make_shared<UIHomeArgs>();
    args->page = page;
    args->num = GameData::userForeverData->currentLevel;
    EventManagerCustom::TriggerEvent(key, args);
}

// Takes the map name from the live save data, so callers must set the chapter and stage before
// calling.
eg::Task<void> HomeManger::OpenCurrentMap() {
    eg::Ref<HomeManger> self(this);
    const std::string name = GameData::userForeverData->mapName();
    auto* map = MapGenerator::Instance();
    if (!map) {
        eg::Log::error("the home map cannot open " + name + ": there is no battlefield");
        co_return;
    }
    // Both this manager and the map generator may be destroyed during the load, so each has its
    // own reference to test afterwards.
    eg::Ref<MapGenerator> mapRef(map);
    try {
        auto opening = map->OpenMap(name, 0, "");
        co_await opening;
    } catch (const MapOpenError&) {
        // Already logged; the home map goes on with the eggs reset and the battle refused.
    }
    if (!self || !mapRef) co_return;
    // Reached after a failed load too. The base level is read here, after the wait, so a change
    // made during the load is used.
    mapRef->ShowLevevl(GameData::userForeverData->mylevel);
}

void HomeManger::RefreshUI() {
    // Returns to the page holding the current stage, dropping any page steps made since.
    page = StagePage::Of(GameData::userForeverData->currentLevel);
    SendTitle();
    SendStagePage(EventName::EVENT_REFESH_HOME);
}

void HomeManger::OpenHomeUI() {
    RefreshUI();
    if (auto* map = MapGenerator::Instance()) map->ConcealHp();
    auto scene = std::make_shared<ScenesDataArgs>();
    scene->type = EnumType::ScenesType::Home;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, scene);
    if (auto* tasks = TaskSystem::Instance()) tasks->RefreshUI();
}

eg::Task<void> HomeManger::InitOpenMap() {
    eg::Ref<HomeManger> self(this);
    GameData::userForeverData->mapName();  // brings a damaged chapter or stage into range first
    OpenHomeUI();
    co_await OpenCurrentMap();
    if (!self) co_return;
    // Held back until the map load has finished, whether it succeeded or failed.
    if (auto* tasks = TaskSystem::Instance()) tasks->StartGame();
}

// Closes the old map, resends the home screen and opens the map again. Callers that await it
// continue once the load has ended.
eg::Task<void> HomeManger::HomeReset() {
    eg::Ref<HomeManger> self(this);
    CloseTerrain();
    GameData::userForeverData->mapName();
    OpenHomeUI();
    co_await OpenCurrentMap();
    if (!self) co_return;
    // The eggs laid out by the load show their bars until told otherwise.
    if (auto* map = MapGenerator::Instance()) map->ConcealHp();
}

void HomeManger::GoToLevel(int num) { GoToLevelAsync(num); }

eg::Task<void> HomeManger::GoToLevelAsync(int num) {
    // num counts from 0 and stages from 1, so 4 selects stage 5.
    GameData::userForeverData->currentLevel = num + 1;
    CloseTerrain();
    // A stage past the last is clamped here, before the title shows it.
    GameData::userForeverData->mapName();
    SendTitle();
    SendStagePage(EventName::EVENT_REFESHSOLT_HOME);
    co_await OpenCurrentMap();
}

void HomeManger::NetEra() { StepPage(+1); }

void HomeManger::UpEra() { StepPage(-1); }

// Moves the page only; currentLevel stays, so the terrain closed here is opened again for the same
// stage.
eg::Task<void> HomeManger::StepPage(int step) {
    CloseTerrain();
    page += step;
    SendTitle();
    SendStagePage(EventName::EVENT_REFESHSOLT_HOME);
    co_await OpenCurrentMap();
}
