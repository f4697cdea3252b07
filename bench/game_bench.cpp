// The finished game's own costs, on the real "login" scene: a frame of the home screen (headless,
// and drawn in a window when a display is there), a popup opening through the message manager, the
// CPU that start-up spends before the loading screen fades, and the window's memory after a battle.
// The battle frame with the HUD is ui_bench's row.
//
// Counters (milliseconds unless named otherwise):
//   home frame:  mean_ms, one frame's wall cost.
//   popup:       frames, per_frame_ms and total_ms from the request to the end of the open animation;
//                first_total_ms for the first opening, which also builds the window.
//   start-up:    cpu_to_fade_ms, process CPU from building the scene until the loading screen starts
//                to fade; cpu_to_hidden_ms until the fade has ended; frames until then. Headless runs
//                a virtual clock, so the start-up's real-time waits cost only the frames they span.
//   memory:      rss_startup_mib and rss_battle_mib, the resident set after start-up and after one
//                battle played to its end and closed; rss_home_mib, two seconds later on the home
//                screen; battle_s, that battle's game time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGame.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

namespace {

using bench::BenchGame;
using bench::HomeGame;

void HomeFrame(benchmark::State& state, bool window) {
    if (window) {
        std::string why;
        if (!bench::UseTestDisplay(why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    auto game = HomeGame(state, window);
    if (!game) return;
    bench::FrameClock clock;
    for (auto _ : state) clock.Frame(game->engine());
    state.counters["mean_ms"] = clock.MeanMs();
}

void BM_HomeFrameHeadless(benchmark::State& state) { HomeFrame(state, false); }
void BM_HomeFrameWindow(benchmark::State& state) { HomeFrame(state, true); }

/// The settings window, opened over the home screen until its zoom has ended, then closed again
/// (untimed) for the next opening.
void BM_PopupOpen(benchmark::State& state) {
    auto game = HomeGame(state, false);
    if (!game) return;
    eg::Engine& engine = game->engine();
    const auto window = [] {
        eg::Object* ui = UI::Instance() ? &UI::Instance()->object() : nullptr;
        return ui ? ui->find("msg/msg_setting") : nullptr;
    };
    double total = 0, first = -1;
    long frames = 0, openings = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        MsgManager::Instance()->OpenSetting();
        eg::Object* popup = window();
        eg::Object* panel = popup ? popup->find("main") : nullptr;
        if (!panel) {
            state.SkipWithError("the settings window has no panel");
            return;
        }
        int n = 0;
        do {
            engine.frame();
            ++n;
        } while (eg::tween::countOn(panel) > 0 && n < 600);
        const double ms = bench::MillisSince(t0);
        if (first < 0) first = ms;
        total += ms;
        frames += n;
        ++openings;

        state.PauseTiming();
        MsgManager::Instance()->Close();
        for (int i = 0; i < 600 && popup->activeSelf(); ++i) engine.frame();
        engine.runFrames(2);
        state.ResumeTiming();
        if (popup->activeSelf()) {
            state.SkipWithError("the settings window did not close");
            return;
        }
    }
    state.counters["frames"] = openings ? static_cast<double>(frames) / static_cast<double>(openings) : 0;
    state.counters["total_ms"] = openings ? total / static_cast<double>(openings) : 0;
    state.counters["per_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["first_total_ms"] = first;
}

/// From building the scene to the loading screen's fade, a returning player's start-up, headless.
void BM_StartupToLoadingFade(benchmark::State& state) {
    double toFade = 0, toHidden = 0, frameSum = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BenchGame>(bench::GameOptions{bench::BattleReadyProgress()});
        eg::Engine& engine = game->engine();
        state.ResumeTiming();

        const double cpu0 = bench::CpuMillis();
        if (!engine.buildScene("login")) {
            state.SkipWithError("the login scene did not build");
            return;
        }
        long frames = 0;
        double fadeAt = -1;
        const double until = engine.gameTime + 60;
        while (!BenchGame::LoadingHidden() && engine.gameTime < until) {
            engine.frame();
            ++frames;
            if (fadeAt < 0 && BenchGame::Started()) fadeAt = bench::CpuMillis();
        }
        const double hiddenAt = bench::CpuMillis();
        if (!BenchGame::LoadingHidden()) {
            state.SkipWithError("the loading screen did not fade");
            return;
        }
        toFade += fadeAt - cpu0;
        toHidden += hiddenAt - cpu0;
        frameSum += static_cast<double>(frames);
        ++runs;

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    const double n = runs ? static_cast<double>(runs) : 1;
    state.counters["cpu_to_fade_ms"] = toFade / n;
    state.counters["cpu_to_hidden_ms"] = toHidden / n;
    state.counters["frames"] = frameSum / n;
}

/// The window's resident memory after start-up and after one battle fought to its end and closed.
void BM_WindowMemoryAfterBattle(benchmark::State& state) {
    std::string why;
    if (!bench::UseTestDisplay(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        auto game = HomeGame(state, true);
        if (!game) return;
        const double atStart = bench::ResidentMiB();
        if (!game->StartBattle()) {
            state.SkipWithError("the battle did not start");
            return;
        }
        const double t0 = game->engine().gameTime;
        if (!game->FinishBattle(600)) {
            state.SkipWithError("the battle did not end");
            return;
        }
        const double battleSeconds = game->engine().gameTime - t0;
        // Past the result window's arrival, then home again as its collect button goes.
        game->engine().runSeconds(3);
        WarManager::Instance()->GetCoin();
        WarManager::Instance()->CloseWar();
        game->Settle();
        state.counters["rss_startup_mib"] = atStart;
        state.counters["rss_battle_mib"] = bench::ResidentMiB();
        state.counters["battle_s"] = battleSeconds;
        game->engine().runSeconds(2);
        state.counters["rss_home_mib"] = bench::ResidentMiB();
    }
}

}  // namespace

BENCHMARK(BM_HomeFrameHeadless)->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFrameWindow)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupOpen)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToLoadingFade)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowMemoryAfterBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
