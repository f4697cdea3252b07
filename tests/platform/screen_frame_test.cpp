// The game's frame inside a window: its rectangle for each window shape, and pointer positions
// carried from the window into it.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/ScreenFrame.h"

namespace {

using eg::Rect;
using eg::ScreenFrame;
using eg::Vec2;

// The game's own shape, 540 x 960 (9:16).
constexpr Vec2 kShape{540, 960};

struct FitCase {
    const char* name;
    Vec2 window;
    Vec2 drawable;
    Rect frame;  // x from the left, y from the top, in drawable pixels
    bool bars;
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FrameFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FrameFit, IsTheLargestCentredRectangleOfTheShape) {
    const FitCase& c = GetParam();
    const ScreenFrame f = ScreenFrame::fit(kShape, c.window, c.drawable);
    EXPECT_EQ(f.rect(), c.frame);
    EXPECT_EQ(f.size(), (Vec2{c.frame.w, c.frame.h}));
    EXPECT_EQ(f.hasBars(), c.bars);
    EXPECT_EQ(f.window(), c.window);
    EXPECT_EQ(f.drawable(), c.drawable);
}

// 900 x 9/16 = 506.25; 400 x 16/9 = 711.1; 1064 x 9/16 = 598.5 (half: to even, 598);
// 401 x 16/9 = 712.9, leaving 187 rows, 93 above and 94 below.
INSTANTIATE_TEST_SUITE_P(
    Windows, FrameFit,
    ::testing::Values(FitCase{"AsOpened", {540, 960}, {540, 960}, {0, 0, 540, 960}, false},
                      FitCase{"Landscape", {1600, 900}, {1600, 900}, {547, 0, 506, 900}, true},
                      FitCase{"Narrow", {400, 900}, {400, 900}, {0, 94, 400, 711}, true},
                      FitCase{"LargePortrait", {1080, 1920}, {1080, 1920}, {0, 0, 1080, 1920}, false},
                      FitCase{"HighDensity", {800, 450}, {1600, 900}, {547, 0, 506, 900}, true},
                      FitCase{"HalfPixelToEven", {1600, 1064}, {1600, 1064}, {501, 0, 598, 1064}, true},
                      FitCase{"UnevenBars", {401, 900}, {401, 900}, {0, 93, 401, 713}, true},
                      FitCase{"NothingToDrawInto", {0, 0}, {0, 0}, {0, 0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameMapping, AWindowPointOnAHighDensityDisplayLandsInFramePixelsFromTheLowerLeft) {
    // Two drawable pixels per window point; the frame is 506 x 900 from drawable x 547.
    const ScreenFrame f = ScreenFrame::fit(kShape, {800, 450}, {1600, 900});
    EXPECT_EQ(f.fromWindow({300, 100}), (Vec2{53, 700}));
    EXPECT_TRUE(f.contains(f.fromWindow({300, 100})));
    // The left bar: the point lies left of the frame, at the same height.
    EXPECT_EQ(f.fromWindow({10, 100}), (Vec2{-527, 700}));
    EXPECT_FALSE(f.contains(f.fromWindow({10, 100})));
    // Past the right edge.
    EXPECT_FALSE(f.contains(f.fromWindow({530, 100})));
}

TEST(FrameMapping, BarsAboveAndBelowAreOutsideTheFrame) {
    // The 400 x 711 frame starts 94 rows down.
    const ScreenFrame f = ScreenFrame::fit(kShape, {400, 900}, {400, 900});
    EXPECT_EQ(f.fromWindow({200, 94}), (Vec2{200, 711}));
    EXPECT_TRUE(f.contains(f.fromWindow({200, 94})));
    EXPECT_EQ(f.fromWindow({120, 805}), (Vec2{120, 0}));
    EXPECT_FALSE(f.contains(f.fromWindow({200, 50})));
    EXPECT_FALSE(f.contains(f.fromWindow({200, 850})));
}

TEST(FrameMapping, AWholeSurfaceIsItsOwnFrame) {
    const ScreenFrame f = ScreenFrame::whole({1080, 1920});
    EXPECT_EQ(f.rect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_FALSE(f.hasBars());
    EXPECT_EQ(f.fromWindow({100, 20}), (Vec2{100, 1900}));
}

}  // namespace
