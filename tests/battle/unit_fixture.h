// A battlefield for the unit tests: a headless engine on the build's resources, a running battle
// manager whose lists the tests fill by hand, and helpers to place soldiers and eggs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/units/EggObject.h"
#include "battle/units/SoldierBase.h"
#include "battle/war/WarManager.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/TestDriver.h"

namespace unittest {

namespace fs = std::filesystem;

class UnitFixture : public ::testing::Test {
  protected:
    eg::test::TestDriver driver{eg::test::DriverOptions::WithSeed(3)};
    eg::Engine* const engine = &driver.engine();
    WarManager* war = nullptr;

    void SetUp() override {
        GameData::Reset();
        MiscData::AddAtk = 0;
        MiscData::AddHp = 0;
        GameData::templateDic = GameAsset::GetUnitTemplates();

        // The battlefield always carries its map loader; the battle reads it when it stops.
        scene().createObject("[map]")->addComponent<MapGenerator>();
        war = scene().createObject("[Manager]")->addComponent<WarManager>();
        // A battle that runs without a schedule: enough enemies left that it never speeds up.
        war->isStart = true;
        war->currentSoldier = 1000;
    }

    void TearDown() override {
        GameData::templateDic.clear();
        GameData::Reset();
        MiscData::AddAtk = 0;
        MiscData::AddHp = 0;
    }

    eg::Scene& scene() { return engine->scene(); }

    /// A soldier from the game's own template, set up and put into its side's list the way the
    /// battle does it, then `Idle`.
    SoldierBase* Spawn(const std::string& race, int kind, int level, bool isMy, eg::Vec3 at,
                       bool dungeons = false) {
        eg::Object* o = eg::instantiate(GameAsset::GetSoldier(race, kind), nullptr, at);
        EXPECT_NE(o, nullptr) << race << " " << kind;
        if (!o) return nullptr;
        auto* soldier = o->getComponent<SoldierBase>();
        soldier->SetData(isMy, race, kind, level, dungeons);
        (isMy ? war->mySoldiers : war->enemySoldiers).emplace_back(soldier);
        soldier->ChangeState(UnitState::Idle);
        return soldier;
    }

    /// A soldier that stands where it is put: the winners' state runs nothing per frame.
    SoldierBase* Bystander(const std::string& race, int kind, bool isMy, eg::Vec3 at) {
        SoldierBase* s = Spawn(race, kind, 1, isMy, at);
        if (s) s->ChangeState(UnitState::Will);
        return s;
    }

    /// An egg with its health bar anchor, set up for the battle and first in its side's list.
    EggObject* Egg(bool isMy, eg::Vec3 at, int hp, int level) {
        eg::Object* o = scene().createObject(isMy ? "egg1" : "egg2");
        o->setPosition(at);
        scene().createObject("top", o)->setLocalPosition({0, 0.6f, 0});
        auto* egg = o->addComponent<EggObject>();
        egg->Init(hp, level, isMy);
        auto& list = isMy ? war->mySoldiers : war->enemySoldiers;
        list.insert(list.begin(), eg::Ref<Unit>(egg));
        return egg;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame();
    }
    void Seconds(double s) { engine->runSeconds(s); }
};

}  // namespace unittest
