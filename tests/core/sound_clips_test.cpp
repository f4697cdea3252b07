// The game's own clips, measured as a listener would judge them: the battle music is a long tune
// with a bass, a melody and a beat that loops without a click, and each effect has the length,
// pitch and attack of what it stands for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"
#include "support/SoundAnalysis.h"

namespace {

using eg::test::WavSound;

WavSound clip(const std::string& name) {
    return eg::test::readWav(eg::Resources::defaultRoot() / "Local/sfx" / (name + ".wav"));
}

std::size_t at(const WavSound& sound, double seconds) {
    return static_cast<std::size_t>(seconds * sound.rate);
}

TEST(SoundClips, TheRepeatMeasureFindsAShortLoopInsideALongClip) {
    // 32 s at 8 kHz: four seconds of tones and noise played eight times over.
    const int rate = 8000;
    std::vector<double> turn(4 * rate);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < turn.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double t = static_cast<double>(i) / rate;
        turn[i] = 0.3 * std::sin(2 * M_PI * (200 + 50 * std::floor(t * 2)) * t) +
                  0.2 * (state / 4294967296.0 - 0.5);
    }
    std::vector<double> looped;
    for (int k = 0; k < 8; ++k) looped.insert(looped.end(), turn.begin(), turn.end());
    const eg::test::Repeat repeat = eg::test::bestRepeat(looped, rate, 0.1, 30.0);
    EXPECT_GT(repeat.similarity, 0.99);
    EXPECT_NEAR(repeat.shift, 4.0, 0.001);

    std::vector<double> noise(32 * rate);
    for (double& v : noise) {
        state = state * 1664525u + 1013904223u;
        v = state / 4294967296.0 - 0.5;
    }
    EXPECT_LT(eg::test::bestRepeat(noise, rate, 0.1, 30.0).similarity, 0.1);
}

TEST(SoundClips, BattleMusicPlaysAtLeast30SecondsBeforeItRepeats) {
    const WavSound music = clip("bg_birds");
    ASSERT_EQ(music.channels, 1);
    EXPECT_GE(music.seconds(), 30.0);
    // No shift shorter than 30 s brings the loop back onto itself: no bar or section is a copy
    // of the ones a shift away.
    const eg::test::Repeat repeat = eg::test::bestRepeat(music.samples, music.rate, 0.1, 30.0);
    EXPECT_LT(repeat.similarity, 0.6) << "the music repeats after " << repeat.shift << " s";
}

TEST(SoundClips, BattleMusicLoopsWithoutAClick) {
    const WavSound music = clip("bg_birds");
    ASSERT_GT(music.samples.size(), 1000u);
    EXPECT_LE(eg::test::seamStep(music.samples), eg::test::stepQuantile(music.samples, 0.99));
}

TEST(SoundClips, BattleMusicHasABassLineUnderAMovingMelodyAndABeat) {
    const WavSound music = clip("bg_birds");
    ASSERT_GE(music.seconds(), 30.0);
    // Window by window of two bars, the bass and the melody both sound.
    for (double start = 0; start + 4.8 <= music.seconds(); start += 4.8) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        const std::size_t from = at(music, start), to = at(music, start + 4.8);
        EXPECT_GT(eg::test::bandShare(music.samples, music.rate, 40, 200, from, to), 0.15);
        EXPECT_GT(eg::test::bandShare(music.samples, music.rate, 300, 2000, from, to), 0.25);
    }
    // The melody moves: beat by beat, its strongest pitch takes many different semitones.
    std::set<long> semitones;
    for (double start = 0; start + 0.6 <= music.seconds(); start += 0.6) {
        const double hz = eg::test::strongestFrequency(music.samples, music.rate, at(music, start),
                                                       at(music, start + 0.6), 300, 2000);
        semitones.insert(std::lround(12 * std::log2(hz / 440.0)));
    }
    EXPECT_GE(semitones.size(), 8u);
    // The beat: onsets come back regularly, a beat or half a beat apart.
    const eg::test::Repeat beat = eg::test::beatStrength(music.samples, music.rate, 0.25, 1.2);
    EXPECT_GT(beat.similarity, 0.2);
}

