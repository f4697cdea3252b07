// The battle HUD drawn in a real window under the virtual display: a running battle with soldiers
// bought from the HUD, a tip over it, then the bars back home. The frames go into the build tree as
// PNGs for people to look at; the test checks that the interface was really drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/core/Log.h"
#include "progression/home/HomeManger.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "support/TempDir.h"
#include "ui/popups/MsgManager.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    SDL_Surface* surface = nullptr;
    explicit Shot(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (surface) SDL_FreeSurface(surface);
    }
    /// Distinct colours in a band of rows (y from the top).
    int coloursIn(int y0, int y1) const {
        std::set<int> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
                seen.insert((p[0] << 16) | (p[1] << 8) | p[2]);
            }
        return static_cast<int>(seen.size());
    }
};

void PressWhenPressable(eg::Engine& engine, const char* path) {
    eg::Object* ui = engine.scene().findObject("UI");
    eg::Object* o = ui ? ui->find(path) : nullptr;
    auto* button = o ? o->getComponent<eg::Button>() : nullptr;
    if (button && button->isInteractable() && o->activeInHierarchy()) button->onClick.invoke();
}

TEST(HudWindow, ABattleAndATipOverItAreDrawnIntoScreenshots) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    GameData::Reset();
    MiscData::isUpdateNeeded = false;

    eg::test::TempDir dir;
    auto backend = eg::WindowBackend::create("Eggfront HUD", {540, 960});
    ASSERT_TRUE(backend) << "cannot open a window on display " << display;
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::LogCapture log;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    // The start-up waits on real time, which other windows drawing at the same time stretch.
    for (int i = 0; i < 60 && !(Game::Instance() && Game::Instance()->isGameStart); ++i)
        engine.runSeconds(0.25);
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_TRUE(Game::Instance()->isGameStart);

    // A fresh install gets the intro video instead of the home map: open the stage as the home map does.
    GameData::userForeverData->currentLevel = 3;
    auto open = HomeManger::Instance()->HomeReset();
    for (int i = 0; i < 200 && !open.done(); ++i) engine.runSeconds(0.02);
    std::string why;
    ASSERT_TRUE(MapGenerator::Instance()->CanFightWar(&why)) << why;
    // What the home screen's battle button does.
    WarManager::Instance()->GoWar();
    for (int i = 0; i < 40; ++i) {
        engine.runSeconds(0.1);
        PressWhenPressable(engine, "scenes/war/panel/soldier1/btn");
    }
    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const fs::path battle = folder / "hud_battle.png", tip = folder / "hud_tip.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, battle));
    MsgManager::Instance()->OnTips("ad/NoAD");
    engine.runSeconds(0.3);
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, tip));

    // Back home after the battle, as the home map's reset will switch: the bars with the raised tab.
    WarManager::Instance()->StopWar(true);
    auto home = std::make_shared<ScenesDataArgs>();
    home->type = EnumType::ScenesType::Home;
    EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, home);
    engine.runSeconds(0.5);
    const fs::path bars = folder / "home_bars.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, bars));

    Shot shot(battle);
    ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
    EXPECT_EQ(shot.surface->w, 540);
    EXPECT_EQ(shot.surface->h, 960);
    // The HUD's bottom panel with its buttons, labels and icons is far from one flat colour.
    EXPECT_GT(shot.coloursIn(740, 960), 200);
    Shot withTip(tip);
    ASSERT_NE(withTip.surface, nullptr);
    EXPECT_GT(withTip.coloursIn(250, 400), 100);
    for (const auto& line : log.lines())
        if (line.level == eg::LogLevel::Error) ADD_FAILURE() << line.text;
    Shot withBars(bars);
    ASSERT_NE(withBars.surface, nullptr);
    EXPECT_GT(withBars.coloursIn(760, 960), 200) << "the tab bar";
    GameData::Reset();
}

}  // namespace
