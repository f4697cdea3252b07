// The shipped start-up against the local cloud stand-ins, headless: the guest login, the version gate
// with its update panel, the loading screen, and a language change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/GameStart.h"
#include "support/StartupState.h"
#include "support/TestDriver.h"
#include "ui/screens/UILoad.h"

namespace {

namespace fs = std::filesystem;

// These are scene paths from the root object down. Tests append child paths such as "/panel/btn"
// to kPanel, so it must keep having no trailing slash.
constexpr const char* kScreen = "LoadCanvas/UILoad";
constexpr const char* kPanel = "LoadCanvas/UILoad/updata";
constexpr const char* kLoadingLabel = "LoadCanvas/UILoad/loading/text";

// The constructor launches the game but runs no frames, so a test body can still write service
// files that the first frames will find. Each test then advances the game itself with
// driver.seconds() or driver.frames().
class StartupServices : public ::testing::Test {
  protected:
    eg::test::TestDriver driver;
    // Declared after driver and built before the constructor body, so the capture already exists
    // when LaunchGame runs.
    eg::LogCapture log;

    /// The game launched; each test runs the frames.
    StartupServices() { EXPECT_TRUE(eg::test::LaunchGame(driver)); }
    // A destructor's body runs before its members are destroyed, so the reset happens while driver
    // is still alive.
    ~StartupServices() override { eg::test::ResetStartupState(); }
    // Replaces the whole file on each call. The temporary stream closes at the end of its
    // statement, so the text is on disk before the next frame runs.
    void remoteConfig(const std::string& text) {
        fs::create_directories(driver.dataDir() / "services");
        std::ofstream(driver.dataDir() / "services/remote_config.json") << text;
    }
    // False both when no Game exists and when one exists but has not finished starting; the null
    // check must come first.
    bool started() const { return Game::Instance() && Game::Instance()->isGameStart; }
    // A missing key gives back the key itself, and find() leaves the table unchanged where
    // operator[] would insert an empty entry.
    std::string tableText(const std::string& key) const {
        auto it = GameData::uiLocalization.find(key);
        return it == GameData::uiLocalization.end() ? key : it->second;
    }
};

TEST_F(StartupServices, TheShippedSceneLogsInAndChecksTheVersionBeforeTheManagers) {
    driver.seconds(2);
    ASSERT_TRUE(started());
    EXPECT_TRUE(MiscData::network);
    ASSERT_TRUE(GameData::userForeverData->userID.has_value());
    const int login = log.indexOf("guest login succeeded"), gate = log.indexOf("成功连接版本控制器"),
              managers = log.indexOf("加载数据");
    // With login at least 0 and each later index strictly greater, none of the three can be
    // negative, so the two comparisons below also prove that the other lines were logged.
    ASSERT_GE(login, 0);
    EXPECT_LT(login, gate);
    EXPECT_LT(gate, managers);
    EXPECT_FALSE(driver.active(kScreen)) << "the loading screen has faded out";
}

TEST_F(StartupServices, ARemoteMinimumAboveTheAppStopsAtTheUpdatePanel) {
    remoteConfig(R"({"VersionControl": "99.0"})");
    driver.seconds(2);
    EXPECT_TRUE(MiscData::isUpdateNeeded);
    // Both roots are checked because isGameStart alone could not tell a start-up stopped at the
    // gate from one that built its managers and stalled later.
    EXPECT_EQ(driver.find("[Manager]"), nullptr);
    EXPECT_EQ(driver.find("[System]"), nullptr);
    EXPECT_FALSE(started());
    ASSERT_TRUE(driver.active(kPanel));
    EXPECT_EQ(driver.text(std::string(kPanel) + "/panel/edition/current"),
              std::string("v").append(eg::App::version()));
    EXPECT_EQ(driver.text(std::string(kPanel) + "/panel/edition/minimum"), "v99.0");
    EXPECT_TRUE(driver.active(kLoadingLabel)) << "the dots go on under the panel";

    ASSERT_TRUE(driver.press(std::string(kPanel) + "/panel/btn"));
    // Exactly one URL must have been opened, and the assertion also guards the [0] access below.
    ASSERT_EQ(driver.engine().app().openedURLs().size(), 1u);
    EXPECT_EQ(driver.engine().app().openedURLs()[0], "https://www.eggfront.example/store");
    EXPECT_TRUE(driver.active(kPanel)) << "the panel stays up";
}

TEST_F(StartupServices, TheUpdatePanelShowsTheRemoteTextLiterally) {
    remoteConfig(R"({"VersionControl": "99.<sprite=0>"})");
    driver.seconds(2);
    ASSERT_TRUE(driver.active(kPanel)) << "the first part decides before the second is read";
    const std::string label = std::string(kPanel) + "/panel/edition/minimum";
    EXPECT_EQ(driver.text(label), "v99.<sprite=0>");
    // The flag is checked besides the string, so the test does not rely on text() alone to tell
    // literal text from a tag.
    EXPECT_FALSE(driver.find(label)->getComponent<eg::Text>()->parseTags);
}

TEST_F(StartupServices, TheLoadingTextCyclesItsDots) {
    driver.frames(20);  // the screen opens once the texts are loaded
    // Looked up only after the frames above, since before the table is filled tableText would
    // return the bare key.
    const std::string loading = tableText("UI/LOADING");
    bool sawOne = false, sawThree = false;
    // Samples every frame, because the frame on which a given dot count appears is not fixed here.
    // The flags stay set once seen, and the loop ends early when both are, or after 60 frames.
    for (int i = 0; i < 60 && !(sawOne && sawThree); ++i) {
        driver.frames(1);
        const std::string shown = driver.text(kLoadingLabel);
        sawOne |= shown == loading + ".";
        sawThree |= shown == loading + "...";
    }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawThree);
}

