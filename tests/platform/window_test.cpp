// The window backend under a virtual display: one frame of a small scene, read back as a PNG.
#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/TestDisplay.h"
#include "support/WindowPointer.h"

namespace {

namespace fs = std::filesystem;

using eg::test::TempDir;

struct Rgb {
    int r, g, b;
};

// A PNG whose left half and right half have their own colours.
void writeImage(const fs::path& file, int w, int h, Rgb left, Rgb right) {
    // The sprite paths name folders that a fresh temporary directory lacks, and saving a PNG does
    // not create them.
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // ASSERT macros return from the function they stand in, which is why this helper returns void.
    // A failure here ends the helper but not the test that called it.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch rather than by w * 4, because SDL may pad a row beyond its
            // pixels.
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            // Integer division places the seam: a width of 100 gives columns 0 to 49 the left
            // colour and 50 to 99 the right one.
            const Rgb c = x < w / 2 ? left : right;
            p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g),
            p[2] = static_cast<uint8_t>(c.b);
            p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Owns one decoded surface and frees it on destruction. A failed load leaves the pointer null, so
// ok() has to be checked before the size and pixel methods, which dereference it.
class Png {
  public:
    explicit Png(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        // Converting to RGBA32 fixes the byte order as red, green, blue, alpha whatever layout the
        // loader chose; at() relies on that when it reads bytes 0 to 2.
        if (loaded) surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (loaded) SDL_FreeSurface(loaded);
    }
    ~Png() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // x from the left, y from the top, as the file stores rows.
    Rgb at(int x, int y) const {
        // There is no bounds check, so x and y must lie inside width() and height().
        const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    int distinctColours() const {
        std::set<int> seen;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                const Rgb c = at(x, y);
                // Packs the three channels into one integer so that a set can count them: (51,
                // 102, 153) becomes 0x336699. Alpha is ignored, and shades one step apart count as
                // different colours.
                seen.insert((c.r << 16) | (c.g << 8) | c.b);
            }
        return static_cast<int>(seen.size());
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult near(Rgb got, Rgb want) {
    // Each channel may be off by up to 3, which absorbs rounding in blending and colour
    // conversion: 54 passes for a wanted 51, 55 does not.
    if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// A small scene in a window of 320 x 480 (the frame's shape) on the virtual display: a camera at
// 100 pixels per world unit, sprites, and a screen-space canvas with a panel, a filled bar and a
// clipped scroll view.
class Window : public ::testing::Test {
  protected:
    TempDir dir;
    std::unique_ptr<eg::test::TestDriver> driver;
    eg::Engine* engine = nullptr;
    const Rgb red{230, 30, 30}, green{30, 200, 60}, yellow{240, 220, 20}, background{51, 102, 153};

    void SetUp() override {
        EG_SKIP_WITHOUT_TEST_DISPLAY();
        writeImage(dir.path / "Local/Test/red.png", 100, 100, red, red);
        writeImage(dir.path / "Local/Test/halves.png", 100, 50, green, yellow);
        // 100 pixels per world unit on a 320 x 480 frame: orthographic size 2.4.
        dir.write("Test/frame.json", R"({"name": "frame", "children": [
            {"name": "Main Camera", "position": [0, 0, -10],
             "components": [{"type": "Camera", "orthographicSize": 2.4, "backgroundColor": [0.2, 0.4, 0.6, 1]}]},
            {"name": "box", "components": [{"type": "SpriteRenderer", "sprite": "Local/Test/red"}]},
            {"name": "mirrored", "position": [-1, 1, 0], "scale": [-1, 1, 1],
             "components": [{"type": "SpriteRenderer", "sprite": "Local/Test/halves", "sortingLayer": "soldier"}]},
            {"name": "hidden", "position": [1, -1, 0],
             "components": [{"type": "SpriteRenderer", "sprite": "Local/Test/red", "color": [1, 1, 1, 0]}]},
            {"name": "UI", "rect": {}, "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
                {"name": "panel", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [200, 20], "size": [100, 60]},
                 "components": [{"type": "Image", "color": [1, 1, 1, 1]}, {"type": "Button"}], "children": [
                    {"name": "label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pos": [0, 0], "size": [0, 0]},
                     "components": [{"type": "Text", "text": "Hi", "font": "Fonts/latin", "fontSize": 40,
                                     "color": [0, 0, 0, 1], "alignment": "MiddleCenter"}]}]},
                {"name": "bar", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [20, 20], "size": [100, 40]},
                 "components": [{"type": "Image", "sprite": "Local/Test/halves", "fillAmount": 0.5}]},
                {"name": "list", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [200, 300], "size": [100, 100]},
                 "components": [{"type": "Image", "color": [0, 0, 0, 1]}, {"type": "RectMask"},
                                {"type": "ScrollRect", "content": {"ref": "UI/list/content"}, "horizontal": false}],
                 "children": [
                    {"name": "content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [100, 300]},
                     "components": [{"type": "Image", "color": [0.94, 0.86, 0.08, 1]}]}]}]}
        ]})");
        dir.write("Fonts/latin.json", R"({"files": ["/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"]})");
    }

    /// Resizes the window, runs a frame, expects the frame at `frame` (x from the left, y from the
    /// top) and reads back a screenshot of the whole window, written into the build tree for people
    /// to look at. Null (with a failure) when it cannot.
    std::unique_ptr<Png> Resize(eg::Vec2 window, eg::Rect frame, const std::string& name) {
        eg::test::ResizeWindow(*engine, window);
        engine->frame();
        EXPECT_EQ(engine->backend().frame().rect(), frame);
        const fs::path folder = fs::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
        fs::create_directories(folder);
        if (!engine->backend().writeScreenshot(*engine, folder / name)) {
            ADD_FAILURE() << "no screenshot " << name;
            return nullptr;
        }
        auto png = std::make_unique<Png>(folder / name);
        if (!png->ok()) {
            ADD_FAILURE() << IMG_GetError();
            return nullptr;
        }
        EXPECT_EQ(png->width(), static_cast<int>(window.x));
        EXPECT_EQ(png->height(), static_cast<int>(window.y));
        return png;
    }

    struct Pixel {
        int x, y;  // from the picture's top left
        Rgb colour;
        const char* what;
    };
    static void ExpectPixels(const Png& png, std::initializer_list<Pixel> pixels) {
        for (const Pixel& p : pixels) EXPECT_TRUE(near(png.at(p.x, p.y), p.colour)) << p.what;
    }

    /// Opens the window at 320 x 480 and builds the scene; `frame` gets its root.
    void Open(eg::Object*& frame) {
        driver =
            eg::test::OpenWindow("window test", {320, 480}, eg::test::DriverOptions::WithResources(dir.path));
        ASSERT_TRUE(driver);
        engine = &driver->engine();
        frame = eg::instantiate(engine->resources().prefab("Test/frame"));
        ASSERT_NE(frame, nullptr);
    }
};

