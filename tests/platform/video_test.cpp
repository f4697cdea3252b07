// The video player headless: the end event after the clip's length in real time, once; stopping,
// disabling and a missing clip; the texture the frames go into.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestDriver.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/video/VideoPlayer.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

using eg::test::TempDir;

class VideoTest : public ::testing::Test {
  protected:
    // Declared before the driver, which takes its path, and so destroyed after it.
    TempDir dir;
    eg::test::TestDriver driver{eg::test::DriverOptions::WithResources(dir.path)};
    eg::Engine& engine = driver.engine();
    // Shared by all the players a test makes through player(), so it counts their ends together.
    int ends = 0;

    // A 2-second clip: 8 frames at 4 per second. Headless never opens its (absent) frame files.
    eg::VideoPlayer* player() {
        auto clip = std::make_shared<eg::VideoClip>();
        clip->name = "intro";
        clip->folder = dir.path / "intro";
        clip->frameCount = 8;
        clip->fps = 4;
        clip->width = 64;
        clip->height = 36;
        auto* p = engine.scene().createObject("video")->addComponent<eg::VideoPlayer>();
        p->clip = clip;
        p->onEnd.add([this] { ++ends; });
        engine.frame();  // started, so it updates from now on
        return p;
    }
    // Runs frames until the given real time has passed since from, so it can overshoot by part of
    // a frame. It must measure real time: at time scale 0 the scaled clock stands still and a loop
    // on it would not finish.
    void runRealUntil(double from, double seconds) {
        while (eg::Time::realtimeSinceStartup() - from < seconds) engine.frame();
    }
};

struct SpeedCase {
    const char* name;
    float timeScale;
};

// VideoTest already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class VideoEnd : public VideoTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(VideoEnd, EndsOnceAfterTheClipsLengthInRealTime) {
    auto* p = player();
    eg::Time::setTimeScale(GetParam().timeScale);
    const double t0 = eg::Time::realtimeSinceStartup();
    eg::LogCapture log;
    p->play();
    runRealUntil(t0, 1.9);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(p->frame(), 7);  // 1.9 s at 4 frames per second
    // The clip lasts 8 / 4 = 2 seconds, so the checks at 1.9 and 2.05 bracket its end closely.
    runRealUntil(t0, 2.05);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(ends, 1);
    // Long enough for a second run of the clip, which would end at about 4 seconds if it looped.
    runRealUntil(t0, 5);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(log.contains("frame"));  // headless decodes nothing, so no frame is missed
}

// The expectations are the same for all three. A player on scaled time would end after 1 second at
// scale 2 and not at all at scale 0.
INSTANTIATE_TEST_SUITE_P(Video, VideoEnd,
                         ::testing::Values(SpeedCase{"normalSpeed", 1}, SpeedCase{"spedUp", 2},
                                           SpeedCase{"paused", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first two stretches add up to 3 seconds, more than the clip's length, yet no end is due
// because the second play starts again from zero. The end comes 1.5 + 0.6 = 2.1 seconds after that
// restart.
TEST_F(VideoTest, PlayingAgainRestartsAndEndsAgain) {
    auto* p = player();
    p->play();
    engine.runSeconds(1.5);
    p->play();
    engine.runSeconds(1.5);
    EXPECT_EQ(ends, 0);
    engine.runSeconds(0.6);
    EXPECT_EQ(ends, 1);
    p->play();
    engine.runSeconds(2.1);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, StoppingOrDisablingRaisesNoEnd) {
    auto* stopped = player();
    auto* hidden = player();
    stopped->play();
    hidden->play();
    engine.runSeconds(1);
    // Both are halfway through their clips, so the next 2 seconds pass the moment at which they
    // would have ended.
    stopped->stop();
    hidden->object().setActive(false);
    engine.runSeconds(2);
    // Enabling the object again must not resume playback, or the end would arrive within these 2
    // seconds.
    hidden->object().setActive(true);
    engine.runSeconds(2);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
}

TEST_F(VideoTest, FramesGoIntoTheClipSizedTextureOrTheOneGiven) {
    auto* own = player();
    EXPECT_EQ(own->texture(), nullptr);
    own->play();
    // There is no texture before play, and play creates it at once, without waiting for a frame.
    ASSERT_NE(own->texture(), nullptr);
    EXPECT_EQ(own->texture()->width, 64);
    EXPECT_EQ(own->texture()->height, 36);
    EXPECT_EQ(own->texture()->rgba.size(), 64u * 36u * 4u);
    const auto first = own->texture();
    engine.runSeconds(1);
    EXPECT_EQ(own->texture(), first);  // the same object while frames advance

    auto* given = player();
    auto shown = std::make_shared<eg::Texture>();
    // Set before play, which then sizes this texture to the clip instead of making its own.
    given->setTargetTexture(shown);
    given->play();
    EXPECT_EQ(given->texture(), shown);
    EXPECT_EQ(shown->width, 64);
}

TEST_F(VideoTest, MissingClipIsLoggedAndRaisesNothing) {
    auto* p = player();
    eg::LogCapture log;
    p->clip = nullptr;
    p->play();
    EXPECT_TRUE(log.contains("no clip to play"));
    // A default clip has no frames, so play refuses it separately from a null clip. The second
    // that follows would expose an end event raised late by either attempt.
    p->clip = std::make_shared<eg::VideoClip>();
    p->clip->name = "empty";
    p->play();
    EXPECT_TRUE(log.contains("\"empty\" has no frames"));
    engine.runSeconds(1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(ends, 0);
}

}  // namespace
