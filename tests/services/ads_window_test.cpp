// The local ad network's screens drawn in a real window under a virtual display: the rewarded video
// with its countdown and close button, its claim at the end, the interstitial and the banner strip.
// The screenshots stay in the build folder ("ads_*.png") to be looked at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "support/TestDisplay.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/standins/ads/LocalAdNetwork.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// The surface must hold four bytes a pixel in R, G, B, A order, which is what Shot returns, and x
// and y must lie inside it. Rows are stepped by pitch, not by width * 4, because SDL may pad them.
Rgb PixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult Near(Rgb got, Rgb want) {
    // The margin absorbs rounding from float colours and is inclusive for each channel: against a
    // wanted 115, a reading of 119 passes and 120 does not.
    if (std::abs(got.r - want.r) <= 4 && std::abs(got.g - want.g) <= 4 && std::abs(got.b - want.b) <= 4)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// The share of pixels in a box that differ from `base`: text and shapes drawn over a plain fill.
double Drawn(SDL_Surface* s, int x0, int y0, int x1, int y1, Rgb base) {
    // The box is half open, so x1 and y1 are not read. For example 20..400 by 10..75 is 380 * 65 =
    // 24700 pixels, and a share above 0.03 needs at least 742 of them to differ.
    int differ = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all)
            if (!Near(PixelAt(s, x, y), base)) ++differ;
    // An empty box counts as nothing drawn, so the "greater than" checks fail on it instead of
    // dividing by zero.
    return all ? static_cast<double>(differ) / all : 0;
}

class AdsWindow : public ::testing::Test {
  protected:
    std::unique_ptr<eg::test::TestDriver> driver;
    eg::Engine* engine = nullptr;

    void SetUp() override {
        EG_SKIP_WITHOUT_TEST_DISPLAY();
        driver = eg::test::OpenWindow("ads window test", {540, 960});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use engine
        // without checking it for null.
        ASSERT_TRUE(driver);
        engine = &driver->engine();
        eg::Object* camera = engine->scene().createObject("Main Camera");
        camera->setPosition({0, 0, -10});
        // Scaled by 255 this is about (115, 179, 102), the meadow colour the banner test looks
        // for; change both together.
        camera->addComponent<eg::Camera>()->backgroundColor = {0.45f, 0.7f, 0.4f, 1};  // a meadow to play on
    }

    // The cast to a reference throws std::bad_cast if another network is current, so a wrong setup
    // fails at once.
    eg::LocalAdNetwork& network() { return dynamic_cast<eg::LocalAdNetwork&>(eg::AdMediation::current()); }

    // Frames on the real clock until `done` holds (at most ten seconds).
    bool RunUntil(const std::function<bool()>& done) {
        // The condition is tested before the first frame, so no frame runs when it already holds.
        // It is called repeatedly and once more at the end, and must therefore have no side
        // effects.
        const double until = eg::Time::realtimeSinceStartup() + 10;
        while (!done() && eg::Time::realtimeSinceStartup() < until) engine->frame();
        return done();
    }

