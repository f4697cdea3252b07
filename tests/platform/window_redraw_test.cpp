// What the window draws from one frame to the next under the virtual display: nothing while nothing
// changes, the tiles around what moved, the whole kept frame again when the window system asks.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/Draw.h"
#include "platform/render/WindowBackend.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "support/TempDir.h"
#include "support/WindowPointer.h"

namespace {

class WindowRedraw : public ::testing::Test {
  protected:
    eg::test::TempDir dir;
    std::unique_ptr<eg::Engine> engine;
    eg::Object* box = nullptr;

    void SetUp() override {
        const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb";
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        // A camera's background and one white 40 x 40 box at (100, 100) from the lower left.
        dir.write("Test/frame.json", R"({"name": "frame", "children": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 2.4, "backgroundColor": [0.2, 0.4, 0.6, 1]}]},
            {"name": "UI", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
                {"name": "box", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [40, 40]},
                 "components": [{"type": "Image", "color": [1, 1, 1, 1]}]}]}]})");
        auto backend = eg::WindowBackend::create("window redraw test", {320, 480});
        ASSERT_TRUE(backend) << "cannot open a window on display " << display;
        eg::EngineConfig cfg;
        cfg.resourceRoot = dir.path;
        cfg.dataDir = dir.path / "data";
        cfg.quietLog = true;
        engine = std::make_unique<eg::Engine>(cfg, std::move(backend));
        eg::Object* frame = eg::instantiate(engine->resources().prefab("Test/frame"));
        ASSERT_NE(frame, nullptr);
        box = frame->find("UI/box");
        ASSERT_NE(box, nullptr);
        engine->runFrames(2);
    }
    eg::DrawStats Frame() {
        eg::resetDrawStats();
        engine->frame();
        return eg::drawStats();
    }
};

TEST_F(WindowRedraw, AStillFrameDrawsNothing) {
    const eg::DrawStats still = Frame();
    EXPECT_EQ(still.calls, 0);
    EXPECT_EQ(still.pixels, 0);
}

TEST_F(WindowRedraw, AMoveRedrawsTheTilesAroundItThenShowsTheWholeFrame) {
    // Ten points right: (100, 340)-(140, 380) and (110, 340)-(150, 380) from the top left both lie
    // in the 32-pixel tiles of columns 3 and 4, rows 10 and 11, (96, 320)-(160, 384). Redrawn there:
    // the background (64 x 64) and the box (40 x 40); then the kept frame, 320 x 480, into the window.
    box->setAnchoredPosition({110, 100});
    const eg::DrawStats moved = Frame();
    EXPECT_EQ(moved.calls, 3);
    EXPECT_NEAR(moved.pixels, 64.0 * 64 + 40 * 40 + 320 * 480, 0.01);
}

TEST_F(WindowRedraw, TheWindowSystemAskingShowsTheKeptFrameAgain) {
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(eg::test::WindowOf(*engine));
    SDL_PushEvent(&exposed);
    const eg::DrawStats shown = Frame();
    EXPECT_EQ(shown.calls, 1);
    EXPECT_NEAR(shown.pixels, 320.0 * 480, 0.01);
    EXPECT_EQ(Frame().calls, 0);
}

}  // namespace