TEST_F(Window, DrawsTheSceneIntoAScreenshot) {
    eg::Object* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(Open(frame));
    eg::Engine& engine = *this->engine;
    auto* bar = frame->find("UI/bar") ? frame->find("UI/bar")->getComponent<eg::Image>() : nullptr;
    ASSERT_NE(bar, nullptr);
    bar->type = eg::Image::Type::Filled;
    engine.frame();
    const fs::path shot = dir.path / "shot.png";
    ASSERT_TRUE(engine.backend().writeScreenshot(engine, shot));

    Png png(shot);
    ASSERT_TRUE(png.ok()) << IMG_GetError();
    ASSERT_EQ(png.width(), 320);
    ASSERT_EQ(png.height(), 480);
    EXPECT_TRUE(near(png.at(5, 5), background)) << "cleared to the camera's colour";
    EXPECT_TRUE(near(png.at(160, 240), red)) << "a sprite at the camera's centre";
    EXPECT_TRUE(near(png.at(105, 240), background)) << "the sprite is one unit wide";
    EXPECT_TRUE(near(png.at(215, 240), background)) << "the sprite is one unit wide";
    // The mirrored sprite spans x 10..110 and y 115..165 from the top: its right half shows on the left.
    EXPECT_TRUE(near(png.at(35, 140), yellow)) << "negative scale mirrors";
    EXPECT_TRUE(near(png.at(85, 140), green)) << "negative scale mirrors";
    EXPECT_TRUE(near(png.at(260, 340), background)) << "a transparent sprite draws nothing";
    // The screen-space canvas over the world, in screen pixels from the lower left.
    EXPECT_TRUE(near(png.at(205, 455), {255, 255, 255})) << "the panel image fills its rectangle";
    int dark = 0;
    for (int y = 400; y < 460; ++y)
        for (int x = 200; x < 300; ++x)
            if (const Rgb c = png.at(x, y); c.r < 100 && c.g < 100 && c.b < 100) ++dark;
    if (engine.resources().font("Fonts/latin")) {
        EXPECT_GT(dark, 100) << "the label's text is drawn on the panel";
    }
    EXPECT_TRUE(near(png.at(40, 440), green)) << "a half-filled image shows its left half";
    EXPECT_TRUE(near(png.at(100, 440), background)) << "and not its right half";
    EXPECT_GE(png.distinctColours(), 6);
}

