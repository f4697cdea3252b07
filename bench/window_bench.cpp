// The window's whole cost a frame, on the real "login" scene drawn into a 540 x 960 window: the
// home screen, the upgrade screen, and a battle of about 250 units with the HUD and the settings
// window open over it. Each row runs with one renderer thread (lp_threads:1, LP_NUM_THREADS=1 for
// Mesa's software renderer) and with the driver's default (lp_threads:0). Needs a display
// (EGGFRONT_TEST_DISPLAY, as the window tests).
//
// Counters, per frame:
//   cpu_ms:   the CPU of the whole process, every thread (the game's, the renderer's, the driver's),
//             user and system (getrusage); what the player's machine pays.
//   main_ms:  of that, the main thread's: the game, building the frame's drawing and the driver's
//             share on the calling thread (the rest is the renderer's own threads).
//   wall_ms:  the frame's wall time.
//   overdraw: the pixels drawn (every drawing call's covered area inside the window and its clip,
//             summed) over the window's area; does not move with the machine's load.
//   draws:    drawing calls.
//   threads:  the process's threads while framing, which shows whether the setting took.
//   units:    the battle's units on the field (0 on the screens).
//   cpu_share: the process CPU over the wall time (1 = one core kept busy).
// The paced rows run the frames as the game's loop does, sleeping to 60 frames a second; their
// cpu_ms beside the unpaced row's shows what the process spends between frames. The headless
// battle is the same game drawing nothing: the part of the window's cost that is the game's own.
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "Crowd.h"
#include "platform/render/Draw.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"

namespace {

using bench::BenchGame;

enum class Screen { Home, Upgrades, Battle };

constexpr int kCrowdPerSide = 125;

/// The process's threads (0 when /proc is not there).
long ThreadCount() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long threads = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "Threads: %ld", &threads) == 1) break;
    std::fclose(f);
    return threads;
}

/// Mesa's software renderer reads its thread count when the window's renderer is made: 0 leaves
/// the driver's default.
void SetRendererThreads(long threads) {
    if (threads > 0)
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

bool Press(const std::string& path) {
    eg::Object* o = UI::Instance() ? UI::Instance()->object().find(path) : nullptr;
    auto* button = o ? o->getComponent<eg::Button>() : nullptr;
    if (!button || !o->activeInHierarchy()) return false;
    button->onClick.invoke();
    return true;
}

/// Stage 3 of chapter 1 with every soldier kind bought and every screen unlocked.
UserForeverData EveryScreenOpen() {
    UserForeverData p = bench::BattleReadyProgress();
    p.currentCoin = 12500;
    p.currentGem = 340;
    p.isUnlockUpgrades = p.isUnlockCard = p.isUnlockShop = p.isUnlockDungeons = true;
    return p;
}

/// The game on `screen`, settled, in the window (or headless); null (the row skipped) when it
/// cannot get there.
std::unique_ptr<BenchGame> GameOn(benchmark::State& state, Screen screen, bool window,
                                  std::unique_ptr<bench::Crowd>& crowd) {
    std::string why;
    if (window && !bench::UseTestDisplay(why)) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    if (window) SetRendererThreads(state.range(0));
    auto game = bench::HomeGame(state, window, EveryScreenOpen());
    if (!game) return nullptr;
    eg::Engine& engine = game->engine();
    if (screen == Screen::Upgrades && !Press("main/bottom/tap/upgrades")) {
        state.SkipWithError("the upgrade tab cannot be pressed");
        return nullptr;
    }
    if (screen == Screen::Battle) {
        if (!game->StartBattle()) {
            state.SkipWithError("the battle did not start");
            return nullptr;
        }
        crowd = std::make_unique<bench::Crowd>(kCrowdPerSide);
        crowd->build(engine);
        MsgManager::Instance()->OpenSetting();
    }
    engine.runSeconds(1);  // past the screen's or the popup's opening animation
    return game;
}

/// The calling thread's CPU time, in milliseconds.
double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// Frames of the game on `screen`: back to back, as fast as the process runs them, or `paced` as
/// the game's loop runs them, each followed by the sleep to the next sixtieth of a second.
void Frames(benchmark::State& state, Screen screen, bool paced, bool window = true) {
    std::unique_ptr<bench::Crowd> crowd;
    auto game = GameOn(state, screen, window, crowd);
    if (!game) return;
    eg::Engine& engine = game->engine();
    double pixels = 0, draws = 0, units = 0;
    long frames = 0;
    const double cpu0 = bench::CpuMillis(), main0 = ThreadCpuMillis();
    const auto wall0 = bench::Clock::now();
    for (auto _ : state) {
        if (crowd) {
            crowd->refill();
            units += crowd->units();
        }
        const double start = engine.backend().now();
        eg::resetDrawStats();
        engine.frame();
        pixels += eg::drawStats().pixels;
        draws += static_cast<double>(eg::drawStats().calls);
        if (paced) engine.backend().waitForFrame(start, 60);
        ++frames;
    }
    const double cpu = bench::CpuMillis() - cpu0, main = ThreadCpuMillis() - main0;
    const double wall = bench::MillisSince(wall0);
    const double n = frames ? static_cast<double>(frames) : 1;
    const eg::Vec2 area = engine.backend().frame().drawable();
    state.counters["cpu_ms"] = cpu / n;
    state.counters["main_ms"] = main / n;
    state.counters["wall_ms"] = wall / n;
    state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
    state.counters["overdraw"] = pixels / n / (static_cast<double>(area.x) * area.y);
    state.counters["draws"] = draws / n;
    state.counters["threads"] = static_cast<double>(ThreadCount());
    state.counters["units"] = units / n;
}

void BM_WindowHome(benchmark::State& state) { Frames(state, Screen::Home, false); }
void BM_WindowUpgrades(benchmark::State& state) { Frames(state, Screen::Upgrades, false); }
void BM_WindowBattle250WithPopup(benchmark::State& state) { Frames(state, Screen::Battle, false); }
void BM_WindowHomePaced(benchmark::State& state) { Frames(state, Screen::Home, true); }
void BM_WindowBattle250WithPopupPaced(benchmark::State& state) { Frames(state, Screen::Battle, true); }
void BM_HeadlessBattle250WithPopup(benchmark::State& state) { Frames(state, Screen::Battle, false, false); }

void Threads(benchmark::internal::Benchmark* b) {
    b->ArgName("lp_threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_WindowHome)->Apply(Threads)->Iterations(600);
BENCHMARK(BM_WindowUpgrades)->Apply(Threads)->Iterations(600);
BENCHMARK(BM_WindowBattle250WithPopup)->Apply(Threads)->Iterations(600);
BENCHMARK(BM_WindowHomePaced)->Apply(Threads)->Iterations(180);
BENCHMARK(BM_WindowBattle250WithPopupPaced)->Apply(Threads)->Iterations(180);
BENCHMARK(BM_HeadlessBattle250WithPopup)->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
