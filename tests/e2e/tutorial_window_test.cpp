// The tutorial in a real window under a virtual display: the intro video playing, and the
// spotlight with its arrow over the battle button, written as screenshots into the build tree.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Object.h"
#include "progression/tutorial/Tutorial.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The colour of one pixel (x, y from the top-left) of a PNG.
struct Pixels {
    SDL_Surface* surface = nullptr;
    explicit Pixels(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() {
        if (surface) SDL_FreeSurface(surface);
    }
    int brightness(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return p[0] + p[1] + p[2];
    }
};

TEST(TutorialWindow, TheIntroAndTheSpotlightAreDrawnIntoScreenshots) {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display)
        GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    GameData::Reset();
    MiscData::isUpdateNeeded = false;

    eg::test::TempDir dir;
    auto backend = eg::WindowBackend::create("Eggfront tutorial", {540, 960});
    ASSERT_NE(backend, nullptr);
    eg::EngineConfig cfg;
    cfg.dataDir = dir.path;
    cfg.quietLog = true;
    eg::Engine engine(cfg, std::move(backend));
    ASSERT_TRUE(engine.buildScene("login"));
    // Start-up runs on the real clock here, so a busy machine may need longer than the game's own waits.
    for (int i = 0; i < 150 && !(Game::Instance() && Game::Instance()->isGameStart); ++i)
        engine.runSeconds(0.1);
    ASSERT_TRUE(Game::Instance() && Game::Instance()->isGameStart);

    const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    engine.runSeconds(3);  // the soldiers are on their way
    const fs::path intro = folder / "tutorial_intro.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, intro));

    for (int i = 0; i < 200 && !(Tutorial::Instance() && Tutorial::Instance()->pointedAt()); ++i)
        engine.runSeconds(0.1);
    ASSERT_NE(Tutorial::Instance()->pointedAt(), nullptr) << "the intro handed over to the battle button";
    engine.runSeconds(0.5);
    const fs::path spot = folder / "tutorial_spotlight.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, spot));

    Pixels introShot(intro);
    ASSERT_NE(introShot.surface, nullptr) << IMG_GetError();
    EXPECT_GT(introShot.brightness(270, 200), 300) << "the intro's sky, not a blank panel";

    // Inside the hole the battle button shows at full brightness; around it the veil darkens.
    const eg::Rect button = Tutorial::Instance()->pointedAt()->worldRect();
    const int cx = int(button.x + button.w / 2), cy = 960 - int(button.y + button.h / 2);
    Pixels spotShot(spot);
    ASSERT_NE(spotShot.surface, nullptr);
    EXPECT_GT(spotShot.brightness(cx, cy), spotShot.brightness(cx, cy + int(button.h)) + 60)
        << "the button is lit and what is below it is veiled";
    GameData::Reset();
}

}  // namespace
