// The ad-network adapter over the local ad network: its start, the pending reward, and the banner's
// and the interstitial's readiness.
#include <optional>
#include <stdexcept>

#include "ads_fixture.h"
#include "support/CaseNames.h"

namespace ads_test {

namespace {

using eg::test::PrintTo;

// Checks which calls the adapter makes to the ad network and in what order, when it counts an ad
// as ready, and how it keeps the one reward waiting for its video. Tests that need running ads use
// StartAds, which makes the adapter if there is none, calls Init and lets 1.5 seconds pass for the
// answers. Tests of the start itself call MakeAdapter and Init directly, so they can look before
// any answer arrives. An app key override has to be written before MakeAdapter, because the
// adapter reads the key when it is made.
class Adapter : public AdsFixture {};

struct UserIdCase {
    const char* name;
    // No id, an empty one and one of blanks only are separate cases, and none of them may reach
    // the network.
    std::optional<std::string> userID;
    bool sent;
};

class AdapterStart : public AdsFixture, public ::testing::WithParamInterface<UserIdCase> {};

TEST_P(AdapterStart, SendsTheMetadataThenStartsTheServiceWithTheConfiguredKey) {
    GameData::userForeverData->userID = GetParam().userID;
    MakeAdapter().Init();
    std::vector<std::string> want = {"initAdQuality 1c9a3e5f7"};
    // The user id has a fixed place, after the ad-quality start and before the metadata. The whole
    // list is compared, so an extra or misplaced call fails as well.
    if (GetParam().sent) want.push_back("setUserId");
    for (const char* call : {"setMetaData is_child_directed=false", "setMetaData do_not_sell=true",
                             "validateIntegration", "shouldTrackNetworkState true", "init 1c9a3e5f7"})
        want.push_back(call);
    EXPECT_EQ(network().calls(), want);
    // No frame has run since Init, so the network's answer cannot have come in yet.
    EXPECT_FALSE(MiscData::isAdNetwork) << "ready only once the service reports it";
    EXPECT_FALSE(driver.log().contains("1c9a3e5f7")) << "the app key stays out of the log";
}

INSTANTIATE_TEST_SUITE_P(UserIds, AdapterStart,
                         ::testing::Values(UserIdCase{"none", std::nullopt, false},
                                           UserIdCase{"empty", "", false}, UserIdCase{"blank", "  ", false},
                                           UserIdCase{"known", "p-42", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Adapter, TheStartReportLoadsAnInterstitialAndAHiddenBannerOnce) {
    StartAds();
    const auto& calls = network().calls();
    const auto init = std::find(calls.begin(), calls.end(), "init 1c9a3e5f7");
    ASSERT_NE(init, calls.end());
    // Compares everything after the init call, so a second load or a banner left unhidden would
    // fail.
    EXPECT_EQ(std::vector<std::string>(init + 1, calls.end()),
              (std::vector<std::string>{"loadInterstitial", "loadBanner bottom", "hideBanner"}));
    EXPECT_TRUE(driver.log().contains("广告网络启动完成"));

    // The size is copied because calls refers to the network's own list, which would grow along
    // with any new call.
    const size_t before = calls.size();
    adapter->Init();  // a second start-up in the same process
    EXPECT_EQ(network().calls().size(), before);
}

TEST_F(Adapter, AServiceThatNeverAnswersLeavesTheAdsUnstarted) {
    Override({{"local", {{"initialise", "no_answer"}}}});
    MakeAdapter().Init();
    driver.seconds(5);
    EXPECT_FALSE(MiscData::isAdNetwork);
    EXPECT_EQ(std::count(network().calls().begin(), network().calls().end(), "loadBanner bottom"), 0);
    EXPECT_FALSE(ads->OnInterstitialsVideo());
}

TEST_F(Adapter, AMalformedAppKeyStartsNothing) {
    Override({{"appKey", "NOT-A-KEY"}});
    MakeAdapter().Init();
    driver.seconds(1);
    EXPECT_TRUE(network().calls().empty());
    EXPECT_TRUE(driver.log().contains("app key"));
}

TEST_F(Adapter, ARewardReportWithNothingPendingOnlyLogs) {
    MakeAdapter().RewardedVideoOnAdRewardedEvent();
    const int watched = driver.log().indexOf("看完广告获得奖励"), claimed = driver.log().indexOf("领取奖励");
    // With the first position known to be 0 or more, the next check also fails if the second line
    // is missing and reported as a negative position.
    ASSERT_GE(watched, 0);
    EXPECT_LT(watched, claimed);
    EXPECT_FALSE(driver.log().contains("获得完成"));
}

TEST_F(Adapter, APendingRewardIsTakenOutBeforeItRuns) {
    StartAds();
    int thrown = 0;
    // A completed outcome claims the reward by itself when the 15-second countdown ends, so the 16
    // seconds below cover the whole video.
    network().queueOutcome(Format::Rewarded, Outcome::Completed);
    adapter->OnVideoAD([&] {
        ++thrown;
        throw std::runtime_error("reward handler broke");
    });
    driver.seconds(16);
    ASSERT_EQ(Count(eg::AdReport::RewardedRewarded), 1);
    EXPECT_TRUE(driver.log().contains("reward handler broke")) << "logged, and the frame goes on";
    EXPECT_FALSE(adapter->HasPendingReward());
    // A second report after the throw finds nothing pending. Were the handler removed only after
    // it had run, the throw would leave it in place and this call would raise the count to 2.
    adapter->RewardedVideoOnAdRewardedEvent();
    EXPECT_EQ(thrown, 1) << "a handler that threw cannot be paid again";

    // A reward may ask for the next ad; that request must survive the end of the first.
    int second = 0;
    // The inner request is made while the outer reward is running. The first report pays the outer
    // and leaves the inner pending, the second pays the inner; clearing the slot after the run
    // would lose it.
    adapter->OnVideoAD([&] { adapter->OnVideoAD([&] { ++second; }); });
    adapter->RewardedVideoOnAdRewardedEvent();
    EXPECT_TRUE(adapter->HasPendingReward());
    adapter->RewardedVideoOnAdRewardedEvent();
    EXPECT_EQ(second, 1);
}

TEST_F(Adapter, TheInterstitialIsReadyOncePerReadyReport) {
    EXPECT_FALSE(ads->OnInterstitialsVideo()) << "no adapter yet";
    StartAds();
    // The call both answers and shows: true means that the ready flag has been spent and the
    // screen appears on the next frame.
    ASSERT_TRUE(ads->OnInterstitialsVideo());
    driver.frames(1);
    EXPECT_TRUE(OnScreen("LocalAdInterstitial"));
    EXPECT_FALSE(ads->OnInterstitialsVideo()) << "the flag goes with the show";
    EXPECT_TRUE(driver.log().contains("ad/NoAD"));

    EXPECT_TRUE(driver.press("LocalAdInterstitial/close"));
    EXPECT_FALSE(ads->OnInterstitialsVideo()) << "closed, the next one is not loaded yet";
    driver.seconds(1);
    EXPECT_TRUE(ads->OnInterstitialsVideo()) << "the close asked for the next interstitial";
}

TEST_F(Adapter, TheBannerShowsOnlyOnceLoadedAndOnlyWithTheSwitchOn) {
    MakeAdapter();
    ads->OnBannerVideoClick();
    EXPECT_TRUE(driver.log().contains("Banner没有准备好"));
    ads->OnBannerHide();
    EXPECT_EQ(network().calls(), std::vector<std::string>{"hideBanner"}) << "passed on before any load";

    // Starts the adapter made above instead of adding a second one.
    StartAds();
    game->isAdNetwork = false;
    ads->OnBannerVideoClick();
    driver.frames(1);
    EXPECT_FALSE(OnScreen("LocalAdBanner"));
    game->isAdNetwork = true;
    ads->OnBannerVideoClick();
    driver.frames(1);
    EXPECT_TRUE(OnScreen("LocalAdBanner"));
    game->isAdNetwork = false;
    ads->OnBannerHide();  // whatever the switch
    driver.frames(1);
    EXPECT_FALSE(OnScreen("LocalAdBanner"));
}

TEST_F(Adapter, PauseAndResumeReachTheService) {
    // The adapter is not started here, so pause and resume are passed on even before Init and are
    // the only calls recorded.
    MakeAdapter();
    scene.sendAppPause(true);
    scene.sendAppPause(false);
    EXPECT_EQ(network().calls(),
              (std::vector<std::string>{"onApplicationPause true", "onApplicationPause false"}));
}

}  // namespace
}  // namespace ads_test
