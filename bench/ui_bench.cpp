// The battle HUD's share of a frame: a running battle on the real scene, headless, framed once with
// the HUD open as a player sees it and once with the interface switched off, so the two rows show
// the HUD's cost beside the battle's own.
//
// Counter: mean_ms is the wall cost of one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "platform/scene/Object.h"
#include "ui/root/UI.h"

namespace {

/// Stage 3 of chapter 1 started as the battle button starts it, with every soldier kind bought.
std::unique_ptr<bench::BenchGame> HudGame(bool withHud) {
    auto game = std::make_unique<bench::BenchGame>(bench::GameOptions{bench::BattleReadyProgress()});
    game->Start();
    game->StartBattle();
    if (!withHud) UI::Instance()->object().setActive(false);
    return game;
}

void BattleFrame(benchmark::State& state, bool withHud) {
    auto game = HudGame(withHud);
    bench::FrameClock clock;
    for (auto _ : state) {
        if (!WarManager::Instance()->isStart) {
            state.PauseTiming();
            game.reset();
            game = HudGame(withHud);
            state.ResumeTiming();
            continue;
        }
        bench::BenchGame::SendSoldiers();
        clock.Frame(game->engine());
    }
    state.counters["mean_ms"] = clock.MeanMs();
}

void BM_BattleFrameWithHud(benchmark::State& state) { BattleFrame(state, true); }
void BM_BattleFrameWithoutInterface(benchmark::State& state) { BattleFrame(state, false); }

}  // namespace

BENCHMARK(BM_BattleFrameWithHud)->Iterations(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameWithoutInterface)->Iterations(3000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
