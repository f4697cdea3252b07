/*
 * Builds a soldier in stages, each of which can refuse: the template lookup, the instantiation,
 * the component check. Only then is it placed. Enlisting adds the identity and the side's list on
 * top, so a caller gets either a fully entered soldier or null. The dungeon lookup stands apart
 * and turns a schedule index into the values an order needs.
 */
#include "battle/war/SoldierSpawn.h"

#include "battle/map/DungeonsData.h"
#include "battle/map/MapFileData.h"
#include "battle/units/SoldierBase.h"
#include "core/assets/GameAsset.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

SoldierBase* SpawnSoldier(const std::string& race, int kind, const SoldierPlace& place) {
    const std::string what = race + " kind " + std::to_string(kind);
    auto tmpl = GameAsset::GetSoldier(race, kind);
    if (!tmpl) {
        eg::Log::error("spawn failed: no template for " + what);
        return nullptr;
    }
    eg::Object* object = eg::instantiate(tmpl, place.parent, place.position);
    if (!object) {
        eg::Log::error("spawn failed: " + what + " did not build");
        return nullptr;
    }
    auto* soldier = object->getComponent<SoldierBase>();
    if (!soldier) {
        eg::Log::error("spawn failed: the template of " + what + " carries no soldier");
        // The object is already in the scene at this point, so without this call it would stay
        // there as a child of the parent.
        object->scene().destroy(object);
        return nullptr;
    }
    object->setLocalEuler(place.parent ? -place.parent->euler() : eg::Vec3{});
    auto& random = eg::Random::gameplay();
    const float dx = random.range(-0.1f, 0.1f);
    const float dy = random.range(place.dyMin, place.dyMax);
    object->setPosition(object->position() + eg::Vec3(dx, 0, 0));
    object->setPosition(object->position() + eg::Vec3(0, dy, 0));
    return soldier;
}

SoldierBase* EnlistSoldier(const SoldierOrder& order, const SoldierPlace& place,
                           std::vector<eg::Ref<Unit>>& side) {
    SoldierBase* soldier = SpawnSoldier(order.race, order.kind, place);
    if (!soldier) return nullptr;
    // Data comes first, so that the unit already has its side, kind and level when it enters the
    // list and turns Idle.
    soldier->SetData(order.isMy, order.race, order.kind, order.level, order.isDungeon);
    side.emplace_back(soldier);
    soldier->ChangeState(UnitState::Idle);
    return soldier;
}

std::string DungeonEnemy(const std::shared_ptr<DungeonsData>& dungeon, int index, std::string& race,
                         int& kind, int& level) {
    // Index 1 reads enemySoldier[0]; with three kinds, 0 and 4 are both refused before the
    // subtraction.
    if (!dungeon || index < 1 || index > static_cast<int>(dungeon->enemySoldier.size()))
        return "no dungeon enemy kind " + std::to_string(index);
    const std::string& name = dungeon->enemySoldier[index - 1].name;
    if (!MapFileData::SplitSoldierName(name, race, kind, level))
        return "unreadable dungeon enemy \"" + name + "\"";
    return "";
}
