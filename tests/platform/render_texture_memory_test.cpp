// What the window keeps of its pictures: an uploaded picture keeps only its alpha and is read again
// from its file, a text texture lets its pixels go and its label renders it again, uploads not
// drawn for a while are released, and a font face is opened at most twice whatever the sizes.
// Drawn with SDL's software renderer (no display).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/SpriteOutline.h"
#include "platform/render/Draw.h"
#include "platform/render/TextEngine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Yields null when the file is not there, which the callers turn into a skipped test; the
// error_code overload makes a failing lookup count as "not there" instead of throwing. The face
// index picks one face inside a collection such as a .ttc.
std::shared_ptr<eg::FontAsset> InstalledFont(const char* file, int face) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    auto f = std::make_shared<eg::FontAsset>();
    f->file = file;
    f->faceIndex = face;
    return f;
}

// Keeps the same picture twice, as raw bytes in `pixels` and as Local/pic.png under the temporary
// directory, so a test can tell byte for byte whether a texture was read back whole.
class KeptPictures : public ::testing::Test {
  protected:
    eg::test::TempDir dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    // An 8 x 8 picture: its top four rows opaque red, below them blue of alpha 20 times the
    // column (0 to 140).
    std::vector<uint8_t> pixels;

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        // Rows are packed without gaps: 8 pixels of 4 bytes make 32 bytes a row. Pixel (1, 4)
        // starts at byte (4 * 8 + 1) * 4 = 132, so its alpha is byte 135 and holds 1 * 20 = 20.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pixels.insert(pixels.end(), y < 4
                                                ? std::initializer_list<uint8_t>{255, 0, 0, 255}
                                                : std::initializer_list<uint8_t>{0, 0, 200, uint8_t(x * 20)});
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(png, nullptr);
        // Copied a row at a time because SDL may pad a surface's rows: the source advances by 32
        // bytes, the target by the pitch.
        for (int y = 0; y < 8; ++y)
            std::copy_n(&pixels[static_cast<size_t>(y) * 32], 32,
                        static_cast<uint8_t*>(png->pixels) + y * png->pitch);
        fs::create_directories(dir.path / "Local");
        ASSERT_EQ(IMG_SavePNG(png, (dir.path / "Local/pic.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(png);
    }
    // gtest calls this even after a fatal failure in SetUp, hence the null checks. The order
    // matters: textures belong to the renderer and go first, and the surface it draws into goes
    // last.
    void TearDown() override {
        if (renderer) {
            eg::releaseGpuTextures(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
    }
};

TEST_F(KeptPictures, AnUploadedPictureKeepsItsAlphaAndIsReadAgainFromItsFile) {
    eg::Resources resources(dir.path);
    auto sprite = resources.sprite("Local/pic");
    ASSERT_TRUE(sprite && sprite->texture);
    eg::Texture& t = *sprite->texture;
    EXPECT_EQ(t.rgba, pixels) << "read whole while the game has not drawn it";

    EXPECT_NE(eg::gpuTexture(renderer, t), nullptr);
    EXPECT_TRUE(t.rgba.empty()) << "the renderer holds the pixels now";
    // With rgba empty these answers can only come from the alpha kept aside: the opaque corner,
    // then 1 * 20 and 7 * 20 in the blue half.
    EXPECT_EQ(t.alphaAt(0, 0), 255);
    EXPECT_EQ(t.alphaAt(1, 4), 20);
    EXPECT_EQ(t.alphaAt(7, 7), 140);
    // Outlines come from the alpha alone: the opaque top half, 8 x 4 pixels at 100 to the unit.
    const auto outline = eg::traceSpriteOutline(*sprite, 0.9f, 0.1f);
    ASSERT_EQ(outline.size(), 1u);
    // 0.08 by 0.04 units is 0.0032. The sign of the area depends on which way round the outline
    // runs, so only its size is compared.
    EXPECT_NEAR(std::fabs(eg::signedArea(outline[0])), 0.0032f, 0.0004f);

    // A renderer gone, the next one reads the file again.
    eg::releaseGpuTextures(renderer);
    EXPECT_FALSE(eg::gpuHolds(t));
    // Alpha alone is not enough for an upload, so a texture here means the colours came from the
    // file again.
    EXPECT_NE(eg::gpuTexture(renderer, t), nullptr);
    EXPECT_TRUE(eg::gpuHolds(t));
    // The pixels can be asked back while the renderer holds the texture. The comparison covers
    // pixel (0, 4) too, blue 200 at alpha 0, so colour under full transparency has to survive the
    // trip.
    EXPECT_TRUE(eg::loadPixels(t));
    EXPECT_EQ(t.rgba, pixels);
}

TEST_F(KeptPictures, APictureWhoseFileWentIsToldOnceAndDrawnAsMissing) {
    eg::Resources resources(dir.path);
    auto t = resources.texture("Local/pic");
    ASSERT_NE(t, nullptr);
    // Uploading first empties rgba; without this step the texture would still have its pixels and
    // would not need the file removed below.
    ASSERT_NE(eg::gpuTexture(renderer, *t), nullptr);
    eg::releaseGpuTextures(renderer);
    fs::remove(dir.path / "Local/pic.png");

    eg::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(eg::gpuTexture(renderer, *t), nullptr);
    EXPECT_EQ(log.count("pic.png"), 1) << "one error, not one a frame";
    EXPECT_EQ(t->alphaAt(0, 0), 255) << "its outline and cover stay";
}

TEST_F(KeptPictures, UploadsNotDrawnForSixHundredFramesAreReleased) {
    eg::Resources resources(dir.path);
    auto drawn = resources.texture("Local/pic");
    ASSERT_NE(drawn, nullptr);
    eg::Texture left = *drawn;  // the same pixels in a texture of its own
    // Clears the upload handle that came with the copy, so that `left` gets an upload of its own
    // and ages apart from `drawn`.
    left.gpu.reset();
    ASSERT_TRUE(eg::loadPixels(left));
    ASSERT_NE(eg::gpuTexture(renderer, *drawn), nullptr);
    ASSERT_NE(eg::gpuTexture(renderer, left), nullptr);
    // Uploads are looked over every 120 frames: 599 frames on, the one not drawn is not yet 600
    // frames unused; 122 frames later it has been looked over once more.
    for (int frame = 1; frame <= 599; ++frame) {
        // Each turn stands for one frame: the sweep runs first, then asking for `drawn` marks it
        // as used, while `left` is not touched again after its upload.
        eg::releaseUnusedGpuTextures(renderer);
        eg::gpuTexture(renderer, *drawn);
    }
    EXPECT_TRUE(eg::gpuHolds(left));
    // From frame 600 on `left` is old enough, and 122 more frames hold at least one sweep wherever
    // the count of 120 stood when the test began.
    for (int frame = 600; frame <= 721; ++frame) {
        eg::releaseUnusedGpuTextures(renderer);
        eg::gpuTexture(renderer, *drawn);
    }
    EXPECT_FALSE(eg::gpuHolds(left));
    EXPECT_TRUE(eg::gpuHolds(*drawn));
    EXPECT_NE(eg::gpuTexture(renderer, left), nullptr) << "uploaded again from its file";
}

TEST_F(KeptPictures, AnInlineSpriteWhosePixelsWentIsDrawnInItsColours) {
    auto font = InstalledFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0);
    if (!font) GTEST_SKIP() << "Noto Sans is not installed";
    eg::Resources resources(dir.path);
    auto sprite = resources.sprite("Local/pic");
    ASSERT_TRUE(sprite && sprite->texture);
    ASSERT_NE(eg::gpuTexture(renderer, *sprite->texture), nullptr);
    // A precondition of the test: with the colours still in memory, the text could be drawn
    // without reading the picture again.
    ASSERT_TRUE(sprite->texture->rgba.empty());
    eg::TextStyle style;
    style.font = font;
    style.size = 20;
    // The number in the tag is an index into this list, so `<sprite=0>` means this entry.
    style.sprites = {sprite};
    auto text = eg::TextEngine::instance().render("<sprite=0>", style);
    ASSERT_TRUE(text && text->hasPixels());
    int red = 0;
    // Steps through RGBA pixels four bytes at a time and counts those with both red and alpha at
    // 255. The text holds nothing but the tag, so they come from the sprite.
    for (size_t i = 0; i < text->rgba.size(); i += 4) red += text->rgba[i] == 255 && text->rgba[i + 3] == 255;
    EXPECT_GT(red, 0) << "the sprite's opaque red half shows in the text";
}

TEST_F(KeptPictures, ALabelRendersItsTextAgainWhenTheRendererLetItGo) {
    auto font = InstalledFont("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0);
    if (!font) GTEST_SKIP() << "Noto Sans is not installed";
    eg::EngineConfig cfg;
    cfg.resourceRoot = dir.path;
    cfg.dataDir = dir.path / "data";
    cfg.quietLog = true;
    eg::Engine engine(cfg);
    eg::Object* root = engine.scene().createObject("UI");
    root->addComponent<eg::Canvas>();
    eg::Object* o = engine.scene().createObject("label", root);
    auto* label = o->addComponent<eg::Text>();
    label->text = "Hi";
    label->font = font;
    engine.frame();
    // Builds the draw list anew on each call, as drawing a frame would, and takes the texture of
    // the first item on the first canvas; null when nothing is drawn.
    const auto textureOf = [&] {
        const eg::ui::DrawList list = eg::ui::buildDrawList(engine);
        return list.screen.empty() || list.screen[0].items.empty() ? nullptr
                                                                   : list.screen[0].items[0].texture;
    };
    const auto first = textureOf();
    ASSERT_TRUE(first && first->hasPixels());
    ASSERT_NE(eg::gpuTexture(renderer, *first), nullptr);
    EXPECT_TRUE(first->rgba.empty()) << "text keeps its pixels in the renderer only";
    EXPECT_EQ(textureOf(), first) << "an unchanged label draws its texture again";
    eg::releaseGpuTextures(renderer);
    const auto again = textureOf();
    ASSERT_NE(again, nullptr);
    // Text has no file to be read from, so the label has to make a new texture where a picture
    // would refill its old one.
    EXPECT_NE(again, first);
    EXPECT_TRUE(again->hasPixels());
}

TEST(FontCopies, AFaceIsOpenedTwiceAtMostAndMeasuresAtEachSizeAsBefore) {
    auto font = InstalledFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2);
    if (!font) GTEST_SKIP() << "Noto Sans CJK is not installed";
    auto& engine = eg::TextEngine::instance();
    const auto styled = [&](int size, float outline) {
        eg::TextStyle s;
        s.font = font;
        s.size = size;
        s.outlineWidth = outline;
        return s;
    };
    const std::string text = "升级 Upgrades";
    // Size 20 is measured and drawn before the other sizes, so the last two checks can tell
    // whether those left a trace in the shared font copies.
    const auto firstLayout = engine.layout(text, styled(20, 0)).size;
    const auto firstPixels = engine.render(text, styled(20, 2))->rgba;
    for (int size : {34, 48, 26, 60}) {
        engine.layout(text, styled(size, 0));
        engine.render(text, styled(size, 2));
    }
    // Five sizes, each laid out plain and rendered with an outline, make ten styles served by two
    // open copies. The count is asked for this font asset, made in this test.
    EXPECT_EQ(engine.openCopies(*font), 2u);
    EXPECT_EQ(engine.layout(text, styled(20, 0)).size, firstLayout);
    EXPECT_EQ(engine.render(text, styled(20, 2))->rgba, firstPixels);
}

}  // namespace
