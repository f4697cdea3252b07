// A first launch and a later one of the real scene, headless, with the device clock moved between
// them: the marker sequences the services receive, read back from their logs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/framework/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/standins/analytics/AnalyticsServices.h"
#include "platform/standins/ServiceFiles.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AppAnalyticsManager.h"
#include "services/analytics/AppMetricsManager.h"
#include "services/analytics/InstallAttributionManager.h"
#include "services/analytics/ProductAnalyticsManager.h"
#include "services/review/AppRating.h"
#include "support/GameStart.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

constexpr int64_t kDay = 86400;

// Plays several launches of the game inside one test process. The driver is replaced for each
// launch while the data folder stays, so a later launch knows the earlier one only by its files.
// The service logs lie in that folder too and grow across launches.
class MarkerLaunches : public ::testing::Test {
  protected:
    eg::test::TempDir data{"eggfront-markers"};
    std::unique_ptr<eg::test::TestDriver> driver;
    // Borrowed from driver and valid only as long as that driver lives, so it is cleared before
    // each reset and set again by Launch.
    eg::Engine* engine = nullptr;
    // In UTC seconds. The start value lies 28800 seconds after a UTC midnight, which is 08:00, so
    // the two extra hours added later do not cross into another UTC day.
    int64_t deviceNow = 1'800'000'000;
    std::vector<size_t> seen;

    void SetUp() override {
        // The lambda reads the member at each call, so a test moves the clock just by changing
        // deviceNow. It holds a pointer to this fixture, which is why TearDown has to replace it.
        DeviceClock::SetNowUtcSeconds([this] { return deviceNow; });
    }
    void TearDown() override {
        engine = nullptr;
        driver.reset();
        DeviceClock::SetNowUtcSeconds({});
        NewProcess();
        MiscData::network = false;
    }
    // These flags are static and would survive from one launch to the next, as they would not in a
    // real new process. MiscData::network is not among them: Launch sets it and TearDown clears
    // it.
    static void NewProcess() {
        MiscData::isAppAnalytics = MiscData::isEventAnalytics = MiscData::isProductAnalytics =
            MiscData::isInstallAttribution = MiscData::isNewID = false;
        eg::analytics::resetAnalyticsServices();
    }

    /// Starts the game as a new process whose cloud login succeeded, and runs the analytics starts
    /// by the service start-up, behind the scene's switches.
    void Launch(bool newGuestId) {
        // The old game has to be gone before the flags are cleared and before a new driver opens
        // the same data folder. On the first launch there is nothing to drop.
        engine = nullptr;
        driver.reset();
        NewProcess();
        eg::test::DriverOptions options;
        options.dataDir = data.path;
        driver = std::make_unique<eg::test::TestDriver>(options);
        engine = &driver->engine();
        ASSERT_TRUE(eg::test::LaunchGame(*driver));
        // The start-up has not run yet: its cloud login is taken to have answered so.
        MiscData::network = true;
        // Set after NewProcess, which clears it, and before the first frame runs. True brings the
        // sign-in reports, "SignIn" in app_metrics and the entry without a transaction id in
        // attribution; false brings neither.
        MiscData::isNewID = newGuestId;
        eg::Object* sdk = nullptr;
        // The services object turns up only once the scene has run for a while, so it is looked
        // for after each frame, for at most 120 frames.
        for (int i = 0; i < 120 && !sdk; ++i) {
            engine->runFrames(1);
            sdk = engine->scene().findObject("[SDK]");
        }
        ASSERT_NE(sdk, nullptr);
        const Game& game = *Game::Instance();
        // Checked before any log is read, so that a missing marker cannot be put down to a switch
        // that was off.
        ASSERT_TRUE(game.isAppAnalytics && game.isAnalytics && game.isProductAnalytics &&
                    game.isInstallAttribution)
            << "the shipped scene turns the analytics switches on";
        auto* appAnalytics = sdk->getComponent<AppAnalyticsManager>();
        auto* events = sdk->getComponent<AnalyticsManager>();
        auto* product = sdk->getComponent<ProductAnalyticsManager>();
        auto* install = sdk->getComponent<InstallAttributionManager>();
        ASSERT_TRUE(appAnalytics && events && product && install && sdk->getComponent<AppMetricsManager>() &&
                    sdk->getComponent<AppRating>())
            << "the services object carries every analytics component and the review prompt";
        engine->runSeconds(2);
        ASSERT_TRUE(Game::Instance()->isGameStart);
    }

