// The five analytics components' starts: once per process, with the player id where it is not blank,
// and the app-analytics dependency check with every answer the stand-in can give.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AppAnalyticsManager.h"
#include "services/analytics/InstallAttributionManager.h"
#include "services/analytics/MarkersSystem.h"
#include "services/analytics/ProductAnalyticsManager.h"
#include "support/CaseNames.h"

using eg::test::ServicesTest;
using Names = std::vector<std::string>;

namespace {

using eg::test::PrintTo;

// Puts the four service components on one object but starts none of them, so each test can set its
// override or player id first. MarkersSystem is added only by the test that needs it.
class Managers : public ServicesTest {
  protected:
    eg::Object* sdk = nullptr;
    void SetUp() override {
        // The base set-up comes first because it creates the driver whose scene is used next, and
        // clears the service flags.
        ServicesTest::SetUp();
        sdk = driver->engine().scene().createObject("[SDK]");
        sdk->addComponent<AppAnalyticsManager>();
        sdk->addComponent<AnalyticsManager>();
        sdk->addComponent<ProductAnalyticsManager>();
        sdk->addComponent<InstallAttributionManager>();
    }
    /// The four starts in the service start-up's order; the app-analytics one is awaited.
    void StartAll() {
        // This start returns a task that finishes on a later frame, so frames are run until it is
        // done, ten at most. The other three starts are plain calls.
        auto app = AppAnalyticsManager::Instance->Init();
        for (int i = 0; i < 10 && !app.done(); ++i) driver->frames(1);
        ASSERT_TRUE(app.done());
        AnalyticsManager::Instance()->Init();
        ProductAnalyticsManager::Instance()->Init();
        InstallAttributionManager::Instance()->Init();
    }
};

struct IdCase {
    // Becomes the test's name suffix, so it may hold only letters, digits and underscores and must
    // be unique in the list.
    const char* name;
    std::optional<std::string> id;
    bool given;
};

class PlayerId : public Managers, public ::testing::WithParamInterface<IdCase> {};

TEST_P(PlayerId, OnlyANonBlankIdReachesTheServices) {
    // Set after SetUp, which resets the game data, and before the starts, so that they find it.
    GameData::userForeverData->userID = GetParam().id;
    StartAll();
    // Product analytics and install attribution each write a line on starting. These two calls
    // make event analytics and app analytics write theirs, so that all four logs can be compared
    // below.
    AnalyticsManager::Instance()->Win(false, 1, 1);
    MarkersSystem* markers = sdk->addComponent<MarkersSystem>();
    markers->SendAppEvent("Launch_Event");

    for (const char* service :
         {"product_analytics", "install_attribution", "event_analytics", "app_analytics"}) {
        const auto lines = Lines(service);
        // Must be fatal, since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << service;
        if (GetParam().given)
            EXPECT_EQ(lines[0]["user"], *GetParam().id) << service;
        else
            EXPECT_FALSE(lines[0].contains("user")) << service;
    }
    EXPECT_TRUE(MiscData::isAppAnalytics && MiscData::isEventAnalytics && MiscData::isProductAnalytics &&
                MiscData::isInstallAttribution);
}

INSTANTIATE_TEST_SUITE_P(Ids, PlayerId,
                         ::testing::Values(IdCase{"playerId", "A1B2C3", true},
                                           IdCase{"none", std::nullopt, false}, IdCase{"empty", "", false},
                                           IdCase{"spaces", " \t ", false}),
                         [](const auto& info) { return info.param.name; });

// The second round runs with the flags and services as the first left them. Comparing whole lists
// catches a repeat: a second start would give "Start Game" twice.
TEST_F(Managers, EachServiceStartsOncePerProcess) {
    StartAll();
    StartAll();
    EXPECT_EQ(Events("product_analytics"), (Names{"Start Game"}));
    EXPECT_EQ(Events("install_attribution"), (Names{"connect"}));
    EXPECT_EQ(Lines("install_attribution")[0]["params"], (nlohmann::json{{"store", "google_play"}}));
    EXPECT_EQ(driver->log().count("dependency check starts"), 1);
    EXPECT_FALSE(driver->log().contains("EGGFRONTLOCALKEY")) << "the API key is never logged";
}

TEST_F(Managers, TheWrappersDropEventsWhileTheirServiceIsNotReady) {
    // No Init has run and SetUp cleared the flags, so these calls meet services that are not
    // ready.
    AnalyticsManager::Instance()->Pass(1, 2);
    AnalyticsManager::Instance()->Lose(false, 1, 2);
    ProductAnalyticsManager::Instance()->Win(false, 1, 2);
    ProductAnalyticsManager::Instance()->DotAdReward();
    EXPECT_TRUE(Lines("event_analytics").empty());
    EXPECT_TRUE(Lines("product_analytics").empty());
}

TEST_F(Managers, AResumeReconnectsInstallAttributionEvenWhenItsSwitchNeverStartedIt) {
    // Each pause and return makes one resume. Four calls give two "connect" events, so going into
    // the pause sends none, and with no Init here both come from the resumes.
    driver->engine().scene().sendAppPause(true);
    driver->engine().scene().sendAppPause(false);
    driver->engine().scene().sendAppPause(true);
    driver->engine().scene().sendAppPause(false);
    EXPECT_EQ(Events("install_attribution"), (Names{"connect", "connect"}));
}

TEST_F(Managers, InstallAttributionWithoutAnApiKeyLogsAndSendsNothing) {
    // The null replaces the configured key and has to be in place before Init.
    Override("analytics", {{"installAttributionApiKey", nullptr}});
    InstallAttributionManager::Instance()->Init();
    EXPECT_TRUE(Lines("install_attribution").empty());
    EXPECT_FALSE(MiscData::isInstallAttribution);
    EXPECT_TRUE(driver->log().contains("no API key"));
}

TEST_F(Managers, WhereTheDeviceAsksAboutTrackingTheAnswerStartsTheServiceWithoutACustomId) {
    Override("analytics", {{"standIn", {{"trackingAuthorization", "denied"}}}});
    GameData::userForeverData->userID = "A1B2C3";
    AnalyticsManager::Instance()->Init();
    EXPECT_FALSE(eg::analytics::eventAnalytics().initialized()) << "the answer comes on a later frame";
    // The state is checked before and after these frames, to show that Init itself does not wait
    // for the answer.
    driver->frames(2);
    EXPECT_TRUE(eg::analytics::eventAnalytics().initialized());
    // The service is running here while the flag stays false, even though the player id is set.
    // The two are separate states, and one cannot stand for the other.
    EXPECT_FALSE(MiscData::isEventAnalytics);
}

struct DependencyCase {
    const char* name;
    const char* mode;
    bool ready;
    AppAnalyticsManager::DependencyStatus status;
    const char* logged;
};

class Dependencies : public Managers, public ::testing::WithParamInterface<DependencyCase> {};

TEST_P(Dependencies, TheStartEndsWhateverTheCheckAnswers) {
    const DependencyCase& c = GetParam();
    // The limit of 0.5 seconds is shorter than the one second run below, so the case without an
    // answer also ends in time.
    Override("analytics",
             {{"standIn", {{"dependencyCheck", c.mode}}}, {"dependencyCheckTimeoutSeconds", 0.5}});
    auto start = AppAnalyticsManager::Instance->Init();
    driver->seconds(1);
    ASSERT_TRUE(start.done());
    EXPECT_FALSE(start.failed()) << "the start-up goes on";
    EXPECT_EQ(MiscData::isAppAnalytics, c.ready);
    EXPECT_EQ(AppAnalyticsManager::Instance->dependencyStatus, c.status);
    EXPECT_TRUE(driver->log().contains(c.logged)) << c.logged;
}

using Status = AppAnalyticsManager::DependencyStatus;
// Ready does not mean that the status is Available: missing dependencies and a missing answer
// still let the service start, and only a failed check stops it. The last two cases share the
// status UnavailableOther, so the flag and the log text tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Answers, Dependencies,
    ::testing::Values(
        DependencyCase{"available", "available", true, Status::Available, "dependencies available"},
        DependencyCase{"missing", "missing", true, Status::UnavailableMissing,
                       "unavailable: UnavailableMissing"},
        DependencyCase{"noAnswer", "no_answer", true, Status::UnavailableOther, "gave no answer"},
        DependencyCase{"checkFails", "error", false, Status::UnavailableOther, "dependency check failed"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Managers, TheDependencyCheckAnswersOnALaterFrame) {
    auto start = AppAnalyticsManager::Instance->Init();
    EXPECT_FALSE(start.done());
    EXPECT_FALSE(MiscData::isAppAnalytics);
    driver->frames(10);
    EXPECT_TRUE(start.done());
    EXPECT_TRUE(MiscData::isAppAnalytics);
}

// The parameter is JSON so that numbers and a text can stand in one list.
class DependencyLimit : public Managers, public ::testing::WithParamInterface<nlohmann::json> {};

TEST_P(DependencyLimit, ALimitThatIsNotANumberOfSecondsAboveZeroWaitsTheDefaultTenSeconds) {
    Override("analytics", {{"standIn", {{"dependencyCheck", "no_answer"}}},
                           {"dependencyCheckTimeoutSeconds", GetParam()}});
    auto start = AppAnalyticsManager::Instance->Init();
    // The two waits enclose the default: still pending at 9.5 seconds, done by 10.5. A limit of -5
    // or 0 taken literally would have ended before the first check.
    driver->seconds(9.5);
    EXPECT_FALSE(start.done()) << "gave up before the default limit";
    driver->seconds(1);
    ASSERT_TRUE(start.done());
    // The text "10" would give the same wait if it were converted, so only this warning shows that
    // it was refused. The index is negative when nothing matches, hence the check before it is
    // used.
    const int line = driver->log().indexOf("analytics.dependencyCheckTimeoutSeconds");
    ASSERT_GE(line, 0);
    EXPECT_EQ(driver->log().lines()[line].level, eg::LogLevel::Warning);
    EXPECT_TRUE(driver->log().contains("gave no answer within 10 s"));
}

INSTANTIATE_TEST_SUITE_P(Values, DependencyLimit,
                         ::testing::Values(nlohmann::json(-5), nlohmann::json(0), nlohmann::json("10")),
                         [](const auto& info) {
                             // Names are made by hand because "-5" is not a valid test name. Any
                             // number other than 0 is called Negative, so a further value needs
                             // its own branch.
                             return info.param.is_string() ? std::string("Text")
                                    : info.param == 0      ? std::string("Zero")
                                                           : std::string("Negative");
                         });

}  // namespace
