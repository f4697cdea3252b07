// The loading screen and the forced-update panel drawn in a real window under a virtual display; the
// screenshots are left in the build folder to look at. These tests watch the start-up themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/app/Game.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using eg::test::Rgb;
using eg::test::Shot;

constexpr int kWidth = 540, kHeight = 960;

bool Whole(const Shot& shot) {
    return shot.surface && shot.surface->w == kWidth && shot.surface->h == kHeight;
}

/// Colours in a row, told apart only by steps of 8 per channel, so a gradient counts as a few.
int CoarseColoursInRow(const Shot& shot, int y) {
    std::set<int> seen;
    for (int x = 0; x < kWidth; ++x) {
        const Rgb c = shot.at(x, y);
        seen.insert((c.r / 8) << 10 | (c.g / 8) << 5 | c.b / 8);
    }
    return static_cast<int>(seen.size());
}

class LoadingScreenWindow : public eg::test::WindowGame {
  protected:
    bool active(const char* path) { return eg::test::LoadCanvasShows(*engine, path); }
    // These pictures lie in the build folder itself.
    fs::path screenshot(const char* name) { return Screenshot(fs::path(EGGFRONT_TEST_BINARY_DIR) / name); }
};

TEST_F(LoadingScreenWindow, TheLoadingScreenCoversTheStartUp) {
    // A backend that never answers holds the start-up on the loading screen for the picture.
    dir.write("services/cloud.json", R"({"backend": {"mode": "silent"}})");
    ASSERT_TRUE(Open("loading screen test"));
    ASSERT_TRUE(RunUntil([&] { return active("UILoad/loading/text"); }, 5));
    RunUntil([] { return false; }, 0.5);
    const Shot shot(screenshot("loading_screen.png"));
    ASSERT_TRUE(Whole(shot));
    const Rgb sky = shot.at(kWidth / 2, 40);
    EXPECT_GT(sky.b, sky.r) << "a sky above";
    EXPECT_GT(CoarseColoursInRow(shot, kHeight * 3 / 5), 5) << "hills, eggs and the sky, not one flat colour";
    EXPECT_GT(CoarseColoursInRow(shot, kHeight - 109), 3) << "the loading bar with its text";
}

TEST_F(LoadingScreenWindow, TheUpdatePanelShowsOverTheLoadingScreen) {
    dir.write("services/remote_config.json", R"({"VersionControl": "99.0"})");
    ASSERT_TRUE(Open("loading screen test"));
    ASSERT_TRUE(RunUntil([&] { return active("UILoad/updata"); }, 10));
    RunUntil([] { return false; }, 0.3);
    const Shot shot(screenshot("update_panel.png"));
    ASSERT_TRUE(Whole(shot));
    const Rgb panel = shot.at(kWidth / 2, kHeight / 2 - 120);
    EXPECT_GT(panel.r, 200) << "the light panel in the middle";
    const Rgb dimmed = shot.at(10, 40);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 140) << "the loading screen is dimmed around the panel";
    EXPECT_FALSE(Game::Instance()->isGameStart);
}

}  // namespace
