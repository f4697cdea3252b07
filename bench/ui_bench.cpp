// The battle HUD's share of a frame: a running battle on the real scene, headless, framed once with
// the HUD open as a player sees it and once with the interface switched off, so the two rows show
// the HUD's cost beside the battle's own.
//
// Counter: mean_ms is the wall cost of one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "ui/root/UI.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Stage 3 of chapter 1 started as the battle button starts it, with every soldier kind bought.
struct HudGame {
    std::filesystem::path data = std::filesystem::temp_directory_path() / "eggfront-ui-bench";
    std::unique_ptr<eg::Engine> engine;

    explicit HudGame(bool withHud) {
        std::filesystem::remove_all(data);
        GameData::Reset();
        MiscData::isUpdateNeeded = false;
        eg::EngineConfig cfg;
        cfg.dataDir = data;
        cfg.quietLog = true;
        cfg.seed = 1;
        engine = std::make_unique<eg::Engine>(cfg);
        engine->buildScene("login");
        engine->runSeconds(2);
        auto& save = *GameData::userForeverData;
        save.currentLevel = 3;
        save.soldierLevel2 = 1;
        save.soldierLevel3 = 1;
        auto* map = MapGenerator::Instance();
        map->Close();
        auto open = map->OpenMap(save.mapName(), 0, "");
        for (int i = 0; i < 600 && !open.done(); ++i) engine->frame();
        WarManager::Instance()->GoWar();
        engine->runFrames(2);
        if (!withHud) UI::Instance()->object().setActive(false);
    }
    ~HudGame() {
        engine.reset();
        std::filesystem::remove_all(data);
        GameData::Reset();
    }
};

void BattleFrame(benchmark::State& state, bool withHud) {
    auto game = std::make_unique<HudGame>(withHud);
    double total = 0;
    long frames = 0;
    for (auto _ : state) {
        WarManager& war = *WarManager::Instance();
        if (!war.isStart) {
            state.PauseTiming();
            game = std::make_unique<HudGame>(withHud);
            state.ResumeTiming();
            continue;
        }
        const auto& save = *GameData::userForeverData;
        war.CraftMyIndex(save.soldierLevel3, 3);
        war.CraftMyIndex(save.mylevel, 1);
        const auto t0 = Clock::now();
        game->engine->frame();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        ++frames;
    }
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
}

void BM_BattleFrameWithHud(benchmark::State& state) { BattleFrame(state, true); }
void BM_BattleFrameWithoutInterface(benchmark::State& state) { BattleFrame(state, false); }

}  // namespace

BENCHMARK(BM_BattleFrameWithHud)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithoutInterface)->Iterations(3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
