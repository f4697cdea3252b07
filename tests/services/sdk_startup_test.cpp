// The service start-up over its six switches against the local cloud stand-ins.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/Game.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/standins/cloud/CloudServicesCore.h"
#include "service_fixture.h"
#include "services/SDKMangaer.h"
#include "services/cloud/CloudServicesControl.h"
#include "services/cloud/RemoteConfigManager.h"
#include "services/cloud/VersionControl.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::services::CloudServicesCore;
using eg::services::ServicesState;

// Everything defaults to off, so a test names just the switches it needs. The member order
// matters: designated initialisers must follow it, and allOn fills the six values by position.
struct Switches {
    bool appAnalytics = false, adNetwork = false, remoteConfig = false, analytics = false, product = false,
         attribution = false;
};

class SdkStartup : public ServiceTest {
  protected:
    // Stays null until a test needs the object. A test that wants a different set of components
    // assigns its own before calling initSDK, which then leaves the shipped template alone.
    eg::Object* sdk = nullptr;

    // The scene's `Game` carries the switches; kept disabled so that it does not start the game.
    void switches(const Switches& s) {
        Game* game = driver.engine().scene().createObject("Game")->addComponent<Game>();
        // Disabled before any frame has run, so the component never gets to its own start; the
        // start-up only reads the switches from it.
        game->setEnabled(false);
        game->isAppAnalytics = s.appAnalytics;
        game->isAdNetwork = s.adNetwork;
        game->isRemoteConfig = s.remoteConfig;
        game->isAnalytics = s.analytics;
        game->isProductAnalytics = s.product;
        game->isInstallAttribution = s.attribution;
    }
    void shippedTemplate() {
        sdk = eg::instantiate(GameAsset::GetInitTemplate("[SDK]"));
        ASSERT_NE(sdk, nullptr);
        sdk->setName("[SDK]");
    }
    // Tells whether the start-up finished in time, not whether its steps worked: a failing cloud
    // step is logged and the task still completes, so tests look at the log and the state as well.
    bool initSDK(double maxSeconds = 5) {
        if (!sdk) shippedTemplate();
        auto task = sdk->getComponent<SDKMangaer>()->InitSDK();
        return runUntilDone(task, maxSeconds);
    }
    static Switches allOn() { return {true, true, true, true, true, true}; }
};

TEST_F(SdkStartup, WithEverySwitchOffNothingStarts) {
    switches({});
    eg::LogCapture log;
    ASSERT_TRUE(initSDK(0.1)) << "completes at once";
    // These two components are not part of the shipped template. The start-up adds them when a
    // switch calls for them, so their absence shows that no cloud step was taken.
    EXPECT_EQ(sdk->getComponent<CloudServicesControl>(), nullptr);
    EXPECT_EQ(sdk->getComponent<VersionControl>(), nullptr);
    EXPECT_EQ(CloudServicesCore::current().state(), ServicesState::Uninitialized);
    EXPECT_FALSE(MiscData::isUpdateNeeded);
    EXPECT_FALSE(MiscData::minimumVersion.has_value()) << "no minimum is ever fetched";
    EXPECT_FALSE(log.contains("连接版本管理器"));
}

