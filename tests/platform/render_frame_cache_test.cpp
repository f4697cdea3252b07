// The window's kept picture: a frame redraws only the tiles its calls changed, and the picture it
// keeps is the one a whole redraw makes. Drawn with SDL's software renderer (no display).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/Draw.h"
#include "platform/render/DrawOps.h"
#include "platform/render/FrameCache.h"

namespace {

using eg::Color;
using eg::DrawOps;
using eg::PixelBox;
using eg::Rect;
using eg::Vec2;

constexpr int kWidth = 320, kHeight = 480;

class KeptPicture : public ::testing::Test {
  protected:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<eg::FrameCache> cache;
    DrawOps frame;

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        cache = std::make_unique<eg::FrameCache>(renderer);
    }
    void TearDown() override {
        cache.reset();
        if (renderer) {
            eg::releaseGpuTextures(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
    }
    /// A rectangle given from the target's top left, as the tiles count.
    void Box(DrawOps& ops, eg::Texture* texture, PixelBox at, Color tint) {
        const float x0 = float(at.x0), x1 = float(at.x1), y0 = float(kHeight - at.y1),
                    y1 = float(kHeight - at.y0);
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const Rect source = texture ? Rect{0, 0, float(texture->width), float(texture->height)} : Rect{};
        ops.addQuad(renderer, texture, source, corners, tint, nullptr);
    }
    void Start(DrawOps& ops) {
        ops.clear({float(kWidth), float(kHeight)});
        ops.addBackground({0.1f, 0.2f, 0.3f, 1});
    }
    std::vector<uint8_t> Pixels() const {
        const auto* p = static_cast<const uint8_t*>(surface->pixels);
        return {p, p + static_cast<size_t>(surface->pitch) * surface->h};
    }
};

TEST_F(KeptPicture, RedrawsOnlyTheTilesACallChanged) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    const auto scene = [&](PixelBox redAt, bool blueFirst, bool covered) {
        Start(frame);
        if (blueFirst) Box(frame, nullptr, {100, 100, 200, 150}, blue);
        Box(frame, nullptr, redAt, red);
        if (!blueFirst) Box(frame, nullptr, {100, 100, 200, 150}, blue);
        if (covered) Box(frame, nullptr, {0, 0, 320, 90}, {0, 1, 0, 1});
        return cache->update(frame);
    };
    EXPECT_TRUE(scene({40, 40, 60, 60}, false, false));
    EXPECT_EQ(cache->redrawn(), (std::vector<PixelBox>{{0, 0, 320, 480}}))
        << "the first picture is drawn whole";
    EXPECT_FALSE(scene({40, 40, 60, 60}, false, false));
    EXPECT_TRUE(cache->redrawn().empty());
    // Ten pixels right: its tiles then and now, columns 1 and 2 of row 1.
    EXPECT_TRUE(scene({50, 40, 70, 60}, false, false));
    EXPECT_EQ(cache->redrawn(), (std::vector<PixelBox>{{32, 32, 96, 64}}));
    // Over the blue (100, 100)-(200, 150), then under it: the calls that changed places count, the
    // tiles of the one that moved in the order (rows 3 and 4, columns 3 to 6).
    EXPECT_TRUE(scene({110, 110, 130, 130}, false, false));
    EXPECT_TRUE(scene({110, 110, 130, 130}, true, false));
    EXPECT_EQ(cache->redrawn(), (std::vector<PixelBox>{{96, 96, 224, 160}}));
    // Under an opaque cover, whatever it does shows nothing new once the cover is there.
    EXPECT_TRUE(scene({10, 10, 30, 30}, true, true));
    EXPECT_FALSE(scene({40, 20, 60, 40}, true, true));
    EXPECT_TRUE(cache->redrawn().empty());
    // A change over most of the picture redraws it whole.
    EXPECT_TRUE(scene({0, 100, 320, 400}, true, true));
    EXPECT_EQ(cache->redrawn(), (std::vector<PixelBox>{{0, 0, 320, 480}}));
    cache->invalidate();
    EXPECT_TRUE(scene({0, 100, 320, 400}, true, true));
    EXPECT_EQ(cache->redrawn(), (std::vector<PixelBox>{{0, 0, 320, 480}}));
}

TEST_F(KeptPicture, IsThePictureAWholeRedrawMakes) {
    // A texture whose alpha runs from clear to opaque, so that blending order shows.
    auto ramp = std::make_shared<eg::Texture>();
    ramp->width = ramp->height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ramp->rgba.insert(ramp->rgba.end(), {uint8_t(x * 16), uint8_t(y * 16), 90, uint8_t(x * 17)});
    auto opaque = std::make_shared<eg::Texture>();
    opaque->width = opaque->height = 8;
    opaque->rgba.assign(8 * 8 * 4, 255);

    uint32_t seed = 12345;
    const auto next = [&](int below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    struct Piece {
        PixelBox at;
        Color tint;
        eg::Texture* texture;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < 14; ++i) {
        const int x = next(240), y = next(400);
        pieces.push_back(
            {{x, y, x + 30 + next(120), y + 30 + next(120)},
             {next(100) / 100.0f, next(100) / 100.0f, next(100) / 100.0f, (20 + next(81)) / 100.0f},
             i % 3 == 0   ? ramp.get()
             : i % 5 == 1 ? opaque.get()
                          : nullptr});
        // Some opaque fills too, which hide parts of what lies under them.
        if (i % 4 == 2) pieces.back().tint.a = 1;
    }
    for (int f = 0; f < 40; ++f) {
        // A few pieces move, fade, swap places in the order or leave for a frame.
        for (int k = 0; k < 3; ++k) {
            Piece& p = pieces[next(14)];
            const int dx = next(21) - 10, dy = next(21) - 10;
            p.at = {p.at.x0 + dx, p.at.y0 + dy, p.at.x1 + dx, p.at.y1 + dy};
            if (next(4) == 0) p.tint.a = (next(101)) / 100.0f;
        }
        if (next(3) == 0) std::swap(pieces[next(14)], pieces[next(14)]);
        const int away = next(2) ? next(14) : -1;

        DrawOps whole;
        for (DrawOps* ops : {&frame, &whole}) {
            Start(*ops);
            for (int i = 0; i < 14; ++i)
                if (i != away) Box(*ops, pieces[i].texture, pieces[i].at, pieces[i].tint);
        }
        cache->update(frame);
        SDL_FillRect(surface, nullptr, 0);
        cache->show();
        const std::vector<uint8_t> kept = Pixels();
        SDL_FillRect(surface, nullptr, 0);
        whole.draw(renderer);
        ASSERT_EQ(kept, Pixels()) << "frame " << f;
    }
}

}  // namespace