    std::vector<nlohmann::json> Lines(const std::string& service) const {
        return eg::services::readJsonLines(data.path / "services" / (service + ".jsonl"));
    }
    /// The events a service received since the last call for it (by name; attribution by the
    /// transaction id, "" for the sign-in report).
    Names Since(const std::string& service, size_t& mark) const {
        // The whole log is read each time and mark skips what was already seen. For attribution
        // the first launch moves it from 0 to 6, the ten-minute marker to 7 and the second launch
        // to 9. Each service needs a mark of its own.
        const auto lines = Lines(service);
        Names names;
        for (size_t i = mark; i < lines.size(); ++i)
            names.push_back(service == "attribution" ? lines[i]["params"].value("transactionId", "")
                                                     : lines[i]["event"].get<std::string>());
        mark = lines.size();
        return names;
    }
};

TEST_F(MarkerLaunches, AFirstLaunchAndALaterOneWriteTheirMarkerSequences) {
    // The marks live outside the launches because the log files do: starting again from 0 would
    // return the first launch's events a second time.
    size_t attribution = 0, app = 0, product = 0, install = 0, metrics = 0;
    Launch(true);
    // The vectors are compared whole, so the order counts, and an extra or repeated marker fails
    // the test as well as a missing one.
    EXPECT_EQ(Since("attribution", attribution),
              (Names{"Launch_Event", "Launch_User", "OpenDay1_User", "User_Join_Loading_User", "",
                     "User_Join_Main_User"}));
    EXPECT_EQ(Since("app_analytics", app),
              (Names{"Launch_Event", "Launch_User", "User_Day_1_User", "User_Join_Main_User"}));
    EXPECT_EQ(Since("product_analytics", product), (Names{"Start Game"}));
    EXPECT_EQ(Since("install_attribution", install), (Names{"connect"}));
    EXPECT_EQ(Since("app_metrics", metrics), (Names{"SignIn"}));
    const auto& id = GameData::userForeverData->userID;
    // The params are a string holding JSON text, not an object as for attribution. An id of abc
    // gives {"ID":"abc"}, and no id gives a bare null without quotes.
    EXPECT_EQ(Lines("app_metrics")[0]["params"],
              id ? R"({"ID":")" + *id + R"("})" : std::string(R"({"ID":null})"));

    // Ten minutes of play in the first run.
    engine->runSeconds(601);
    // The run of 601 seconds passes the ten-minute mark by one second.
    EXPECT_EQ(Since("attribution", attribution), (Names{"First_PlayGameOver_10m_User"}));
    engine->scene().sendAppPause(true);

    // The day of the first launch counts as day 1, so three days later is day 4, as the markers
    // below name it.
    deviceNow += 3 * kDay + 7200;
    Launch(false);
    EXPECT_EQ(Since("attribution", attribution), (Names{"Launch_Event", "OpenDay4_User"}));
    EXPECT_EQ(Since("app_analytics", app), (Names{"Launch_Event", "User_Day_4_User"}));
    EXPECT_EQ(Since("product_analytics", product), (Names{"Start Game"}));
    EXPECT_EQ(Since("install_attribution", install), (Names{"connect"}));
    EXPECT_EQ(Since("app_metrics", metrics), Names{}) << "no sign-in report for an old guest id";
    EXPECT_FALSE(GameData::marksDatas->first);
    // The second run has played for only a few seconds by now, so 600 can come only from the first
    // run's saved time.
    EXPECT_GE(GameData::marksDatas->allTime, 600) << "play time survives in the save";

    // A pause and a resume: the counter stops and starts again, the retention marker stays sent,
    // install attribution reconnects.
    engine->scene().sendAppPause(true);
    engine->scene().sendAppPause(false);
    engine->runSeconds(1);
    // The second of play after the resume must bring no marker, neither a new launch nor day 4
    // again.
    EXPECT_EQ(Since("attribution", attribution), Names{});
    EXPECT_EQ(Since("install_attribution", install), (Names{"connect"}));
}

TEST_F(MarkerLaunches, AReloadForALanguageChangeSendsTheLaunchEventAgainButStartsNoServiceTwice) {
    size_t attribution = 0, product = 0, install = 0;
    Launch(true);
    // Called only to move the marks past the launch's own events; the names are dropped.
    Since("attribution", attribution);
    Since("product_analytics", product);
    Since("install_attribution", install);

    // The reload stays in the same process, so NewProcess is not called and the flags of the
    // services already started still stand. That is what the two empty lists below depend on.
    Game::Instance()->ChangeLanguage(EnumType::Language::fr);
    engine->runSeconds(3);
    ASSERT_TRUE(Game::Instance()->isGameStart);
    EXPECT_EQ(Since("attribution", attribution), (Names{"Launch_Event"}));
    EXPECT_EQ(Since("product_analytics", product), Names{});
    EXPECT_EQ(Since("install_attribution", install), Names{});
}

}  // namespace
