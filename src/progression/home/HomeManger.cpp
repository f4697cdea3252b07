#include "progression/home/HomeManger.h"

#include "battle/map/MapGenerator.h"
#include "core/data/GameData.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(HomeManger) {}

// Until the home screen lands, both only open the current stage's level, so the battlefield is
// laid out and the next battle has its schedule.
static eg::Task<void> OpenCurrentStage() {
    if (auto* map = MapGenerator::Instance()) {
        auto load = map->OpenMap(GameData::userForeverData->mapName(), 0, "");
        co_await load;
    } else {
        co_await eg::nextFrame();
    }
}

eg::Task<void> HomeManger::InitOpenMap() { return OpenCurrentStage(); }

eg::Task<void> HomeManger::HomeReset() { return OpenCurrentStage(); }

void HomeManger::OpenHomeUI() {}
