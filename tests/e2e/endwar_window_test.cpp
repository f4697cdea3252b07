// The battle's end drawn in a real window under the virtual display: the result window after a won
// and after a lost battle, the rewarded video over it, and the dungeon and ad-coin windows. The
// frames go into the build tree as PNGs for people to look at; the test checks that they were drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "services/ads/AdNetworkManager.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "ui/popups/MsgManager.h"
#include "support/TutorialOff.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;

void Press(eg::Engine& engine, const std::string& path) {
    eg::Object* ui = engine.scene().findObject("UI");
    eg::Object* o = ui ? ui->find(path) : nullptr;
    auto* button = o ? o->getComponent<eg::Button>() : nullptr;
    ASSERT_TRUE(button && button->isInteractable() && o->activeInHierarchy()) << path;
    button->onClick.invoke();
}

void EndBattle(float coins, bool won) {
    WarManager& war = *WarManager::Instance();
    war.isDungeons = false;
    war.isStart = false;
    war.coin = coins;
    war.iswin = won;
    war.EndWar();
}

TEST(EndwarWindow, TheResultWindowsAndTheAdOverThemAreDrawnIntoScreenshots) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    GameData::Reset();
    MiscData::isUpdateNeeded = false;
    MiscData::isAdNetwork = false;  // a flag of the process: this engine's network starts anew

    eg::test::TempDir dir;
    auto backend = eg::WindowBackend::create("Eggfront battle end", {540, 960});
    ASSERT_TRUE(backend) << "cannot open a window on display " << display;
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::LogCapture log;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    // A loaded machine draws slowly: the start-up's real-time waits may need more frames.
    for (int i = 0; i < 150 && !(Game::Instance() && Game::Instance()->isGameStart); ++i)
        engine.runSeconds(0.1);
    ASSERT_NE(Game::Instance(), nullptr);
    ASSERT_TRUE(Game::Instance()->isGameStart);
    eg::test::LeaveTutorial();
    if (!MiscData::isAdNetwork) {
        AdNetworkManager::Instance()->Init();
        engine.runSeconds(1);
    }
    GameData::userForeverData->mylevel = 2;

    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const auto shoot = [&](const char* name) {
        const fs::path file = folder / name;
        EXPECT_TRUE(engine.backend().writeScreenshot(engine, file)) << name;
        return file;
    };

    EndBattle(1520, true);
    engine.runSeconds(0.5);
    const fs::path won = shoot("endwar_won.png");
    Press(engine, "msg/msg_endwar/main/end/AdBtn");
    engine.runSeconds(1);
    const fs::path ad = shoot("endwar_ad.png");
    ASSERT_NE(engine.scene().findObject("LocalAdRewarded"), nullptr) << "the video covers the window";
    engine.scene().findObject("LocalAdRewarded")->find("close")->getComponent<eg::Button>()->onClick.invoke();
    engine.runSeconds(0.5);

    EndBattle(230, false);
    engine.runSeconds(0.5);
    const fs::path lost = shoot("endwar_lost.png");
    Press(engine, "msg/msg_endwar/main/end/okBtn");
    engine.runSeconds(2);

    GameData::userForeverData->isPass = true;
    EndBattle(300, true);
    engine.runSeconds(0.5);
    shoot("endwar_pass.png");
    MsgManager::Instance()->Close();

    DungeonsSystem::Instance()->OpenDungeons(0);
    engine.runSeconds(0.5);
    shoot("godungeons.png");
    MsgManager::Instance()->Close();
    MsgManager::Instance()->EndDungeons();
    engine.runSeconds(0.5);
    shoot("enddungeons.png");
    MsgManager::Instance()->Close();
    MsgManager::Instance()->AdGetCoin();
    engine.runSeconds(0.5);
    shoot("adgetcoin.png");

    for (const fs::path& file : {won, lost}) {
        Shot shot(file);
        ASSERT_NE(shot.surface, nullptr) << IMG_GetError();
        EXPECT_EQ(shot.surface->w, 540);
        EXPECT_EQ(shot.surface->h, 960);
        // The panel with its coin row and buttons, over the dimmed screen, is far from one colour.
        EXPECT_GT(shot.coloursIn(400, 620), 100) << file;
    }
    Shot withAd(ad);
    ASSERT_NE(withAd.surface, nullptr);
    EXPECT_GT(withAd.coloursIn(0, 960), 20) << "the ad screen";
    for (const auto& line : log.lines())
        if (line.level == eg::LogLevel::Error) ADD_FAILURE() << line.text;
    MiscData::isAdNetwork = false;
    GameData::Reset();
}

}  // namespace
