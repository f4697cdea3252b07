// Sound: the music is not restarted while it plays and keeps running at volume 0, effects overlap
// at their volume, missing clips play nothing, and every clip the game names is in the sound folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/Sound.h"
#include "core/audio/SoundControl.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/framework/EnumType.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// The tests put a Sound component into a running engine scene, drive it through the static
// SoundControl calls or directly, and read the outcome back from the engine's record of started
// plays. An entry in that record keeps the clip, the volume at its start, and the loop and
// one-shot flags, so its index tells the order in which a test started sounds. The component's own
// state (BgmName(), the volumes, isPlaying()) is checked beside it, since a track that goes on
// adds no entry. Log lines, caught by a LogCapture that must exist before the call under test,
// show which requests were turned down.
class SoundTest : public eg::test::EngineTest {
  protected:
    // Borrowed from the scene object "Game", which holds the component; the pointer is dead once
    // that object is destroyed.
    Sound* sound = nullptr;

    // Clips are loaded before the component is added, and the record is cleared last, so
    // Played()[0] is the first sound the test itself starts.
    void SetUp() override {
        GameData::Reset();
        GameData::LoadSFX();
        sound = engine->scene().createObject("Game")->addComponent<Sound>();
        eg::clearPlayedAudio();
    }
    // The clip table is static and outlives the fixture, so it is emptied here rather than left
    // filled for the next test.
    void TearDown() override { GameData::sfxClip.clear(); }

    // Returns a snapshot by value: call it again after each action, as a stored result would not
    // grow.
    static std::vector<eg::AudioPlay> Played() { return eg::playedAudio(); }
};

TEST_F(SoundTest, WakingAddsALoopingMusicSourceAt09AndAnEffectsSourceAt1) {
    ASSERT_TRUE(sound->m_bgSound);
    ASSERT_TRUE(sound->m_effectSound);
    EXPECT_EQ(sound->object().getComponents<eg::AudioSource>().size(), 2u);
    EXPECT_TRUE(sound->m_bgSound->loop);
    EXPECT_FALSE(sound->m_effectSound->loop);
    EXPECT_FLOAT_EQ(sound->BgVolume(), 0.9f);
    EXPECT_FLOAT_EQ(sound->EffectVolume(), 1.0f);
    EXPECT_EQ(sound->BgmName(), "");
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundTest, MusicThatAlreadyPlaysIsNotRestarted) {
    eg::LogCapture log;
    SoundControl::PlayMapBgMusic("bg_birds");
    // Half a second passes so that the second request meets a track already under way; one entry
    // and one log line then show that it started nothing.
    engine->runSeconds(0.5);
    SoundControl::PlayMapBgMusic("bg_birds");
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "bg_birds");
    EXPECT_TRUE(Played()[0].loop);
    EXPECT_FALSE(Played()[0].oneShot);
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.9f) << "before the settings apply, music plays at 0.9";
    EXPECT_EQ(log.count("play bgm: bg_birds"), 1);
    EXPECT_EQ(sound->BgmName(), "bg_birds");
    EXPECT_TRUE(sound->m_bgSound->isPlaying());
}

TEST_F(SoundTest, MusicKeepsRunningAtVolumeZeroAndIsHeardWhenTurnedUp) {
    sound->SetBgVolume(0);
    SoundControl::PlayMapBgMusic("bg_birds");
    ASSERT_EQ(Played().size(), 1u);
    // Volume 0 still makes an entry: the track is started silently, not skipped, which is why it
    // can be turned up later without a new start.
    EXPECT_EQ(Played()[0].volume, 0);
    engine->runSeconds(1);
    EXPECT_TRUE(sound->m_bgSound->isPlaying());
    sound->SetBgVolume(1);
    EXPECT_FLOAT_EQ(sound->BgVolume(), 1.0f);
    EXPECT_TRUE(sound->m_bgSound->isPlaying());
    EXPECT_EQ(Played().size(), 1u) << "turning the volume up does not restart the track";
}

