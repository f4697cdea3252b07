// Battle costs on the real scene, headless: crowded battles of about 120, 250, 500 and 1,000 units
// (archers with splash, flamethrowers, knights) frame by frame, so that the growth of the cost with
// the crowd shows, and whole stages played from start to stop.
//
// Counters: mean_ms and p99_ms are the wall cost of one frame; units is the mean number of units
// on the field; sim_per_wall is seconds of battle clock per second of wall time. The crowds also
// report box2d_ms, the part of mean_ms spent inside Box2D's own step (its built-in profile), and
// contacts, Box2D's mean contact count (pairs whose bounding boxes overlap), with touching, those
// whose shapes touch after the last frame, so that the share of the physics in the growth shows:
// a crowd kept on the same stretch of road packs tighter as it grows, and each unit touches more
// of its neighbours.
//
// bench/profile_crowd.sh counts the instructions and cache misses of the crowds' measured frames
// under valgrind; it finds them by TimedCrowdFrame, and EGGFRONT_CROWD_FRAMES sets how many there are.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/data/GameData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "../tests/support/TutorialOff.h"
#include "BenchGame.h"
#include "Crowd.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The game started headless on a fresh data folder, with stage `stage` of chapter 1 open.
struct BenchGame {
    std::filesystem::path data;
    std::unique_ptr<eg::Engine> engine;

    explicit BenchGame(int stage, const char* name) {
        data = std::filesystem::temp_directory_path() / (std::string("eggfront-battle-bench-") + name);
        std::filesystem::remove_all(data);
        bench::StartCold();
        eg::EngineConfig cfg;
        cfg.dataDir = data;
        cfg.quietLog = true;
        cfg.seed = 1;
        engine = std::make_unique<eg::Engine>(cfg);
        engine->buildScene("login");
        engine->runSeconds(2);
        // A fresh install opens with the tutorial, whose pointers and spotlight are no part of a
        // battle's cost: play as someone who has been through it, as the battle tests do.
        eg::test::LeaveTutorial();
        auto& save = *GameData::userForeverData;
        save.currentLevel = stage;
        save.enemylevel = stage;
        save.soldierLevel2 = 1;
        save.soldierLevel3 = 1;
        auto* map = MapGenerator::Instance();
        auto open = map->OpenMap(save.mapName(), 0, "");
        for (int i = 0; i < 600 && !open.done(); ++i) engine->frame();
    }
    ~BenchGame() {
        engine.reset();
        std::filesystem::remove_all(data);
        GameData::Reset();
    }
    WarManager& war() const { return *WarManager::Instance(); }
    int units() const { return static_cast<int>(war().mySoldiers.size() + war().enemySoldiers.size()); }
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[i];
}

/// One measured frame of a crowd. Never inlined, so that a profiler can count this and nothing else.
[[gnu::noinline]] void TimedCrowdFrame(eg::Engine& engine) { engine.frame(); }

/// Measured frames per crowd: 1,500 unless EGGFRONT_CROWD_FRAMES asks for another number (a
/// profiler, which runs the game some fifty times slower, wants a hundred or so).
benchmark::IterationCount CrowdFrames() {
    const char* asked = std::getenv("EGGFRONT_CROWD_FRAMES");
    const long frames = asked ? std::strtol(asked, nullptr, 10) : 0;
    return frames > 0 ? frames : 1500;
}

/// Both sides kept at about `perSide` soldiers of all three kinds; the eggs cannot fall, so the
/// crowd fights on for as long as the benchmark runs.
void CrowdedBattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    BenchGame game(5, "crowd");
    WarManager& war = game.war();
    war.GoWar();
    bench::Crowd crowd(perSide);
    crowd.build(*game.engine);

    eg::PhysicsWorld& physics = eg::PhysicsWorld::of(*game.engine);
    std::vector<double> costs;
    double unitSum = 0, box2dMs = 0, contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.refill();
        unitSum += game.units();
        const auto steps = physics.steps();
        state.ResumeTiming();
        const auto t0 = Clock::now();
        TimedCrowdFrame(*game.engine);
        costs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        // A frame takes at most one step at this frame rate; the profile holds the last one.
        if (physics.steps() != steps) box2dMs += physics.world().GetProfile().step;
        contacts += physics.world().GetContactCount();
        state.ResumeTiming();
    }
    state.counters["mean_ms"] =
        std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    state.counters["p99_ms"] = Percentile(costs, 0.99);
    state.counters["units"] = unitSum / static_cast<double>(costs.size());
    state.counters["box2d_ms"] = box2dMs / static_cast<double>(costs.size());
    state.counters["contacts"] = contacts / static_cast<double>(costs.size());
    // Counted once, after the last frame: a walk over every contact between the measured frames
    // would bring them all into the cache for the next one.
    int touching = 0;
    for (const b2Contact* c = physics.world().GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching();
    state.counters["touching"] = touching;
}
// The argument is the number of soldiers kept on each side; the eggs come on top.
BENCHMARK(CrowdedBattleFrame)
    ->Arg(60)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Iterations(CrowdFrames())
    ->Unit(benchmark::kMillisecond);

/// A whole stage from the start to the stop, the player sending a soldier of every kind whenever
/// the food allows; `stage` picks the level of chapter 1.
void WholeStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0;
    std::vector<double> costs;
    for (auto _ : state) {
        state.PauseTiming();
        BenchGame game(stage, "stage");
        WarManager& war = game.war();
        war.GoWar();
        state.ResumeTiming();
        const auto start = Clock::now();
        const auto& save = *GameData::userForeverData;
        const int levels[] = {save.mylevel, save.soldierLevel2, save.soldierLevel3};
        int kind = 1;
        for (int i = 0; i < 60 * 900 && war.isStart; ++i) {
            const int food = war.foodnum;
            war.CraftMyIndex(levels[kind - 1], kind);
            if (war.foodnum < food) kind = kind % 3 + 1;
            const auto t0 = Clock::now();
            game.engine->frame();
            costs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        simulated += war.currentTime;
    }
    state.counters["sim_per_wall"] = simulated / wall;
    state.counters["battle_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["mean_ms"] =
        std::accumulate(costs.begin(), costs.end(), 0.0) / static_cast<double>(costs.size());
    state.counters["p99_ms"] = Percentile(costs, 0.99);
}
BENCHMARK(WholeStage)->Arg(1)->Arg(10)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
