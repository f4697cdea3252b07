// The debug console drawn over a real window under the virtual display: the frame goes into the
// build tree as a PNG, and the test checks that the console's window was drawn over the scene.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/app/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/TestDisplay.h"
#include "support/WindowPointer.h"

namespace fs = std::filesystem;

namespace {

int ColoursIn(const fs::path& file, int x0, int y0, int x1, int y1) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<int> seen;
    for (int y = y0; y < y1 && y < s->h; ++y)
        for (int x = x0; x < x1 && x < s->w; ++x) {
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            seen.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    SDL_FreeSurface(s);
    return static_cast<int>(seen.size());
}

TEST(ConsoleWindow, TheOpenConsoleIsDrawnOverTheWindow) {
    EG_SKIP_WITHOUT_TEST_DISPLAY();
    auto driver = eg::test::OpenWindow("Eggfront console", {540, 960});
    ASSERT_TRUE(driver);
    eg::Engine& engine = driver->engine();
    eg::DebugConsole::start();
    eg::DebugConsole::open = true;
    for (int i = 0; i < 30; ++i)
        eg::Log::write(static_cast<eg::LogLevel>(i % 3), "line " + std::to_string(i));
    eg::Log::info("加载系统");  // the start-up's own lines are Chinese
    engine.runFrames(3);
    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    const fs::path shot = folder / "debug_console.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, shot));
    // In a landscape window the game's frame stands in the middle (547..1053); the console keeps
    // its place in the window, over the left bar.
    eg::test::ResizeWindow(engine, {1600, 900});
    engine.runFrames(3);
    const fs::path wide = folder / "debug_console_wide.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, wide));
    eg::DebugConsole::open = false;
    const fs::path closed = folder / "debug_console_closed.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, closed));
    eg::DebugConsole::stop();
    // The console's frame, filter box and coloured lines against the empty scene's flat colour.
    EXPECT_GT(ColoursIn(shot, 20, 120, 520, 540), 20);
    EXPECT_GT(ColoursIn(wide, 20, 120, 520, 540), 20);
    EXPECT_LT(ColoursIn(closed, 20, 120, 520, 540), 5);
}

}  // namespace