TEST_F(SoundTest, StoppedMusicStartsAgainInTheNextBattle) {
    SoundControl::PlayMapBgMusic("bg_birds");
    SoundControl::StopBgMusic();
    EXPECT_FALSE(sound->m_bgSound->isPlaying());
    // Stopping also empties the name, and the same track asked for again gives a second entry.
    EXPECT_EQ(sound->BgmName(), "");
    SoundControl::PlayMapBgMusic("bg_birds");
    EXPECT_TRUE(sound->m_bgSound->isPlaying());
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(SoundTest, AnEmptyMusicNameWarnsAndTheTrackGoesOn) {
    SoundControl::PlayMapBgMusic("bg_birds");
    eg::LogCapture log;
    SoundControl::PlayMapBgMusic("");
    EXPECT_EQ(log.count("bgm clip name is empty or null"), 1);
    EXPECT_EQ(sound->BgmName(), "bg_birds");
    EXPECT_TRUE(sound->m_bgSound->isPlaying());
}

TEST_F(SoundTest, EffectsOverlapOnceEachAtTheEffectsVolume) {
    SoundControl::PlayMapBgMusic("bg_birds");
    SoundControl::PlaySFX("wardrum");
    SoundControl::PlaySFX("wardrum");
    sound->SetEffectVolume(0);
    sound->PlaySFX("drop_coin");
    ASSERT_EQ(Played().size(), 4u);
    // Entry 0 is the music, so the three effects are entries 1 to 3; the two equal "wardrum"
    // requests are not merged.
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(Played()[i].oneShot);
        EXPECT_FALSE(Played()[i].loop);
    }
    EXPECT_EQ(Played()[1].clip, "wardrum");
    EXPECT_EQ(Played()[2].clip, "wardrum");
    // Read after the effects volume went to 0, yet still 1: an entry keeps the volume its sound
    // started with.
    EXPECT_FLOAT_EQ(Played()[2].volume, 1.0f);
    EXPECT_EQ(Played()[3].clip, "drop_coin");
    EXPECT_EQ(Played()[3].volume, 0) << "with the sound switch off an effect plays silently";
    EXPECT_TRUE(sound->m_bgSound->isPlaying()) << "effects never stop the music";
}

TEST_F(SoundTest, AMissingClipPlaysNothingAndIsLoggedOnce) {
    eg::LogCapture log;
    SoundControl::PlaySFX("no_such_clip");
    SoundControl::PlaySFX("no_such_clip");
    SoundControl::PlayMapBgMusic("no_such_track");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(log.count("\"no_such_clip\""), 1);
    EXPECT_EQ(log.count("\"no_such_track\""), 1);
    // A track that cannot be found must not be announced or remembered as the current one.
    EXPECT_EQ(log.count("play bgm"), 0);
    EXPECT_EQ(sound->BgmName(), "");
}

TEST_F(SoundTest, TheNullAttackSoundPlaysNothing) {
    eg::LogCapture log;
    SoundControl::PlaySFX(Utility::GetSFxName(EnumType::SFXName::Null));
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(log.count("nothing is played"), 1);
}

TEST_F(SoundTest, AnEmptyEffectNameDoesNothing) {
    eg::LogCapture log;
    SoundControl::PlaySFX("");
    sound->PlaySFX("");
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundTest, EveryClipTheGamePlaysIsInTheSoundFolder) {
    std::vector<std::string> names = {"bg_birds", "wardrum", "btn_up", "drop_coin", "drop_gem", "drop_key"};
    // Null serves as the end mark: the values from 0 up to it are cast back to the enum, so sounds
    // must stay numbered without gaps and before Null to be covered.
    for (int kind = 0; kind < static_cast<int>(EnumType::SFXName::Null); ++kind)
        names.push_back(Utility::GetSFxName(static_cast<EnumType::SFXName>(kind)));
    for (const std::string& name : names) {
        // Looked up with find, which adds no entry for a missing name; the two ASSERTs must pass
        // before the clip's length is read.
        auto it = GameData::sfxClip.find(name);
        ASSERT_NE(it, GameData::sfxClip.end()) << name << " is missing from Local/sfx";
        ASSERT_TRUE(it->second) << name;
        EXPECT_GT(it->second->length, 0) << name << " is silent";
    }
    const float musicLength = GameData::sfxClip.at("bg_birds")->length;
    EXPECT_GT(musicLength, 4.0f) << "the battle music is a loop of a few bars";
}

TEST_F(SoundTest, WithoutTheSoundComponentNothingPlays) {
    engine->scene().destroy(&sound->object());
    // A frame runs after the destroy and before Instance() is expected to be null; sound must not
    // be used from here on.
    engine->frame();
    ASSERT_EQ(Sound::Instance(), nullptr);
    SoundControl::PlaySFX("wardrum");
    SoundControl::PlayMapBgMusic("bg_birds");
    SoundControl::StopBgMusic();
    EXPECT_TRUE(Played().empty());
}

}  // namespace