TEST_F(SdkStartup, WithEverySwitchOnTheCloudStepsRunInOrderWithThePlayerId) {
    switches(allOn());
    GameData::userForeverData->userID = "PLAYER1";
    eg::LogCapture log;
    ASSERT_TRUE(initSDK());
    const std::vector<std::string> order = {"CloudServicesControl: cloud services initialised",
                                            "RemoteConfigManager: cloud services loaded", "连接版本管理器",
                                            "成功连接版本控制器:现在版本"};
    for (size_t i = 0; i < order.size(); ++i) {
        // A missing line gives a negative index, which would pass the less-than check below as if
        // it came early. Each line must therefore be found before the order is compared.
        ASSERT_GE(log.indexOf(order[i]), 0) << order[i];
        if (i > 0) {
            EXPECT_LT(log.indexOf(order[i - 1]), log.indexOf(order[i])) << order[i];
        }
    }
    // The ad-network step has already started the core. The remote-config step has to notice that
    // and carry on, since a second start request would leave this message.
    EXPECT_FALSE(log.contains("already initialised")) << "the remote-config start does not ask again";
    EXPECT_FALSE(log.contains("=== SDKMangaer:")) << "no step failed";
    EXPECT_FALSE(log.contains("services initialisation error"));
    auto& core = CloudServicesCore::current();
    EXPECT_EQ(core.environment(), "production");
    EXPECT_EQ(core.externalUserId(), "PLAYER1");
    EXPECT_EQ(core.remoteConfig().customUserId(), "PLAYER1");
    EXPECT_TRUE(core.authentication().isSignedIn());
    ASSERT_NE(sdk->getComponent<CloudServicesControl>(), nullptr);
    // The version control is created during start-up, so the manager must hold that very component
    // and not a second one.
    EXPECT_EQ(sdk->getComponent<RemoteConfigManager>()->versionControl.get(),
              sdk->getComponent<VersionControl>());
    EXPECT_EQ(readServiceFile("remote_config.json").value("VersionControl", ""), "1.0.0")
        << "written from the shipped defaults";
    // No remote_config.json was prepared, so the minimum comes from the defaults. It equals the
    // running version, and an equal version needs no update.
    EXPECT_EQ(MiscData::minimumVersion, "1.0.0");
    EXPECT_FALSE(MiscData::isUpdateNeeded);
}

TEST_F(SdkStartup, AnAlreadyInitialisedCoreSkipsTheAdNetworkStart) {
    switches({.adNetwork = true});
    // The core is started outside the start-up, so the ad-network step finds it ready and must
    // report that instead of starting it again.
    auto first = CloudServicesCore::current().initialize();
    ASSERT_TRUE(runUntilDone(first));
    eg::LogCapture log;
    ASSERT_TRUE(initSDK());
    EXPECT_TRUE(log.contains("cloud services are already initialised"));
    EXPECT_FALSE(log.contains("CloudServicesControl: cloud services initialised"));
}

TEST_F(SdkStartup, WithoutAPlayerIdTheServicesGetNone) {
    switches({.remoteConfig = true});
    auto& core = CloudServicesCore::current();
    // An id left from earlier makes the check meaningful: without a player id the start-up has to
    // clear the value, not merely refrain from setting one.
    core.setExternalUserId("STALE");
    ASSERT_TRUE(initSDK());
    EXPECT_FALSE(core.externalUserId().has_value());
    EXPECT_FALSE(core.remoteConfig().customUserId().has_value());
}

struct OfflineCase {
    const char* name;
    const char* section;  // the stand-in that fails
    const char* mode;
};

class SdkOffline : public SdkStartup, public ::testing::WithParamInterface<OfflineCase> {};

