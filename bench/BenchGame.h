// The whole game on the real "login" scene for the benchmark programs: a fresh data folder, start-up
// run to its end, and a battle started as the battle button starts it. Headless by default; the
// window backend when a display is there.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../tests/e2e/home_save.h"
#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Object.h"
#include "ui/root/UI.h"
#include "ui/screens/UILoad.h"

namespace bench {

using Clock = std::chrono::steady_clock;

/// Clears what an earlier game of this process left that the game keeps for the life of a process
/// (its data, the atlases it loaded), so that each benchmark's game starts as cold as a new
/// process: a row run after another would otherwise find the atlases loaded, start up faster and,
/// in a battle, open its map a few frames sooner and play a slightly different fight.
inline void StartCold() {
    GameData::Reset();
    GameAsset::spriteAtlaDict.clear();
}

inline double MillisSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

/// The wall time of the frames run through it, for a mean per frame.
struct FrameClock {
    double totalMs = 0;
    long frames = 0;
    void Frame(eg::Engine& engine) {
        const auto t0 = Clock::now();
        engine.frame();
        totalMs += MillisSince(t0);
        ++frames;
    }
    double MeanMs() const { return frames ? totalMs / static_cast<double>(frames) : 0; }
};

/// The process's CPU time (user and system), in milliseconds. Real-time waits cost none of it.
inline double CpuMillis() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(use.ru_utime) + ms(use.ru_stime);
}

/// The resident set size, in MiB (0 when /proc is not there).
inline double ResidentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &pages, &resident) == 2;
    std::fclose(f);
    return read ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                      (1024.0 * 1024.0)
                : 0;
}

/// Points SDL at the display the test command starts; false (and the reason) when there is none.
inline bool UseTestDisplay(std::string& why) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display) {
        why = "EGGFRONT_TEST_DISPLAY is not set (start Xvfb and name its display)";
        return false;
    }
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    return true;
}

struct GameOptions {
    /// Null: a first start (no save, the tutorial's path). Otherwise a returning player with this
    /// progress and the tutorial done, so start-up opens the home map.
    std::optional<UserForeverData> progress;
    bool window = false;
    std::string name = "eggfront-bench";
};

/// Stage 3 of chapter 1 with every soldier kind bought, the tutorial done.
inline UserForeverData BattleReadyProgress() {
    UserForeverData p;
    p.currentLevel = 3;
    p.soldierLevel2 = 1;
    p.soldierLevel3 = 1;
    return p;
}

class BenchGame {
  public:
    explicit BenchGame(GameOptions options)
        : data_(std::filesystem::temp_directory_path() / (options.name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(data_);
        StartCold();
        MiscData::isUpdateNeeded = false;
        if (options.progress) home_test::WriteSave(data_, *options.progress);
        std::unique_ptr<eg::Backend> backend;
        if (options.window) {
            backend = eg::WindowBackend::create("Eggfront bench", {540, 960});
            if (!backend) return;
        }
        eg::EngineConfig cfg;
        cfg.dataDir = data_;
        cfg.quietLog = true;
        cfg.seed = 1;
        engine_ = std::make_unique<eg::Engine>(cfg, std::move(backend));
    }
    ~BenchGame() {
        engine_.reset();
        std::filesystem::remove_all(data_);
        GameData::Reset();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    /// False when the window could not be opened.
    bool ok() const { return engine_ != nullptr; }
    eg::Engine& engine() { return *engine_; }

    static bool Started() { return Game::Instance() && Game::Instance()->isGameStart; }
    /// The loading screen is gone: its fade has ended.
    static bool LoadingHidden() {
        UILoad* load = UILoad::Instance();
        return Started() && (!load || !load->object().activeInHierarchy());
    }

    /// Builds the "login" scene and runs frames until start-up has finished, the loading screen has
    /// faded and the map has loaded. False when it does not within a minute of game time.
    bool Start() {
        if (!engine_->buildScene("login")) return false;
        const double until = engine_->gameTime + 60;
        while (!LoadingHidden() && engine_->gameTime < until) engine_->frame();
        Settle();
        return LoadingHidden();
    }
    /// Frames until no map load runs any more.
    void Settle() {
        for (int i = 0; i < 600 && MapGenerator::IsLoading(); ++i) engine_->frame();
        engine_->runFrames(2);
    }

    /// Opens the stage's map and starts the battle; true when it runs.
    bool StartBattle() {
        auto* map = MapGenerator::Instance();
        map->Close();
        auto open = map->OpenMap(GameData::userForeverData->mapName(), 0, "");
        for (int i = 0; i < 600 && !open.done(); ++i) engine_->frame();
        WarManager::Instance()->GoWar();
        engine_->runFrames(2);
        return WarManager::Instance()->isStart;
    }
    /// Sends the strongest and the first soldier kind, as a player tapping steadily would.
    static void SendSoldiers() {
        WarManager& war = *WarManager::Instance();
        const auto& save = *GameData::userForeverData;
        war.CraftMyIndex(save.soldierLevel3, 3);
        war.CraftMyIndex(save.mylevel, 1);
    }
    /// Plays the running battle to its end; false when it has not ended after that much game time.
    bool FinishBattle(double maxGameSeconds) {
        WarManager& war = *WarManager::Instance();
        const double until = engine_->gameTime + maxGameSeconds;
        while (war.isStart && engine_->gameTime < until) {
            SendSoldiers();
            engine_->frame();
        }
        return !war.isStart;
    }

  private:
    std::filesystem::path data_;
    std::unique_ptr<eg::Engine> engine_;
};

/// A returning player with `progress` on the home screen, start-up done and the loading screen
/// gone; null (and the row skipped with the reason) when the window cannot open or start-up does
/// not get there.
inline std::unique_ptr<BenchGame> HomeGame(benchmark::State& state, bool window,
                                           const UserForeverData& progress = BattleReadyProgress()) {
    GameOptions options{progress};
    options.window = window;
    auto game = std::make_unique<BenchGame>(options);
    if (!game->ok()) {
        state.SkipWithError("cannot open a window on the display");
        return nullptr;
    }
    eg::Object* home =
        game->Start() && UI::Instance() ? UI::Instance()->object().find("scenes/home") : nullptr;
    if (!home || !home->activeInHierarchy()) {
        state.SkipWithError("start-up did not reach the home screen");
        return nullptr;
    }
    return game;
}

}  // namespace bench