TEST(SoundClips, TheWarDrumIsADrumLedCallWithAHornAboveIt) {
    const WavSound drum = clip("wardrum");
    ASSERT_EQ(drum.channels, 1);
    EXPECT_GT(drum.seconds(), 3.0);
    EXPECT_LT(drum.seconds(), 10.0);
    const std::size_t end = drum.samples.size();
    EXPECT_GT(eg::test::bandShare(drum.samples, drum.rate, 40, 200, 0, end), 0.5);
    EXPECT_GT(eg::test::bandShare(drum.samples, drum.rate, 300, 2000, 0, end), 0.03);
    // It opens the battle: the first drum hit comes at once.
    double opening = 0, peak = 0;
    for (std::size_t i = 0; i < end; ++i) {
        peak = std::max(peak, std::abs(drum.samples[i]));
        if (i < at(drum, 0.05)) opening = peak;
    }
    EXPECT_GT(opening, 0.3 * peak);
}

TEST(SoundClips, TheCoinRingsTwoRisingTones) {
    const WavSound coin = clip("drop_coin");
    ASSERT_EQ(coin.channels, 1);
    const double first = eg::test::strongestFrequency(coin.samples, coin.rate, 0, at(coin, 0.06));
    const double second = eg::test::strongestFrequency(coin.samples, coin.rate, at(coin, 0.1), at(coin, 0.3));
    EXPECT_GT(first, 1500.0);
    EXPECT_GT(second, first * 1.2);
}

struct EffectCase {
    const char* name;
    double minSeconds, maxSeconds;    // until it has fallen 40 dB for good
    double maxToPeak;                 // seconds from its start to its peak
    double minCentroid, maxCentroid;  // Hz
    double minLow, maxLow;            // the share of its energy under 200 Hz
};

TEST(SoundClips, EffectsSoundLikeWhatTheyAre) {
    const std::vector<EffectCase> cases = {
        // A click: over at once, in the middle of the range.
        {"btn_up", 0.02, 0.15, 0.02, 500, 3000, 0.0, 0.05},
        // Bright metal: short, high, no boom.
        {"drop_coin", 0.2, 1.0, 0.1, 2000, 8000, 0.0, 0.02},
        {"drop_gem", 0.3, 1.6, 0.2, 1500, 8000, 0.0, 0.02},
        {"drop_key", 0.1, 0.6, 0.2, 2000, 9000, 0.0, 0.02},
        // A whoosh that ends on a thunk.
        {"arrow", 0.2, 0.6, 0.15, 800, 4000, 0.1, 0.5},
        // Guns crack at once; the cannon is a long low boom.
        {"cannon", 0.8, 3.5, 0.2, 20, 250, 0.8, 1.0},
        {"gun", 0.1, 0.6, 0.01, 1000, 6000, 0.0, 0.7},
        {"musket", 0.4, 1.6, 0.08, 500, 4000, 0.3, 0.9},
        // Blades: a swish and a ring of steel.
        {"knife_strike", 0.2, 0.9, 0.15, 2500, 9000, 0.0, 0.02},
        {"strike", 0.2, 0.8, 0.15, 800, 4000, 0.1, 0.6},
        {"stick", 0.05, 0.3, 0.02, 250, 2000, 0.0, 0.1},
        {"throw", 0.15, 0.5, 0.3, 500, 4000, 0.0, 0.1},
        {"smash", 0.3, 1.5, 0.03, 20, 400, 0.6, 1.0},
        // A humming blade, and a falling zap.
        {"lightsaber", 0.3, 0.8, 0.4, 150, 1500, 0.05, 0.5},
        {"laser", 0.1, 0.6, 0.02, 800, 4000, 0.0, 0.05},
        // Throats: a growl and a gurgle that ends in a splash.
        {"zombie_snarl", 0.4, 1.0, 0.3, 150, 1200, 0.05, 0.5},
        {"zombie_vomit", 0.4, 1.0, 0.45, 80, 1500, 0.3, 1.0},
        // A roar that swells before it fades.
        {"fireball", 0.6, 1.6, 0.45, 400, 3000, 0.05, 0.5},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WavSound sound = clip(c.name);
        ASSERT_EQ(sound.channels, 1);
        ASSERT_GT(sound.samples.size(), 100u);
        const double seconds = eg::test::audibleSeconds(sound);
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        EXPECT_LE(eg::test::secondsToPeak(sound), c.maxToPeak);
        const std::size_t end = sound.samples.size();
        const double centroid = eg::test::spectralCentroid(sound.samples, sound.rate, 0, end);
        EXPECT_GE(centroid, c.minCentroid);
        EXPECT_LE(centroid, c.maxCentroid);
        const double low = eg::test::bandShare(sound.samples, sound.rate, 0, 200, 0, end);
        EXPECT_GE(low, c.minLow);
        EXPECT_LE(low, c.maxLow);
    }
}

}  // namespace
