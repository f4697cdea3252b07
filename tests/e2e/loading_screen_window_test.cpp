// The loading screen and the forced-update panel drawn in a real window under a virtual display; the
// screenshots are left in the build folder to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/app/Game.h"
#include "platform/engine/Engine.h"
#include "platform/render/WindowBackend.h"
#include "platform/scene/Object.h"
#include "support/StartupState.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;

struct Rgba {
    int r, g, b;
};

class Shot {
  public:
    explicit Shot(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            png_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (png_) SDL_FreeSurface(png_);
    }
    bool ok() const { return png_ && png_->w == kWidth && png_->h == kHeight; }
    // y counts from the top, as the file's rows do.
    Rgba at(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(png_->pixels) + y * png_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    int coloursInRow(int y) const {
        std::set<int> seen;
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = at(x, y);
            seen.insert((c.r / 8) << 10 | (c.g / 8) << 5 | c.b / 8);
        }
        return static_cast<int>(seen.size());
    }

  private:
    SDL_Surface* png_ = nullptr;
};

class LoadingScreenWindow : public ::testing::Test {
  protected:
    eg::test::TempDir data{"eg-load-window"};
    std::unique_ptr<eg::Engine> engine;

    void SetUp() override {
        const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
        if (!display || !*display)
            GTEST_SKIP()
                << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb and names its display";
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        eg::test::ResetStartupState();
    }
    void TearDown() override {
        engine.reset();
        eg::test::ResetStartupState();
    }
    void start() {
        auto backend = eg::WindowBackend::create("loading screen test", {kWidth, kHeight});
        ASSERT_TRUE(backend) << "cannot open a window";
        eg::EngineConfig cfg;
        cfg.dataDir = data.path;
        cfg.quietLog = true;
        engine = std::make_unique<eg::Engine>(cfg, std::move(backend));
        ASSERT_TRUE(engine->buildScene("login"));
    }
    // Frames in real time until the condition holds (false after the limit).
    bool runUntil(const std::function<bool()>& done, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            engine->frame();
            if (done()) return true;
            SDL_Delay(10);
        }
        return false;
    }
    bool active(const char* path) {
        eg::Object* root = engine->scene().findObject("LoadCanvas");
        eg::Object* o = root ? root->find(path) : nullptr;
        return o && o->activeInHierarchy();
    }
    fs::path screenshot(const char* name) {
        const fs::path shot = fs::path(EGGFRONT_TEST_BINARY_DIR) / name;
        EXPECT_TRUE(engine->backend().writeScreenshot(*engine, shot));
        return shot;
    }
};

TEST_F(LoadingScreenWindow, TheLoadingScreenCoversTheStartUp) {
    // A backend that never answers holds the start-up on the loading screen for the picture.
    data.write("services/cloud.json", R"({"backend": {"mode": "silent"}})");
    start();
    ASSERT_TRUE(runUntil([&] { return active("UILoad/loading/text"); }, 5));
    runUntil([] { return false; }, 0.5);
    const Shot shot(screenshot("loading_screen.png"));
    ASSERT_TRUE(shot.ok());
    const Rgba sky = shot.at(kWidth / 2, 40);
    EXPECT_GT(sky.b, sky.r) << "a sky above";
    EXPECT_GT(shot.coloursInRow(kHeight * 3 / 5), 5) << "hills, eggs and the sky, not one flat colour";
    EXPECT_GT(shot.coloursInRow(kHeight - 109), 3) << "the loading bar with its text";
}

TEST_F(LoadingScreenWindow, TheUpdatePanelShowsOverTheLoadingScreen) {
    data.write("services/remote_config.json", R"({"VersionControl": "99.0"})");
    start();
    ASSERT_TRUE(runUntil([&] { return active("UILoad/updata"); }, 10));
    runUntil([] { return false; }, 0.3);
    const Shot shot(screenshot("update_panel.png"));
    ASSERT_TRUE(shot.ok());
    const Rgba panel = shot.at(kWidth / 2, kHeight / 2 - 120);
    EXPECT_GT(panel.r, 200) << "the light panel in the middle";
    const Rgba dimmed = shot.at(10, 40);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 140) << "the loading screen is dimmed around the panel";
    EXPECT_FALSE(Game::Instance()->isGameStart);
}

}  // namespace