TEST_F(StartupServices, CloseRunsItsStepsWhileTheScreenIsOpaqueThenFadesAndHides) {
    // Two seconds let the start-up's own closing of the screen finish, so the Open below begins
    // from a hidden screen.
    driver.seconds(2);
    UILoad* load = UILoad::Instance();
    ASSERT_NE(load, nullptr);
    load->Open();
    auto* group = load->object().getComponent<eg::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Starting values that the checks reject: if Close never ran the callback, alpha would still
    // be -1 and the flag false.
    float alphaDuringSteps = -1;
    bool activeDuringSteps = false;
    load->Close([&] {
        alphaDuringSteps = group->alpha;
        activeDuringSteps = driver.active(kScreen);
    });
    // No frame runs between Close and these checks, so they hold only if the steps run inside the
    // Close call itself, before the fade lowers alpha.
    EXPECT_FLOAT_EQ(alphaDuringSteps, 1);
    EXPECT_TRUE(activeDuringSteps);
    // A point inside the fade: the screen is still active but already partly transparent. The 0.35
    // s below brings the total to 0.6 s, by which time it must be hidden.
    driver.seconds(0.25);
    EXPECT_TRUE(driver.active(kScreen));
    EXPECT_LT(group->alpha, 1);
    driver.seconds(0.35);
    EXPECT_FALSE(driver.active(kScreen));

    load->Open();
    load->Close(nullptr);
    driver.seconds(0.6);
    EXPECT_FALSE(driver.active(kScreen)) << "no steps, still hidden";
}

TEST_F(StartupServices, ALanguageChangeLogsInAgainWithoutStartingTheServicesTwice) {
    driver.seconds(2);
    ASSERT_TRUE(started());
    // Copied by value, so it can be compared with the record that exists after the reload.
    const auto playerId = GameData::userForeverData->userID;
    Game::Instance()->ChangeLanguage(EnumType::Language::en);
    driver.seconds(2);
    ASSERT_TRUE(started());
    // The capture spans both passes through the start-up. Two logins against one service load, one
    // version connection and one new guest id show which steps repeat and which do not.
    EXPECT_EQ(log.count("guest login succeeded"), 2);
    EXPECT_EQ(GameData::userForeverData->userID, playerId) << "the same guest, the same player";
    EXPECT_EQ(log.count("RemoteConfigManager: cloud services loaded"), 1);
    EXPECT_EQ(log.count("连接版本管理器"), 1);
    EXPECT_EQ(log.count("generated a new guest id"), 1);
}

TEST_F(StartupServices, AnOldAppStaysStoppedAfterALanguageChangeWithoutFetchingAgain) {
    remoteConfig(R"({"VersionControl": "99.0"})");
    driver.seconds(2);
    ASSERT_TRUE(driver.active(kPanel));
    // The new minimum of 1.0 would let the app through if it were fetched, so the panel staying up
    // shows that the first answer is still in force.
    remoteConfig(R"({"VersionControl": "1.0"})");
    Game::Instance()->ChangeLanguage(EnumType::Language::en);
    driver.seconds(2);
    EXPECT_TRUE(driver.active(kPanel));
    EXPECT_EQ(driver.find("[Manager]"), nullptr);
    EXPECT_EQ(log.count("连接版本管理器"), 1);
}

TEST_F(StartupServices, ABackendThatNeverAnswersDelaysTheStartUpOnlyUntilTheTimeOut) {
    fs::create_directories(driver.dataDir() / "services");
    std::ofstream(driver.dataDir() / "services/cloud.json")
        << R"({"backend": {"mode": "silent"}, "login": {"timeoutSeconds": 1}})";
    // Just short of the 1 s login time-out, so the start-up must still be waiting. The next 2 s
    // bring the total to 2.9 s, which covers the time-out and the remaining steps.
    driver.seconds(0.9);
    EXPECT_FALSE(started());
    driver.seconds(2);
    EXPECT_TRUE(started());
    EXPECT_FALSE(MiscData::network);
    EXPECT_FALSE(GameData::userForeverData->userID.has_value());
}

TEST_F(StartupServices, ACloudCoreThatNeverAnswersDelaysTheStartUpOnlyUntilItsTimeOuts) {
    // A minimum of 99.0 would stop the start-up if it were read, so passing the gate below shows
    // that it was not applied. This call also creates the services folder that the next stream
    // needs.
    remoteConfig(R"({"VersionControl": "99.0"})");
    std::ofstream(driver.dataDir() / "services/cloud.json") << R"({"core": {"mode": "silent"}})";
    // Two waits on the core: the ad network's start, then remote config's, 10 s each.
    driver.seconds(19);
    EXPECT_FALSE(started());
    // Two waits of 10 s make 20 s: at 19 s the game must not have started, and at 22 s it must
    // have.
    driver.seconds(3);
    ASSERT_TRUE(started()) << "the loading screen does not stay for ever";
    EXPECT_EQ(log.count("cloud-services core start gave no answer within 10 s"), 2);
    EXPECT_FALSE(MiscData::isUpdateNeeded) << "the version gate stays open";
    EXPECT_NE(driver.find("[Manager]"), nullptr);
}

}  // namespace
