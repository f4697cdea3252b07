// Audio sources headless: the play record, looping and one-shot clips, volume and mute, clip
// lengths on real time, play on wake from a template, and clips that are missing.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestDriver.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

using eg::test::TempDir;

// Writes the low byte first, as RIFF fields are stored, whatever the host's byte order: 8000
// (0x1F40) goes out as 40 1F 00 00.
void put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

// A silent 16-bit mono WAV of the given length.
void writeWav(const fs::path& file, double seconds) {
    fs::create_directories(file.parent_path());
    // The sample count is cut to a whole number before it is doubled, so the data never ends in
    // half a 16-bit sample: 0.5 s gives 4000 samples and 8000 bytes.
    const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. Of the 44-byte header 36 remain, and the
    // samples come on top.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    // Size of the format block: the six fields that follow, 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    // Bytes per second, then bytes per sample frame, then bits per sample. All three must agree
    // with the two bytes per sample used for the data size.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioTest : public ::testing::Test {
  protected:
    // Order matters here: the driver is built from dir.path and the engine pointer from the
    // driver. Destruction runs backwards, so the clips go first, then the driver, and the folder
    // last.
    TempDir dir;
    eg::test::TestDriver driver{eg::test::DriverOptions::WithResources(dir.path / "res")};
    eg::Engine* const engine = &driver.engine();
    std::shared_ptr<eg::AudioClip> music, hit;

    void SetUp() override {
        // Both files have to be on disk before audio() asks for them below, as a name without a
        // file only yields a logged miss. The 4 s and 0.5 s lengths are what the timings in the
        // tests are built on.
        writeWav(dir.path / "res/Sound/bg_birds.wav", 4.0);
        writeWav(dir.path / "res/Sound/btn_up.wav", 0.5);
        music = engine->resources().audio("Sound/bg_birds");
        hit = engine->resources().audio("Sound/btn_up");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // clips without checking them.
        ASSERT_TRUE(music && hit);
        ASSERT_FLOAT_EQ(hit->length, 0.5f);
    }

    // Turns playOnWake off, so the play record holds only what a test starts itself. With no clip
    // given, the source can still play one-shots.
    eg::AudioSource* source(const std::shared_ptr<eg::AudioClip>& clip = nullptr, bool loop = false) {
        auto* s = engine->scene().createObject("sound")->addComponent<eg::AudioSource>();
        s->playOnWake = false;
        s->clip = clip;
        s->loop = loop;
        return s;
    }

    // Runs frames until `seconds` of real time have passed since `from`.
    void runRealUntil(double from, double seconds) {
        while (eg::Time::realtimeSinceStartup() - from < seconds) engine->frame();
    }
};

TEST_F(AudioTest, RecordsPlaysOneShotsAndLoops) {
    engine->runFrames(3);
    auto* bg = source(music, true);
    auto* fx = source();
    fx->setVolume(0.8f);
    // No frame runs between this reading and play(), which is why the recorded time can be
    // compared with t0 exactly.
    const double t0 = eg::Time::realtimeSinceStartup();
    bg->play();
    fx->playOneShot(hit, 0.5f);
    engine->runSeconds(0.1);
    fx->playOneShot(hit);

    const auto& rec = eg::playedAudio();
    // Fatal on a mismatch, because the lines below index three entries.
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].clip, "bg_birds");
    EXPECT_FALSE(rec[0].oneShot);
    EXPECT_TRUE(rec[0].loop);
    EXPECT_FLOAT_EQ(rec[0].volume, 1.0f);
    EXPECT_DOUBLE_EQ(rec[0].time, t0);
    EXPECT_EQ(rec[1].clip, "btn_up");
    EXPECT_TRUE(rec[1].oneShot);
    EXPECT_FALSE(rec[1].loop);
    EXPECT_FLOAT_EQ(rec[1].volume, 0.4f);  // the source's volume times the one-shot's scale
    // Without a scale argument the one-shot is recorded at the source's own volume.
    EXPECT_FLOAT_EQ(rec[2].volume, 0.8f);
    EXPECT_GT(rec[2].time, rec[1].time);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_FALSE(fx->isPlaying());  // one-shots are not the source's clip
    EXPECT_EQ(bg->clipName(), "bg_birds");
    EXPECT_EQ(fx->clipName(), "");

    eg::clearPlayedAudio();
    EXPECT_TRUE(eg::playedAudio().empty());
}

struct SilenceCase {
    const char* name;
    bool mute;
};