// Core start, sign-in and fetch depend on one another, so a failure in any of them ends the
// remote-config step. The outcome must be the same for all three: one error line, no version
// check, and a player who is not locked out.
TEST_P(SdkOffline, TheFirstFailingCloudStepEndsRemoteConfigAndTheGateStaysOpen) {
    const OfflineCase& c = GetParam();
    setCloud({{c.section, {{"mode", c.mode}}}});
    // 99.0 is far above the running version and would demand an update if it were ever applied, so
    // the false flag below shows that the failed step did not get that far.
    writeServiceFile("remote_config.json", R"({"VersionControl": "99.0"})");
    switches({.remoteConfig = true, .analytics = true});
    eg::LogCapture log;
    ASSERT_TRUE(initSDK());
    const int line = log.indexOf("services initialisation error");
    ASSERT_GE(line, 0);
    EXPECT_EQ(log.lines()[line].level, eg::LogLevel::Error);
    EXPECT_FALSE(MiscData::isUpdateNeeded);
    EXPECT_FALSE(log.contains("成功连接版本控制器"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SdkOffline,
                         ::testing::Values(OfflineCase{"CoreStart", "core", "failure"},
                                           OfflineCase{"SignIn", "authentication", "failure"},
                                           OfflineCase{"Fetch", "remoteConfig", "failure"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
    const char* name;
    const char* file;  // remote_config.json as a tester left it
    bool updateNeeded;
    // Empty text means that the fetch worked but gave no usable minimum. This differs from a
    // minimum that was never fetched, for which minimumVersion holds no value at all.
    const char* minimum;
};

class SdkGate : public SdkStartup, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SdkGate, TheRemoteMinimumDecides) {
    const GateCase& c = GetParam();
    writeServiceFile("remote_config.json", c.file);
    switches({.remoteConfig = true});
    ASSERT_TRUE(initSDK());
    EXPECT_EQ(MiscData::isUpdateNeeded, c.updateNeeded);
    EXPECT_EQ(MiscData::minimumVersion, c.minimum);
}

// Only a minimum above the running 1.0.0 asks for an update. A missing key and a number instead of
// text both give an empty minimum, which leaves the gate open; the number 99 is not converted. A
// file that cannot be parsed counts as absent, so the shipped 1.0.0 applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdkGate,
    ::testing::Values(GateCase{"NewerMinimum", R"({"VersionControl": "99.0"})", true, "99.0"},
                      GateCase{"SameMinimum", R"({"VersionControl": "1.0.0"})", false, "1.0.0"},
                      GateCase{"KeyMissing", R"({"Other": "x"})", false, ""},
                      GateCase{"NotText", R"({"VersionControl": 99})", false, ""},
                      GateCase{"UnreadableFileUsesTheDefaults", R"({"VersionControl": )", false, "1.0.0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkStartup, AnUnreadableRemoteConfigFileIsLeftForTheTester) {
    writeServiceFile("remote_config.json", "{broken");
    switches({.remoteConfig = true});
    eg::LogCapture log;
    ASSERT_TRUE(initSDK());
    EXPECT_TRUE(log.contains("remote_config.json"));
    std::ifstream in(servicesDir() / "remote_config.json");
    // The defaults are written out only when there is no file. A broken one must keep its exact
    // text, so that a hand edit with a typing error is not lost.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{broken");
}

TEST_F(SdkStartup, AServiceMissingFromTheObjectIsLoggedAndTheLaterStepsStillRun) {
    switches({.remoteConfig = true, .analytics = true, .product = true});
    // A bare object with only SDKMangaer on it takes the place of the template. Setting sdk here
    // keeps initSDK from loading the shipped one, and all three missing services must be reported,
    // not just the first.
    sdk = driver.engine().scene().createObject("[SDK]");
    sdk->addComponent<SDKMangaer>();
    eg::LogCapture log;
    ASSERT_TRUE(initSDK());
    EXPECT_TRUE(log.contains("has no RemoteConfigManager"));
    EXPECT_TRUE(log.contains("has no AnalyticsManager"));
    EXPECT_TRUE(log.contains("has no ProductAnalyticsManager"));
}

struct SilentCase {
    const char* name;
    nlohmann::json cloud;  // the override of the settings "cloud"
    const char* step;      // as the error line names it
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class SdkSilent : public SdkStartup, public ::testing::WithParamInterface<SilentCase> {};

// A silent service neither succeeds nor fails, so only the time limit can end the wait. The test
// checks that limit from both sides, then that the start-up goes on with its later steps.
TEST_P(SdkSilent, AStepThatNeverAnswersGivesUpAfterItsLimitAndTheGateStaysOpen) {
    const SilentCase& c = GetParam();
    setCloud(c.cloud);
    writeServiceFile("remote_config.json", R"({"VersionControl": "99.0"})");
    switches({.remoteConfig = true, .analytics = true});
    // Cleared first, so that the true value at the end can only come from the analytics step that
    // follows remote config.
    MiscData::isEventAnalytics = false;
    shippedTemplate();
    eg::LogCapture log;
    // At a hundredth of normal speed, ten real seconds are only 0.1 s of game time, so a limit
    // counted in game time would be nowhere near its end when the test stops waiting.
    driver.engine().timeScale = 0.01f;  // the limit is real time, not game time
    auto task = sdk->getComponent<SDKMangaer>()->InitSDK();
    EXPECT_FALSE(runUntilDone(task, 9.5)) << "the answer is awaited up to the limit";
    // The two waits together allow 10.5 s, so the task has to end between 9.5 s and 10.5 s.
    ASSERT_TRUE(runUntilDone(task, 1)) << "and no longer";
    const int line = log.indexOf(std::string(c.step) + " gave no answer within 10 s");
    ASSERT_GE(line, 0) << c.step;
    EXPECT_EQ(log.lines()[line].level, eg::LogLevel::Error);
    EXPECT_FALSE(MiscData::isUpdateNeeded);
    EXPECT_TRUE(MiscData::isEventAnalytics) << "the later steps still run";
}

// CoreStartTooSlow does have an answer on the way, but its latency of 1e300 s lies far beyond the
// limit. It must be handled like silence, with the same message and no trouble from the huge
// number.
INSTANTIATE_TEST_SUITE_P(
    Steps, SdkSilent,
    ::testing::Values(
        SilentCase{"CoreStart", {{"core", {{"mode", "silent"}}}}, "cloud-services core start"},
        SilentCase{"CoreStartTooSlow", {{"core", {{"latencySeconds", 1e300}}}}, "cloud-services core start"},
        SilentCase{"SignIn", {{"authentication", {{"mode", "silent"}}}}, "anonymous sign-in"},
        SilentCase{"Fetch", {{"remoteConfig", {{"mode", "silent"}}}}, "remote-config fetch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdkStartup, ACoreStartThatNeverAnswersLeavesTheAdNetworkUnstarted) {
    // The limit of 2 s is set below the 3 s that initSDK may take, so the start-up has to give up
    // on its own for the test to pass.
    setCloud({{"core", {{"mode", "silent"}}}, {"coreStart", {{"timeoutSeconds", 2}}}});
    switches({.adNetwork = true});
    eg::LogCapture log;
    ASSERT_TRUE(initSDK(3));
    EXPECT_TRUE(
        log.contains("=== CloudServicesControl: cloud-services core start gave no answer within 2 s ==="));
    EXPECT_FALSE(log.contains("cloud services initialised"));
    // The ad network is started only after the core, so a core that never came up must also stop
    // this later step.
    EXPECT_FALSE(log.contains("local ad network: init")) << "the ad network is not started";
}

TEST_F(SdkStartup, AFetchAnsweringAfterItsLimitChangesNothing) {
    // The answer comes after 3 s but the wait ends after 1 s, so the start-up is over well before
    // the fetch is.
    setCloud({{"remoteConfig", {{"latencySeconds", 3}}}, {"configFetch", {{"timeoutSeconds", 1}}}});
    writeServiceFile("remote_config.json", R"({"VersionControl": "99.0"})");
    switches({.remoteConfig = true});
    eg::LogCapture log;
    // At most 2 s pass here and 4 more below, which carries the test beyond the 3 s latency. The
    // late answer brings 99.0, which would close the gate if it were still acted upon.
    ASSERT_TRUE(initSDK(2));
    EXPECT_TRUE(log.contains("remote-config fetch gave no answer within 1 s"));
    driver.seconds(4);  // the fetch answers now
    EXPECT_FALSE(MiscData::isUpdateNeeded) << "the gate stays open";
    EXPECT_FALSE(log.contains("成功连接版本控制器"));
}

struct LimitCase {
    const char* name;
    nlohmann::json value;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class SdkLimit : public SdkStartup, public ::testing::WithParamInterface<LimitCase> {};

// The fetch is silent, so the time until the start-up ends reveals the limit in force. Ending
// between 9.5 s and 10.5 s shows that the default of 10 s replaced the bad value.
TEST_P(SdkLimit, ALimitThatIsNotANumberOfSecondsAboveZeroIsTheDefaultWithAWarning) {
    setCloud(
        {{"remoteConfig", {{"mode", "silent"}}}, {"configFetch", {{"timeoutSeconds", GetParam().value}}}});
    switches({.remoteConfig = true});
    shippedTemplate();
    eg::LogCapture log;
    auto task = sdk->getComponent<SDKMangaer>()->InitSDK();
    EXPECT_FALSE(runUntilDone(task, 9.5));
    ASSERT_TRUE(runUntilDone(task, 1));
    const int line = log.indexOf("configFetch.timeoutSeconds");
    ASSERT_GE(line, 0);
    // A warning, not an error, because the start-up can go on with the default.
    EXPECT_EQ(log.lines()[line].level, eg::LogLevel::Warning);
    EXPECT_TRUE(log.contains("remote-config fetch gave no answer within 10 s"));
}

// The text 10 is refused although it spells the same number as the default. The duration alone
// could not show that, which is why the test also requires the warning. Zero is refused too, since
// it would leave the fetch no time to answer.
INSTANTIATE_TEST_SUITE_P(Values, SdkLimit,
                         ::testing::Values(LimitCase{"Negative", -5}, LimitCase{"Zero", 0},
                                           LimitCase{"Text", "10"},
                                           LimitCase{"AnObject", nlohmann::json::object()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