    // Saves the window as a PNG and reads it back. The caller owns the surface and frees it; a
    // null result means that saving, loading or converting failed.
    SDL_Surface* Shot(const char* name) {
        const fs::path file = fs::path(EGGFRONT_TEST_BINARY_DIR) / name;
        if (!engine->backend().writeScreenshot(*engine, file)) return nullptr;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return nullptr;
        // RGBA32 names the byte order in memory, whatever the machine's endianness, and PixelAt
        // depends on it. The conversion makes a new surface, so the loaded one is freed
        // separately.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }
};

TEST_F(AdsWindow, TheRewardedVideoAndTheBannerAreDrawnAboveTheGame) {
    network().init("1c9a3e5f7");
    ASSERT_TRUE(RunUntil([&] { return network().isRewardedVideoAvailable(); }));
    network().showRewardedVideo();
    const double shown = eg::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return eg::Time::realtimeSinceStartup() > shown + 1.2; }));

    SDL_Surface* ad = Shot("ads_rewarded.png");
    ASSERT_NE(ad, nullptr) << SDL_GetError();
    // The sample points below are fixed for a 540 by 960 window, so a different scale would make
    // them meaningless.
    ASSERT_EQ(ad->w, 540);
    const Rgb backdrop{13, 15, 23}, video{41, 87, 168};
    EXPECT_TRUE(Near(PixelAt(ad, 3, 480), backdrop)) << "the ad covers the whole screen";
    EXPECT_TRUE(Near(PixelAt(ad, 60, 250), video)) << "the video panel";
    EXPECT_GT(Drawn(ad, 20, 10, 400, 75, backdrop), 0.03) << "the countdown is written";
    EXPECT_GT(Drawn(ad, 460, 10, 530, 80, backdrop), 0.3) << "the close button";
    EXPECT_GT(Drawn(ad, 40, 300, 500, 420, video), 0.03) << "the headline";
    SDL_FreeSurface(ad);

    network().loadBanner(eg::BannerSize::Standard, eg::BannerPosition::Bottom);
    // The call log is checked for being empty first, because back() on an empty container is
    // undefined.
    ASSERT_TRUE(RunUntil(
        [&] { return !network().calls().empty() && network().calls().back() == "loadBanner bottom"; }));
    engine->scene().destroy(engine->scene().findObject("LocalAdRewarded"));  // as if closed
    const double loaded = eg::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return eg::Time::realtimeSinceStartup() > loaded + 1; }));
    network().displayBanner();
    ASSERT_TRUE(RunUntil([&] { return network().bannerShown(); }));
    // One more whole frame after the flag turns true, so that the screenshot holds the banner.
    engine->frame();

    SDL_Surface* banner = Shot("ads_banner.png");
    ASSERT_NE(banner, nullptr) << SDL_GetError();
    const Rgb meadow{115, 179, 102}, strip{26, 36, 61};
    EXPECT_TRUE(Near(PixelAt(banner, 270, 300), meadow)) << "the game shows above the banner";
    EXPECT_TRUE(Near(PixelAt(banner, 500, 950), strip)) << "the strip along the bottom";
    // With row 870 still meadow, the strip can take at most the 89 rows from 871 to 959.
    EXPECT_TRUE(Near(PixelAt(banner, 500, 870), meadow)) << "and only there";
    EXPECT_GT(Drawn(banner, 100, 900, 520, 958, strip), 0.03) << "the banner's text";
    SDL_FreeSurface(banner);
}

TEST_F(AdsWindow, TheClaimAppearsWhenTheVideoEndsAndTheInterstitialHasItsClose) {
    // The settings are written before init, and the folder before the file, since an ofstream does
    // not create directories. The stream is a temporary, so the file is closed by the end of its
    // statement.
    fs::create_directories(driver->dataDir() / "services");
    std::ofstream(driver->dataDir() / "services" / "ads.json")
        << R"({"local": {"rewarded": {"seconds": 1}}})";
    network().init("1c9a3e5f7");
    ASSERT_TRUE(RunUntil([&] { return network().isRewardedVideoAvailable(); }));
    network().showRewardedVideo();
    // The ad and its button are looked up afresh after each frame. Either may not exist yet, and
    // the button may exist while still inactive, so the three checks must keep this order.
    ASSERT_TRUE(RunUntil([&] {
        const eg::Object* claim = engine->scene().findObject("LocalAdRewarded");
        return claim && claim->find("claim") && claim->find("claim")->activeSelf();
    }));
    engine->frame();
    SDL_Surface* ended = Shot("ads_rewarded_claim.png");
    ASSERT_NE(ended, nullptr) << SDL_GetError();
    const Rgb green{51, 184, 89};
    EXPECT_TRUE(Near(PixelAt(ended, 100, 830), green)) << "the claim button";
    EXPECT_GT(Drawn(ended, 100, 790, 440, 870, green), 0.03) << "with its caption";
    SDL_FreeSurface(ended);

    // The rewarded ad is removed first so that it cannot be what the checks below see in place of
    // the interstitial.
    engine->scene().destroy(engine->scene().findObject("LocalAdRewarded"));
    network().loadInterstitial();
    const double asked = eg::Time::realtimeSinceStartup();
    ASSERT_TRUE(RunUntil([&] { return eg::Time::realtimeSinceStartup() > asked + 1; }));
    network().showInterstitial();
    ASSERT_TRUE(RunUntil([&] { return network().fullScreenShowing(); }));
    engine->frame();
    SDL_Surface* inter = Shot("ads_interstitial.png");
    ASSERT_NE(inter, nullptr) << SDL_GetError();
    const Rgb backdrop{13, 15, 23};
    EXPECT_TRUE(Near(PixelAt(inter, 3, 480), backdrop));
    EXPECT_GT(Drawn(inter, 460, 10, 530, 80, backdrop), 0.3) << "the close button";
    SDL_FreeSurface(inter);
}

}  // namespace
