// A frame's drawing calls before they reach the renderer: what cannot show is never added, what a
// later opaque call covers is left out. Drawn with SDL's software renderer (no display).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Draw.h"
#include "platform/render/DrawOps.h"

namespace {

using eg::Color;
using eg::DrawOps;
using eg::PixelBox;
using eg::Rect;
using eg::Vec2;

/// A texture of one colour; `hole` makes one pixel (x, y) of it fully transparent.
std::shared_ptr<eg::Texture> Solid(int w, int h, unsigned char alpha, int holeX = -1, int holeY = -1) {
    auto t = std::make_shared<eg::Texture>();
    t->width = w;
    t->height = h;
    t->rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    for (int i = 0; i < w * h; ++i) t->rgba[static_cast<size_t>(i) * 4 + 3] = alpha;
    if (holeX >= 0) t->rgba[(static_cast<size_t>(holeY) * w + holeX) * 4 + 3] = 0;
    return t;
}

class DrawCalls : public ::testing::Test {
  protected:
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    DrawOps ops;

    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        ops.clear({200, 100});
        ops.addBackground({0.2f, 0.4f, 0.6f, 1});
    }
    void TearDown() override {
        if (renderer) {
            eg::releaseGpuTextures(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
    }
    /// An axis-aligned rectangle, y from the bottom of the 200 x 100 target.
    void Quad(eg::Texture* texture, Rect at, Color tint, const SDL_Rect* clip = nullptr) {
        const Vec2 corners[4] = {
            {at.x, at.y}, {at.x + at.w, at.y}, {at.x + at.w, at.y + at.h}, {at.x, at.y + at.h}};
        const Rect source = texture ? Rect{0, 0, float(texture->width), float(texture->height)} : Rect{};
        ops.addQuad(renderer, texture, source, corners, tint, clip);
    }
    std::vector<bool> Hidden() const {
        std::vector<bool> out;
        for (const auto& op : ops.ops()) out.push_back(op.hidden);
        return out;
    }
};

TEST_F(DrawCalls, WhatCannotShowIsNeverAdded) {
    auto clear = Solid(8, 8, 0);
    const SDL_Rect clip{150, 0, 50, 100};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        eg::Texture* texture;
        Rect at;
        Color tint;
        const SDL_Rect* clip;
    };
    const Case cases[] = {
        {"a clear tint", nullptr, {10, 10, 20, 20}, {1, 0, 0, 0}, nullptr},
        {"a texture clear all over", clear.get(), {10, 10, 20, 20}, {1, 1, 1, 1}, nullptr},
        {"left of the target", nullptr, {-40, 10, 30, 20}, {1, 0, 0, 1}, nullptr},
        {"above the target", nullptr, {10, 120, 30, 20}, {1, 0, 0, 1}, nullptr},
        {"outside its clip", nullptr, {10, 10, 30, 20}, {1, 0, 0, 1}, &clip},
        {"a corner that is not a number", nullptr, {nan, 10, 30, 20}, {1, 0, 0, 1}, nullptr},
    };
    for (const Case& c : cases) {
        Quad(c.texture, c.at, c.tint, c.clip);
        EXPECT_EQ(ops.ops().size(), 1u) << c.name;
    }
    // Inside the clip it shows, and only the clip's pixels: 30 x 20 from x = 140 cut at x = 150.
    Quad(nullptr, {140, 10, 30, 20}, {1, 0, 0, 1}, &clip);
    ASSERT_EQ(ops.ops().size(), 2u);
    EXPECT_EQ(ops.ops()[1].box, (PixelBox{150, 70, 170, 90}));
}

TEST_F(DrawCalls, WhatALaterOpaqueCallCoversIsLeftOut) {
    auto opaque = Solid(100, 100, 255);
    auto holed = Solid(100, 100, 255, 50, 50);
    auto half = Solid(100, 100, 128);
    struct Case {
        const char* name;
        eg::Texture* cover;
        Color tint;
        bool hides;
    };
    const Case cases[] = {
        {"an opaque texture", opaque.get(), {1, 1, 1, 1}, true},
        {"an opaque fill", nullptr, {0, 1, 0, 1}, true},
        {"a translucent texture", half.get(), {1, 1, 1, 1}, false},
        {"an opaque texture faded", opaque.get(), {1, 1, 1, 0.9f}, false},
        {"a texture with one clear pixel", holed.get(), {1, 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        ops.clear({200, 100});
        ops.addBackground({0, 0, 0, 1});
        Quad(nullptr, {30, 30, 20, 20}, {1, 0, 0, 1});
        Quad(c.cover, {10, 0, 100, 100}, c.tint);
        ops.cullHidden();
        EXPECT_EQ(Hidden(), (std::vector<bool>{false, c.hides, false})) << c.name;
    }
}

TEST_F(DrawCalls, AnOpaqueTextureCoversItsPixelsAwayFromItsEdge) {
    // Drawn 1:1, filtering blends each edge pixel with the texels beyond: the covered part keeps
    // half a texel and half a pixel from every edge, one whole pixel.
    auto opaque = Solid(100, 100, 255);
    Quad(opaque.get(), {10, 0, 100, 100}, {1, 1, 1, 1});
    EXPECT_EQ(ops.ops()[1].opaque, (PixelBox{11, 1, 109, 99}));
    // Twice as large, half a texel is a whole pixel: one and a half, rounded to two, on each side.
    Quad(opaque.get(), {0, -50, 200, 200}, {1, 1, 1, 1});
    EXPECT_EQ(ops.ops()[2].opaque, (PixelBox{2, 0, 198, 100}));
    // A fill has no texels to blend: it covers every whole pixel inside it.
    Quad(nullptr, {20.5f, 10, 30, 40}, {0, 0, 1, 1});
    EXPECT_EQ(ops.ops()[3].opaque, (PixelBox{21, 50, 50, 90}));
    // Turned a little, it covers no axis-aligned box.
    const Vec2 turned[4] = {{20, 10}, {50, 11}, {49, 41}, {19, 40}};
    ops.addQuad(renderer, nullptr, {}, turned, {0, 0, 1, 1}, nullptr);
    EXPECT_TRUE(ops.ops()[4].opaque.empty());
}

TEST_F(DrawCalls, ANinePatchCoversWithItsMiddle) {
    // A 3 x 3 grid of cells over (0, 0)-(90, 90), in the target's pixels, y from the top; a
    // 40 x 40 texture with a border of 10 texels, opaque in its middle only.
    auto frame = Solid(40, 40, 128);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) frame->rgba[(static_cast<size_t>(y) * 40 + x) * 4 + 3] = 255;
    std::vector<SDL_Vertex> v;
    const float at[4] = {0, 30, 60, 90}, uv[4] = {0, 0.25f, 0.75f, 1};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v.push_back({{at[i], at[j]}, {255, 255, 255, 255}, {uv[i], uv[j]}});
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int v0 = j * 4 + i;
            indices.insert(indices.end(), {v0, v0 + 1, v0 + 5, v0, v0 + 5, v0 + 4});
        }
    // Under the middle, and under the frame's translucent edge: (35, 35)-(55, 55) and
    // (2, 35)-(22, 55) from the top.
    Quad(nullptr, {35, 45, 20, 20}, {1, 0, 0, 1});
    Quad(nullptr, {2, 45, 20, 20}, {1, 0, 0, 1});
    ops.addMesh(renderer, frame.get(), v.data(), static_cast<int>(v.size()), indices.data(),
                static_cast<int>(indices.size()), nullptr);
    ops.cullHidden();
    // The middle cell is 30 pixels for 20 texels: 0.75 + 0.5 pixels kept from each edge.
    EXPECT_EQ(ops.ops()[3].opaque, (PixelBox{32, 32, 58, 58}));
    EXPECT_EQ(Hidden(), (std::vector<bool>{false, true, false, false}));
}

}  // namespace
