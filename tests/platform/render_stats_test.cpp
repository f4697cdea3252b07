// The drawing counts the benchmarks read: calls, and the pixels each call covers inside the
// renderer's viewport and clip. Drawn with SDL's software renderer into a surface (no display).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/render/Draw.h"

namespace {

class DrawStats : public ::testing::Test {
  protected:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        eg::resetDrawStats();
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    /// A triangle in the target's pixels (x from the left, y from the top).
    void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
        const SDL_Vertex v[3] = {{a, {255, 255, 255, 255}, {0, 0}},
                                 {b, {255, 255, 255, 255}, {0, 0}},
                                 {c, {255, 255, 255, 255}, {0, 0}}};
        eg::renderGeometry(renderer, nullptr, v, 3, nullptr, 0);
    }
};

TEST_F(DrawStats, CountsTheAreaInsideTheTarget) {
    // Half of a 40 x 40 right triangle (800 pixels) lies left of the target: its part inside is a
    // triangle of legs 20 and 20, 200 pixels.
    triangle({-20, 0}, {20, 0}, {-20, 40});
    EXPECT_EQ(eg::drawStats().calls, 1);
    EXPECT_DOUBLE_EQ(eg::drawStats().pixels, 200);
    // Wholly inside: 30 x 10 over two, 150 more.
    triangle({100, 50}, {130, 50}, {100, 60});
    EXPECT_EQ(eg::drawStats().calls, 2);
    EXPECT_DOUBLE_EQ(eg::drawStats().pixels, 350);
}

TEST_F(DrawStats, CountsOnlyTheClipAndTheViewport) {
    const SDL_Rect viewport{50, 0, 100, 100};
    SDL_RenderSetViewport(renderer, &viewport);
    // Viewport coordinates: a 60 x 30 rectangle of which 10 columns lie past the viewport's right edge.
    const SDL_Rect wide{50, 10, 60, 30};
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    eg::fillRect(renderer, &wide);
    EXPECT_DOUBLE_EQ(eg::drawStats().pixels, 50.0 * 30);
    // A clip of 10 x 20 inside the viewport: a triangle over all of it counts the clip's 200 pixels.
    const SDL_Rect clip{5, 5, 10, 20};
    SDL_RenderSetClipRect(renderer, &clip);
    triangle({0, 0}, {100, 0}, {0, 100});
    EXPECT_DOUBLE_EQ(eg::drawStats().pixels, 1500.0 + 200);
    // The whole viewport, filled, inside the clip.
    eg::fillRect(renderer, nullptr);
    EXPECT_DOUBLE_EQ(eg::drawStats().pixels, 1500.0 + 200 + 200);
    EXPECT_EQ(eg::drawStats().calls, 3);

    eg::resetDrawStats();
    EXPECT_EQ(eg::drawStats().calls, 0);
    EXPECT_DOUBLE_EQ(eg::drawStats().pixels, 0);
}

}  // namespace