TEST_F(Window, AWindowOfAnotherShapeShowsTheFrameBetweenBarsAndTakesThePointerThroughIt) {
    eg::Object* frame = nullptr;
    ASSERT_NO_FATAL_FAILURE(Open(frame));
    int clicks = 0;
    frame->find("UI/panel")->getComponent<eg::Button>()->onClick.add([&] { ++clicks; });
    eg::Object* content = frame->find("UI/list/content");

    const Rgb black{0, 0, 0}, white{255, 255, 255};
    // Landscape: the 320 x 480 frame stands in the middle, with a bar of 160 on either side.
    auto wide = Resize({640, 480}, {160, 0, 320, 480}, "window_frame_wide.png");
    ASSERT_TRUE(wide);
    EXPECT_EQ(engine->backend().screenSize(), (eg::Vec2{320, 480}));
    ExpectPixels(*wide, {{80, 240, black, "the left bar"},
                         {159, 5, black, "the left bar"},
                         {600, 240, black, "the right bar"},
                         {480, 475, black, "the right bar"},
                         {160, 5, background, "the frame, cleared to the camera's colour"},
                         {479, 475, background, "the frame, cleared to the camera's colour"},
                         {320, 240, red, "the sprite at the camera's centre"},
                         {265, 240, background, "the sprite is still one unit wide"},
                         {365, 455, white, "the panel, from the frame's lower left"},
                         // The scroll view's content is clipped to the view (frame x 200..300, y 300..400).
                         {410, 130, yellow, "the content inside the view"},
                         {410, 230, background, "the content below the view is clipped"}});

    // A click on the panel where it is drawn presses it; one on a bar beside it presses nothing.
    eg::test::PushClick(*engine, {410, 430});
    engine->frame();
    EXPECT_EQ(clicks, 1);
    eg::test::PushClick(*engine, {80, 430});
    engine->frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eg::ui::lastRelease().target.get(), nullptr) << "the press on the bar hit nothing";

    // A drag that starts in the view scrolls it, and keeps scrolling when it leaves the frame: from
    // window (410, 150) to (60, 80), 70 pixels up.
    eg::test::PushPointer(*engine, SDL_MOUSEBUTTONDOWN, {410, 150});
    eg::test::PushPointer(*engine, SDL_MOUSEMOTION, {300, 120});
    eg::test::PushPointer(*engine, SDL_MOUSEMOTION, {60, 80});
    eg::test::PushPointer(*engine, SDL_MOUSEBUTTONUP, {60, 80});
    engine->frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 70);

    // Portrait and taller: bars of 80 above and below.
    auto tall = Resize({320, 640}, {0, 80, 320, 480}, "window_frame_tall.png");
    ASSERT_TRUE(tall);
    ExpectPixels(*tall, {{160, 40, black, "the top bar"},
                         {5, 79, black, "the top bar"},
                         {160, 600, black, "the bottom bar"},
                         {315, 560, black, "the bottom bar"},
                         {5, 80, background, "the frame, cleared to the camera's colour"},
                         {160, 320, red, "the sprite at the camera's centre"},
                         {205, 535, white, "the panel, from the frame's lower left"}});
    eg::test::PushClick(*engine, {250, 510});
    engine->frame();
    EXPECT_EQ(clicks, 2);
}

}  // namespace
