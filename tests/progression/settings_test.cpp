// The settings switches on the real scene: each flip is applied and saved at once and survives a
// restart; the privacy link comes from the settings; deleting the data starts the next run afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/audio/Sound.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/standins/ServiceFiles.h"
#include "progression/settings/SettingSystem.h"
#include "support/GameStart.h"
#include "support/StartupState.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

// Each test starts the whole game on a temporary data folder, works the settings system and looks
// at the live record, the sound volumes and the app's logs. Calling Launch again on the same
// folder acts as a restart, so what the second run shows can only have come from the files. The
// start-up state is reset before and after each test, because it would otherwise carry over from
// one to the next.
class Settings : public ::testing::Test {
  protected:
    // Declared before the driver and therefore destroyed after it, so the folder outlives the
    // engine working in it.
    eg::test::TempDir data;
    std::unique_ptr<eg::test::TestDriver> driver;
    // Borrowed from the driver and valid only as long as it lives, which is why it is nulled
    // before each driver reset.
    eg::Engine* engine = nullptr;

    void SetUp() override { eg::test::ResetStartupState(); }
    void TearDown() override {
        engine = nullptr;
        driver.reset();
        eg::test::ResetStartupState();
    }
    /// A launch of the app: a new engine on the same data folder, through the whole start-up.
    void Launch() {
        engine = nullptr;
        // Destroys the old engine before the new one is built; assigning over it would keep both
        // alive while the new one is constructed.
        driver.reset();
        eg::test::DriverOptions options;
        options.dataDir = data.path;
        driver = std::make_unique<eg::test::TestDriver>(options);
        engine = &driver->engine();
        ASSERT_TRUE(eg::test::StartGame(*driver, {.leaveTutorial = false, .settle = false}));
        ASSERT_NE(SettingSystem::Instance(), nullptr);
    }
    // Fetched anew at each call, since a launch replaces the instance and a kept reference would
    // dangle.
    SettingSystem& settings() const { return *SettingSystem::Instance(); }
    fs::path saveFile() const { return data.path / "Resources/data/user/userdata.json"; }
};

// The values expected after one flip from the starting state, where all three are on: the flipped
// one is false and the other two stay true.
struct SwitchCase {
    const char* name;
    void (SettingSystem::*flip)();
    bool sound, music, haptic;
};

TEST_F(Settings, EachSwitchIsAppliedSavedAndKeptAcrossARestart) {
    const SwitchCase cases[] = {
        {"sound", &SettingSystem::OnSound, false, true, true},
        {"music", &SettingSystem::OnMusic, true, false, true},
        {"haptic", &SettingSystem::OnHaptic, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's save; otherwise its flipped switch would still be off in
        // this one.
        fs::remove_all(data.path);
        Launch();
        (settings().*c.flip)();
        // The same checks run twice: first on the running game, then on the one launched at the
        // end of the first pass.
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "after the flip" : "after a restart");
            EXPECT_EQ(settings().sound, c.sound);
            EXPECT_EQ(settings().music, c.music);
            EXPECT_EQ(settings().haptic, c.haptic);
            EXPECT_EQ(GameData::userForeverData->sound, c.sound);
            EXPECT_EQ(GameData::userForeverData->music, c.music);
            EXPECT_EQ(GameData::userForeverData->haptic, c.haptic);
            // Only the switch's own channel goes silent; haptics change no volume.
            EXPECT_FLOAT_EQ(Sound::Instance()->EffectVolume(), c.sound ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(Sound::Instance()->BgVolume(), c.music ? 1.0f : 0.0f);
            // The app's list of haptics keeps growing, so only its change across one call tells
            // whether that call got through.
            const size_t before = engine->app().haptics().size();
            Utility::Haptic(eg::HapticPreset::LightImpact);
            EXPECT_EQ(engine->app().haptics().size(), before + (c.haptic ? 1 : 0));
            // Killed without a pause: only the flip's own save can carry it to the next run.
            if (run == 0) Launch();
        }
    }
}

TEST_F(Settings, FlippingTwiceRestoresTheSwitch) {
    Launch();
    settings().OnMusic();
    settings().OnMusic();
    EXPECT_TRUE(settings().music);
    EXPECT_FLOAT_EQ(Sound::Instance()->BgVolume(), 1.0f);
    // The second flip must be saved too; had only the first been, the music would come back off.
    Launch();
    EXPECT_TRUE(settings().music);
}

TEST_F(Settings, TheSoundAndMusicFlipsLogTheirNewValue) {
    Launch();
    // Opened after the launch so that lines logged during start-up are not collected.
    eg::LogCapture log;
    settings().OnSound();
    settings().OnMusic();
    settings().OnMusic();
    std::vector<std::string> values;
    for (const auto& line : log.lines())
        if (line.text == "0" || line.text == "1") values.push_back(line.text);
    // Sound going off logs 0, then music going off logs 0 and coming back on logs 1.
    EXPECT_EQ(values, (std::vector<std::string>{"0", "0", "1"}));
}

TEST_F(Settings, ThePrivacyButtonOpensTheAddressFromTheSettings) {
    Launch();
    const std::string address = eg::services::readSettings("links").value("privacyPolicy", "");
    // An absent entry reads as an empty string, and the comparison below would prove little with
    // one.
    ASSERT_FALSE(address.empty());
    settings().OnPolicy();
    ASSERT_EQ(engine->app().openedURLs().size(), 1u);
    EXPECT_EQ(engine->app().openedURLs().back(), address);
}

TEST_F(Settings, DeletingTheDataQuitsAndTheNextLaunchStartsFresh) {
    Launch();
    // The switch and the coins are moved away from their starting values, so a save that survived
    // the deletion would show in the next launch.
    settings().OnSound();
    GameData::userForeverData->currentCoin = 777;
    // Pausing saves, so there is a file holding the changed values to delete.
    engine->scene().sendAppPause(true);
    ASSERT_TRUE(fs::exists(saveFile()));
    settings().DeleteData();
    EXPECT_FALSE(fs::exists(saveFile()));
    EXPECT_TRUE(engine->quitRequested());
    engine->scene().sendAppPause(true);
    EXPECT_FALSE(fs::exists(saveFile())) << "the pause that comes with quitting writes nothing";
    Launch();
    EXPECT_TRUE(settings().sound);
    EXPECT_FLOAT_EQ(Sound::Instance()->EffectVolume(), 1.0f);
    EXPECT_NE(GameData::userForeverData->currentCoin, 777);
}

}  // namespace
