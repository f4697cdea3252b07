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
// The bare rows are the yardstick: a plain SDL window drawing 0, 1 or 2 full-window blended
// textures a frame with one renderer thread, what a screen of pixels costs at that moment.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

/// What a row measured over all its frames.
struct Totals {
    double cpuMs, mainMs, wallMs, screens, draws, units;
    long frames;
};

/// Every row reports every counter (the CSV output wants them all), per frame.
void Report(benchmark::State& state, const Totals& t) {
    const double n = t.frames ? static_cast<double>(t.frames) : 1;
    state.counters["cpu_ms"] = t.cpuMs / n;
    state.counters["main_ms"] = t.mainMs / n;
    state.counters["wall_ms"] = t.wallMs / n;
    state.counters["cpu_share"] = t.wallMs > 0 ? t.cpuMs / t.wallMs : 0;
    state.counters["overdraw"] = t.screens / n;
    state.counters["draws"] = t.draws / n;
    state.counters["threads"] = static_cast<double>(ThreadCount());
    state.counters["units"] = t.units / n;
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
    const eg::Vec2 area = engine.backend().frame().drawable();
    Report(state, {bench::CpuMillis() - cpu0, ThreadCpuMillis() - main0, bench::MillisSince(wall0),
                   pixels / (static_cast<double>(area.x) * area.y), draws, units, frames});
}

void BM_WindowHome(benchmark::State& state) { Frames(state, Screen::Home, false); }
void BM_WindowUpgrades(benchmark::State& state) { Frames(state, Screen::Upgrades, false); }
void BM_WindowBattle250WithPopup(benchmark::State& state) { Frames(state, Screen::Battle, false); }
void BM_WindowHomePaced(benchmark::State& state) { Frames(state, Screen::Home, true); }
void BM_WindowBattle250WithPopupPaced(benchmark::State& state) { Frames(state, Screen::Battle, true); }
void BM_HeadlessBattle250WithPopup(benchmark::State& state) { Frames(state, Screen::Battle, false, false); }

/// The yardstick: a bare SDL window of the same size, with the same renderer, drawing `screens`
/// full-window textures blended one over the other each frame and presenting (0: only clearing),
/// with one renderer thread. What a full screen of pixels costs on this machine at this moment.
void BM_BareWindowScreens(benchmark::State& state) {
    std::string why;
    if (!bench::UseTestDisplay(why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    SetRendererThreads(1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Texture* picture =
        r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 540, 960) : nullptr;
    if (!picture) {
        state.SkipWithError(SDL_GetError());
    } else {
        std::vector<uint8_t> pixels(540 * 960 * 4);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 200 : i * 7);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), 540 * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
        const auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_RenderClear(r);
            for (int i = 0; i < state.range(0); ++i) SDL_RenderCopy(r, picture, nullptr, nullptr);
            SDL_RenderPresent(r);
        };
        for (int i = 0; i < 30; ++i) frame();
        long frames = 0;
        const double cpu0 = bench::CpuMillis(), main0 = ThreadCpuMillis();
        const auto wall0 = bench::Clock::now();
        for (auto _ : state) {
            frame();
            ++frames;
        }
        const double screens = static_cast<double>(state.range(0) * frames);
        Report(state, {bench::CpuMillis() - cpu0, ThreadCpuMillis() - main0, bench::MillisSince(wall0),
                       screens, screens, 0, frames});
    }
    if (picture) SDL_DestroyTexture(picture);
    if (r) SDL_DestroyRenderer(r);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
BENCHMARK(BM_BareWindowScreens)
    ->ArgName("screens")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
