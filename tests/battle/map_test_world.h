// A headless battlefield for the map, terrain and effect tests: the build's templates and art,
// with a level folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "battle/effects/VFXManager.h"
#include "battle/map/MapGenerator.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/framework/PoolManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace maptest {

namespace fs = std::filesystem;

/// Owns an engine whose resource root links the build's "Local", "Init" and "config" folders and
/// holds an empty "data/mapdata" for the test's level files. The map, the pools and the effects manager
/// are set up as start-up sets them up.
class World {
  public:
    World() {
        fs::create_directories(root_ / "data" / "mapdata");
        const fs::path build = eg::Resources::defaultRoot();
        for (const char* folder : {"Local", "Init", "config"})
            fs::create_directory_symlink(build / folder, root_ / folder);

        driver_.emplace(eg::test::DriverOptions::WithResources(root_));
        engine_ = &driver_->engine();
        auto& scene = engine_->scene();
        camera = scene.createObject("Main Camera")->addComponent<eg::Camera>();

        GameData::Reset();
        GameAsset::imagePaths.clear();
        GameAsset::spriteAtlaDict.clear();
        GameAsset::Init();
        GameData::InitData();

        eg::Object* managers = scene.createObject("[Manager]");
        managers->addComponent<PoolManager>()->Init();
        vfx = managers->addComponent<VFXManager>();
        vfx->Init();
    }

    ~World() {
        driver_.reset();
        GameAsset::spriteAtlaDict.clear();
    }

    /// Builds "[map]" from the start-up folder and runs its first frame.
    MapGenerator* BuildMap() {
        mapObject = eg::instantiate(GameAsset::GetInitTemplate("[map]"));
        if (!mapObject) return nullptr;
        map = mapObject->getComponent<MapGenerator>();
        engine_->frame();
        return map;
    }

    void WriteLevel(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "data" / "mapdata" / (name + ".json"), std::ios::binary) << text;
    }

    /// Opens a level and runs frames until the opening and its dressing are done.
    void Open(const std::string& name, int level = 0, const std::string& race = "") {
        auto task = map->OpenMap(name, level, race);
        RunUntil([&] { return task.done(); });
        EXPECT_FALSE(task.failed());
        // The pictures of eggs, road and trees arrive over the next frames, one awaited load each.
        Frames(30);
    }

    template <class F>
    void RunUntil(F done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine_->frame();
        EXPECT_TRUE(done()) << "still not done after " << maxFrames << " frames";
    }
    void Frames(int n) { engine_->runFrames(n); }
    void Seconds(double s) { engine_->runSeconds(s); }
    eg::Engine& engine() { return *engine_; }

    /// The placed decorations that show, as sprite names.
    std::vector<std::string> ShownDecorations() const {
        std::vector<std::string> out;
        eg::Object* placed = mapObject ? mapObject->find("Terrain/terrain") : nullptr;
        for (int i = 0; placed && i < placed->childCount(); ++i) {
            eg::Object* o = placed->child(i);
            auto* r = o->getComponent<eg::SpriteRenderer>();
            if (o->activeSelf() && r) out.push_back(r->sprite ? r->sprite->name : "");
        }
        return out;
    }
    /// Every decoration object made so far, shown or pooled.
    int DecorationObjects() const {
        eg::Object* placed = mapObject ? mapObject->find("Terrain/terrain") : nullptr;
        return placed ? placed->childCount() : 0;
    }
    static std::string SpriteOf(eg::Object* o) {
        auto* r = o ? o->getComponent<eg::SpriteRenderer>() : nullptr;
        return r && r->sprite ? r->sprite->name : "";
    }

    eg::Camera* camera = nullptr;
    VFXManager* vfx = nullptr;
    eg::Object* mapObject = nullptr;
    MapGenerator* map = nullptr;
    eg::LogCapture log;

  private:
    eg::test::TempDir res_{"eggfront-map"};
    const fs::path& root_ = res_.path;
    std::optional<eg::test::TestDriver> driver_;
    eg::Engine* engine_ = nullptr;
};

/// A level text with the given schedule, terrain and extra keys.
inline std::string StageText(int baseLevel, const std::string& terrain = R"({"rock_1": ["1,2"]})",
                             const std::string& timeline = R"([{"time": 1, "index": 1, "num": 1}])",
                             const std::string& bgColor = "\"0.2&0.4&0.6&1\"") {
    return std::string("{\"bgColor\": ") + bgColor +
           ", \"treeName\": \"tree_oak\", \"baseLevel\": " + std::to_string(baseLevel) +
           ", \"terrainData\": " + terrain + ", \"timeline\": " + timeline + "}";
}

}  // namespace maptest