class Silenced : public AudioTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(Silenced, MusicGoesOnUnheardAndIsNotRestarted) {
    auto* bg = source(music, true);
    bg->play();
    if (GetParam().mute)
        bg->setMute(true);
    else
        bg->setVolume(0);
    // Ten seconds run the 4 s clip through twice and into a third round, so the source is still
    // playing only because it loops.
    engine->runSeconds(10);
    EXPECT_TRUE(bg->isPlaying());
    if (GetParam().mute)
        bg->setMute(false);
    else
        bg->setVolume(1);
    EXPECT_TRUE(bg->isPlaying());
    EXPECT_EQ(eg::playedAudio().size(), 1u);  // turned up again, it was never started anew

    // A one-shot started while silenced is recorded at the volume it is heard at.
    bg->setMute(true);
    bg->playOneShot(hit);
    // The last entry is the one-shot. In both cases the volume stands at 1 by now, so the zero
    // comes from the mute alone.
    EXPECT_FLOAT_EQ(eg::playedAudio().back().volume, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Audio, Silenced,
                         ::testing::Values(SilenceCase{"volumeZero", false}, SilenceCase{"muted", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    float timeScale;
};

class ClipLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

// Clip lengths must ignore the time scale. On scaled time the 0.5 s clip would be over by 0.45 s
// at double speed (0.9 s gone), and would still be playing at 0.51 s when paused.
TEST_P(ClipLength, ClipStopsPlayingAfterItsLengthInRealTime) {
    eg::Time::setTimeScale(GetParam().timeScale);
    auto* fx = source(hit);
    auto* bg = source(music, true);
    engine->frame();
    const double t0 = eg::Time::realtimeSinceStartup();
    fx->play();
    bg->play();
    // The wait ends on the first frame at or past the mark, so it can overshoot by a frame. The
    // marks 0.45 and 0.51 bracket the clip's end at 0.5 s.
    runRealUntil(t0, 0.45);
    EXPECT_TRUE(fx->isPlaying());
    runRealUntil(t0, 0.51);
    EXPECT_FALSE(fx->isPlaying());
    runRealUntil(t0, 9);
    EXPECT_TRUE(bg->isPlaying()) << "a loop outlasts its length";
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipLength,
                         ::testing::Values(LengthCase{"normalSpeed", 1}, LengthCase{"spedUp", 2},
                                           LengthCase{"paused", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, PlayRestartsAndStopEnds) {
    auto* fx = source(hit);
    fx->play();
    engine->runSeconds(0.3);
    fx->play();  // from the start again: a full length from now
    engine->runSeconds(0.3);
    // 0.6 s have passed since the first play(), more than the clip's 0.5 s, but only 0.3 s since
    // the second.
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(eg::playedAudio().size(), 2u);
    fx->stop();
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(AudioTest, DisablingStopsAndEnablingPlaysOnWakeAgain) {
    auto* bg = source(music, true);
    bg->playOnWake = true;
    // Setting playOnWake on a source that is already in the scene is not relied on to start it, so
    // the first play is made by hand.
    bg->play();
    bg->object().setActive(false);
    EXPECT_FALSE(bg->isPlaying());
    bg->object().setActive(true);
    EXPECT_TRUE(bg->isPlaying());
    // One entry from play() and one from enabling the object again. Unlike unmuting, this is a new
    // start.
    EXPECT_EQ(eg::playedAudio().size(), 2u);
}

TEST_F(AudioTest, TemplateSourcePlaysOnWake) {
    // The innermost pairs form one component object inside a one-element array. The node doesn't
    // mention playOnWake, so the test also pins that a template source plays by default.
    const nlohmann::json node = {
        {"name", "music"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "Sound/bg_birds"}, {"loop", true}, {"volume", 0.9}}}}};
    eg::Object* o = eg::instantiateNode(node, nullptr, "test");
    ASSERT_NE(o, nullptr);
    auto* s = o->getComponent<eg::AudioSource>();
    ASSERT_NE(s, nullptr);
    // No frame has run yet: the clip was started within instantiateNode itself.
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(eg::playedAudio().size(), 1u);
    EXPECT_TRUE(eg::playedAudio()[0].loop);
    EXPECT_FLOAT_EQ(eg::playedAudio()[0].volume, 0.9f);
}

TEST_F(AudioTest, MissingClipIsALoggedNoOp) {
    // The capture has to exist before the lookup on the next line, which is what logs the missing
    // name.
    eg::LogCapture log;
    auto* s = source(engine->resources().audio("Sound/no_such_clip"));
    EXPECT_TRUE(log.contains("no_such_clip"));
    s->play();
    s->playOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(eg::playedAudio().empty());
    // One message from play() on a source without a clip, one from the null one-shot.
    EXPECT_EQ(log.count("no clip to play"), 2);
}

}  // namespace
