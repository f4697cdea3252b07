#include "battle/map/TerrainSystem.h"

#include <stdexcept>

#include "battle/map/TerrainView.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

TerrainSystem::TerrainSystem(eg::Object* parent) {
    if (!parent) return;
    eg::Object* holder = parent->find("Terrain");
    if (!holder) holder = parent->scene().createObject("Terrain", parent);
    TerrainView* view = holder->getComponent<TerrainView>();
    if (!view) view = holder->addComponent<TerrainView>();
    terrainView = eg::Ref<TerrainView>(view);
    view->Init();
}

eg::Task<void> TerrainSystem::CreateTerrain(std::optional<MapFileData::TerrainData> data,
                                            std::function<bool()> stop) {
    if (!data) co_return;
    // This holder can be replaced while the placements wait; only the locals are used below.
    eg::Ref<TerrainView> view = terrainView;
    for (const auto& [sprite, positions] : *data) {
        for (const auto& text : positions) {
            if (stop && stop()) co_return;
            eg::Vec2 at;
            if (!MapFileData::ReadPosition(text, at))
                throw std::runtime_error("terrain position \"" + text + "\" of \"" + sprite +
                                         "\" is not two numbers");
            if (!view) co_return;
            // A sprite from the cached atlas is placed at once: go straight on to the next one
            // instead of waiting a frame per decoration.
            auto placed = view->CreateTerrainViewFreeformObject(at, sprite);
            if (placed.done())
                placed.result();
            else
                co_await placed;
        }
    }
}

eg::Task<void> TerrainSystem::CreateFreeform(eg::Vec2 worldPosition, std::string targetName) {
    eg::Ref<TerrainView> view = terrainView;
    if (!view) co_return;
    auto placing = view->CreateTerrainViewFreeformObject(worldPosition, std::move(targetName));
    co_await placing;
}

void TerrainSystem::Close() {
    if (terrainView) terrainView->Clear();
}
