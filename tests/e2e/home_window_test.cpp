// The home screen, the upgrade screen with its detail panel and the base-level transition drawn in
// a real window under the virtual display. The frames go into the build tree as PNGs for people to
// look at; the test checks that each screen was really drawn.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/map/MapGenerator.h"
#include "core/app/Game.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "home_save.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/MsgManager.h"
#include "support/TutorialOff.h"

namespace fs = std::filesystem;

namespace {

using eg::test::Shot;

/// Presses a button of the interface as a click would (the window test has no pointer of its own).
void Press(eg::Engine& engine, const std::string& path) {
    eg::Object* ui = engine.scene().findObject("UI");
    eg::Object* o = ui ? ui->find(path) : nullptr;
    auto* button = o ? o->getComponent<eg::Button>() : nullptr;
    ASSERT_TRUE(button && button->isInteractable() && o->activeInHierarchy()) << path;
    button->onClick.invoke();
}

TEST(HomeWindow, HomeUpgradesAndTheTransitionAreDrawnIntoScreenshots) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    GameData::Reset();
    MiscData::isUpdateNeeded = false;

    eg::test::TempDir dir;
    UserForeverData progress;
    progress.currentLevel = 3;
    progress.enemylevel = 5;
    progress.currentCoin = 900;
    progress.soldierLevel2 = 1;
    progress.isUnlockUpgrades = true;
    ASSERT_TRUE(home_test::WriteSave(dir.path, progress));

    auto backend = eg::WindowBackend::create("Eggfront home", {540, 960});
    ASSERT_TRUE(backend) << "cannot open a window on display " << display;
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::LogCapture log;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    engine.runSeconds(1.5);
    // Start-up waits on real time; a loaded machine needs longer.
    for (int i = 0; i < 40 && !(Game::Instance() && Game::Instance()->isGameStart); ++i)
        engine.runSeconds(0.25);
    engine.runSeconds(1);
    ASSERT_TRUE(Game::Instance() && Game::Instance()->isGameStart);
    eg::test::LeaveTutorial();
    for (int i = 0; i < 300 && MapGenerator::IsLoading(); ++i) engine.frame();

    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const fs::path home = folder / "home.png", upgrades = folder / "upgrades.png",
                   detail = folder / "upgrades_detail.png", transition = folder / "upgrades_transition.png";
    // The reminder arrow over the upgrade tab, as the red-dot check shows it.
    UIVFXManager::Instance()->ShowReminder();
    engine.runSeconds(0.3);
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, home));

    Press(engine, "main/bottom/tap/upgrades");
    engine.runSeconds(0.5);
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, upgrades));
    Press(engine, "scenes/upgrades/select/info");
    engine.runSeconds(0.3);
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, detail));
    Press(engine, "scenes/upgrades/detail/panel/close");
    engine.runSeconds(0.2);
    Press(engine, "scenes/upgrades/select/upgread_btn");
    engine.runSeconds(1.2);
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, transition));
    engine.runSeconds(1.5);
    // The chapter change's transition, from one race icon to the next.
    MsgManager::Instance()->Loading(1.5f, GameAsset::LoadRaceIconByName("tomb"),
                                    GameAsset::LoadRaceIconByName("goblin"), nullptr);
    engine.runSeconds(0.5);
    const fs::path chapter = folder / "chapter_transition.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, chapter));
    engine.runSeconds(1.5);

    // Each screen's panels, icons and labels are far from one flat colour.
    Shot homeShot(home);
    ASSERT_NE(homeShot.surface, nullptr) << IMG_GetError();
    EXPECT_GT(homeShot.coloursIn(600, 840), 200) << "the stage slots";
    Shot upgradesShot(upgrades);
    ASSERT_NE(upgradesShot.surface, nullptr);
    EXPECT_GT(upgradesShot.coloursIn(200, 420), 200) << "the soldier slots";
    Shot detailShot(detail);
    ASSERT_NE(detailShot.surface, nullptr);
    EXPECT_GT(detailShot.coloursIn(330, 560), 100) << "the detail panel";
    Shot transitionShot(transition);
    ASSERT_NE(transitionShot.surface, nullptr);
    EXPECT_GT(transitionShot.coloursIn(330, 560), 100) << "the transition";
    Shot chapterShot(chapter);
    ASSERT_NE(chapterShot.surface, nullptr);
    EXPECT_GT(chapterShot.coloursIn(330, 560), 100) << "the race icon";
    for (const auto& line : log.lines())
        if (line.level == eg::LogLevel::Error) ADD_FAILURE() << line.text;
    GameData::Reset();
}

}  // namespace
