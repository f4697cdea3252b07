/*
 * Shows terrain sprites on pooled objects and hands them all back together. `Init` prepares the
 * parent and template that later placements use. A placement takes an object, hides it, waits for
 * its sprite, then shows it; `clears_` tells it on resuming whether `Clear` ran during the wait.
 */
#include "battle/map/TerrainView.h"

#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/framework/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(TerrainView) { type.field("terrainObj", &TerrainView::terrainObj); }

namespace {
const std::string kPool = "terrain_unit";
}

void TerrainView::Init() {
    // `TerrainSystem` calls this for every opened map, so a repeat call must not add a second
    // "terrain".
    if (object().childCount() > 0) return;
    scene().createObject("terrain", &object());
    auto it = GameData::templateDic.find("unit");
    if (it != GameData::templateDic.end() && it->second) terrainObj = it->second;
}

eg::Object* TerrainView::CreateObject() {
    auto* pools = PoolManager::Instance();
    if (!pools) {
        eg::Log::error("terrain: no PoolManager to take decorations from");
        return nullptr;
    }
    eg::Ref<TerrainView> self(this);
    return pools->GetObject(kPool, terrainObj, &object(), false, 3000, Pool::PoolRelease::Other,
                            [self](eg::Object* go) {
                                if (self && go) self->Recycle(go);
                            });
}

eg::Task<void> TerrainView::CreateTerrainViewFreeformObject(eg::Vec2 worldPosition, std::string targetName) {
    eg::Object* made = CreateObject();
    if (!made) co_return;
    eg::Ref<eg::Object> go(made);
    // `Recycle` leaves the last sprite on the renderer, so a reused object stays hidden until its
    // new one is set.
    made->setActive(false);
    if (eg::Object* holder = object().find("terrain")) made->setParent(holder, true);
    // If this reads 4 and a `Clear` during the load makes it 5, the check after the wait ends the
    // placement.
    const int clears = clears_;
    eg::Ref<TerrainView> self(this);

    const std::string atlas = "enviroment";
    auto loading = GameAsset::LoadImageByNameAsync(atlas, targetName);
    auto sprite = co_await loading;
    // Closed meanwhile: the object is back in the pool and stays there.
    if (!self || !go || self->clears_ != clears) co_return;
    auto* renderer = go->getComponent<eg::SpriteRenderer>();
    if (!renderer) renderer = go->addComponent<eg::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->setSortingLayerName("terrain");
    go->setPosition(eg::Vec3{worldPosition.x, worldPosition.y, 0});
    go->setActive(true);
}

void TerrainView::Recycle(eg::Object* go) {
    go->scene().destroyChildren(go);
    go->setPosition(eg::Vec3{0, 0, 0});
    // Cancels the parent's rotation: under a parent turned 30 degrees about z, the local angle
    // becomes -30.
    go->setLocalEuler(go->parent() ? -go->parent()->euler() : eg::Vec3{});
    go->setActive(false);
    go->setName("n_pool");
}

void TerrainView::Clear() {
    ++clears_;
    if (auto* pools = PoolManager::Instance()) pools->ReleaseAll(kPool);
}
