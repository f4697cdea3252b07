// The test build's cheat panel, open over the home screen in a real window under the virtual
// display; the frame goes into the build tree as a PNG for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/Game.h"
#include "platform/app/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "progression/debug/Debugger.h"
#include "support/StartupState.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(DebugPanelWindow, TheOpenPanelIsDrawnOverTheGame) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    eg::test::ResetStartupState();
    Game::testBuild = true;
    eg::test::TempDir dir;
    auto backend = eg::WindowBackend::create("Eggfront debug", {540, 960});
    ASSERT_TRUE(backend) << "cannot open a window on display " << display;
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::LogCapture log;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    for (int i = 0; i < 60 && !(Game::Instance() && Game::Instance()->isGameStart); ++i)
        engine.runSeconds(0.25);
    ASSERT_NE(Debugger::Instance(), nullptr);
    Debugger::Instance()->Open();
    engine.runSeconds(0.3);
    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    EXPECT_TRUE(engine.backend().writeScreenshot(engine, folder / "debug_panel.png"));
    for (const auto& line : log.lines())
        if (line.level == eg::LogLevel::Error) ADD_FAILURE() << line.text;
    Game::testBuild = false;
    eg::DebugConsole::stop();
    eg::test::ResetStartupState();
}

}  // namespace
