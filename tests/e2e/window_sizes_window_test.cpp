// The game in a window of another shape than the one it opens at: a landscape window as a
// maximised one on a desktop, a narrow one and a large portrait one. The game keeps its portrait
// frame, centred with black bars, and the player's clicks reach the controls where they are drawn.
// The frames go into build/screenshots/window_sizes/<size>/ for people to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "battle/war/WarManager.h"
#include "battle/units/Unit.h"
#include "home_save.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/scene/Object.h"
#include "platform/ui/EventSystem.h"
#include "support/GameStart.h"
#include "support/Screenshot.h"
#include "support/WindowPointer.h"

namespace fs = std::filesystem;

namespace {

using eg::Vec2;
using eg::test::Shot;

// Where things are on each window, in window points, worked out from the templates: the frame is
// the largest 9:16 rectangle that fits (540 x 960's shape), and the UI's canvas scales by the
// geometric mean of the frame's width over 1080 and its height over 1920 (0.468634 for a
// 506 x 900 frame, 0.370342 for 400 x 711).
struct WindowCase {
    const char* name;
    Vec2 window;
    eg::Rect frame;           // x from the left, y from the top
    Vec2 battleButton;        // "scenes/home/go": 800 canvas units above the bottom, centred
    Vec2 settingsButton;      // "main/top/setting": 76 units from the right, 85 from the top
    Vec2 settingsClose;       // "msg/msg_setting/main/close": 420 right of centre, 600 above it
    std::optional<Vec2> bar;  // a point on a bar, at the height or width of the battle button
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

const WindowCase kCases[] = {
    {"1600x900", {1600, 900}, {547, 0, 506, 900}, {800, 525}, {1017, 40}, {997, 169}, Vec2{300, 525}},
    {"400x900", {400, 900}, {0, 94, 400, 711}, {200, 509}, {372, 125}, {356, 227}, Vec2{200, 40}},
    {"1080x1920", {1080, 1920}, {0, 0, 1080, 1920}, {540, 1120}, {1004, 85}, {960, 360}, std::nullopt},
};

bool Black(const Shot& shot, int x, int y) {
    const auto c = shot.at(x, y);
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// Pixels of a rectangle (x0..x1, y0..y1 exclusive) that are not black.
int Lit(const Shot& shot, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += !Black(shot, x, y);
    return n;
}

class WindowSizes : public eg::test::WindowGame, public ::testing::WithParamInterface<WindowCase> {
  protected:
    fs::path Snap(const std::string& name) {
        return Screenshot(fs::path("window_sizes") / GetParam().name / (name + ".png"));
    }

    /// The picture is the whole window: black bars outside the frame, and the game drawn to every
    /// edge of the frame.
    void ExpectFramed(const fs::path& file) {
        const WindowCase& c = GetParam();
        Shot shot(file);
        ASSERT_NE(shot.surface, nullptr) << file << ": " << IMG_GetError();
        ASSERT_EQ(shot.surface->w, static_cast<int>(c.window.x)) << file;
        ASSERT_EQ(shot.surface->h, static_cast<int>(c.window.y)) << file;
        const int x0 = static_cast<int>(c.frame.x), y0 = static_cast<int>(c.frame.y);
        const int x1 = x0 + static_cast<int>(c.frame.w), y1 = y0 + static_cast<int>(c.frame.h);
        const int w = shot.surface->w, h = shot.surface->h;
        EXPECT_EQ(Lit(shot, 0, 0, x0, h), 0) << file << ": the left bar";
        EXPECT_EQ(Lit(shot, x1, 0, w, h), 0) << file << ": the right bar";
        EXPECT_EQ(Lit(shot, 0, 0, w, y0), 0) << file << ": the top bar";
        EXPECT_EQ(Lit(shot, 0, y1, w, h), 0) << file << ": the bottom bar";
        EXPECT_GT(Lit(shot, x0, y0, x0 + 1, y1), 0) << file << ": the frame's left edge";
        EXPECT_GT(Lit(shot, x1 - 1, y0, x1, y1), 0) << file << ": the frame's right edge";
        EXPECT_GT(Lit(shot, x0, y0, x1, y0 + 1), 0) << file << ": the frame's top edge";
        EXPECT_GT(Lit(shot, x0, y1 - 1, x1, y1), 0) << file << ": the frame's bottom edge";
        // Panels, icons and labels, not one flat colour.
        EXPECT_GT(shot.coloursIn(y0, y1), 150) << file << " looks blank";
    }

    /// Clicks at a window point and runs frames until the release is routed.
    void ClickAt(Vec2 at) {
        const long long before = eg::ui::lastRelease().serial;
        eg::test::PushClick(*engine, at);
        for (int i = 0; i < 10 && eg::ui::lastRelease().serial == before; ++i) engine->frame();
        ASSERT_NE(eg::ui::lastRelease().serial, before) << "the click was never routed";
    }
    /// What the last click pressed, as a path under the UI root, or "<nothing>".
    std::string Clicked() const {
        const auto& last = eg::ui::lastRelease();
        eg::Object* target = last.target.get();
        if (!target) return "<nothing>";
        return last.clicked ? target->path() : target->path() + " (not clicked)";
    }
};

TEST_P(WindowSizes, TheFrameKeepsItsShapeAndEveryClickLandsWhereTheControlIsDrawn) {
    const WindowCase& c = GetParam();
    UserForeverData progress;
    progress.currentLevel = 3;
    progress.enemylevel = 5;
    progress.currentCoin = 900;
    ASSERT_TRUE(home_test::WriteSave(dir.path, progress));
    ASSERT_TRUE(Start("Eggfront window sizes"));

    eg::test::ResizeWindow(*engine, c.window);
    engine->runSeconds(0.5);
    EXPECT_EQ(engine->backend().frame().rect(), c.frame);
    const fs::path home = Snap("home");
    ExpectFramed(home);

    if (c.bar) {
        ClickAt(*c.bar);
        EXPECT_EQ(Clicked(), "<nothing>") << "a click on a bar";
    }

    ClickAt(c.settingsButton);
    EXPECT_EQ(Clicked(), "UI/main/top/setting");
    engine->runSeconds(0.6);
    ASSERT_TRUE(Ui("msg/msg_setting/main")->activeInHierarchy());
    ExpectFramed(Snap("settings"));
    ClickAt(c.settingsClose);
    EXPECT_EQ(Clicked(), "UI/msg/msg_setting/main/close");
    engine->runSeconds(0.6);
    EXPECT_FALSE(Ui("msg/msg_setting/main")->activeInHierarchy());

    ClickAt(c.battleButton);
    EXPECT_EQ(Clicked(), "UI/scenes/home/go");
    ASSERT_TRUE(RunUntil([] { return WarManager::Instance()->isStart; }, 5)) << "no battle started";
    for (int i = 0; i < 60; ++i) {
        engine->runSeconds(0.1);
        if (auto* button = Pressable("scenes/war/panel/soldier1/btn")) button->onClick.invoke();
    }
    ExpectFramed(Snap("battle"));

    // Both eggs lie wholly inside the frame: the road's width fills the frame's, whatever the window.
    const eg::Camera* camera = eg::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* war = WarManager::Instance();
    for (auto* side : {&war->mySoldiers, &war->enemySoldiers}) {
        ASSERT_FALSE(side->empty());
        Unit* egg = (*side)[0].get();
        ASSERT_NE(egg, nullptr);
        auto* sprite = egg->object().getComponentInChildren<eg::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        const eg::Rect b = sprite->bounds();
        const float left = camera->worldToScreen({b.x, b.y, 0}).x;
        const float right = camera->worldToScreen({b.x + b.w, b.y, 0}).x;
        EXPECT_GE(left, 0) << egg->object().name();
        EXPECT_LE(right, c.frame.w) << egg->object().name();
    }
    ExpectNoErrorLogged();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowSizes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string("Window") + info.param.name; });

}  // namespace
