// The local ad network on its own: the ad screens it draws, their buttons, the outcomes its settings
// and a test's queue choose, and what it records of each ad shown.
#include "ads_fixture.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/CaseNames.h"

namespace ads_test {

namespace {

using eg::test::PrintTo;

using eg::AdReport;

// Tests the local ad network by calling it directly, without the adapter. Start initialises it and
// waits a second, which also loads the first rewarded video. The network reports on later frames
// and not inside a call, so the tests move the driver on before they read the report counts. An
// ad's end is chosen by a button press, a queued outcome or the settings file, and each test then
// compares the screen, the reports and the lines written to the record of shown ads.
class LocalNetwork : public AdsFixture {
  protected:
    /// The network started through its own calls, with its first answers in.
    void Start() {
        network().init("1c9a3e5f7");
        driver.seconds(1);
        // A fatal assertion in a helper ends only the helper; the calling test carries on.
        ASSERT_TRUE(network().initialised());
    }
};

TEST_F(LocalNetwork, ARewardedVideoCountsDownThenPaysOnceWhenItsClaimIsPressed) {
    Start();
    ASSERT_TRUE(network().isRewardedVideoAvailable());
    network().showRewardedVideo();
    EXPECT_EQ(Count(AdReport::RewardedOpened), 0) << "reports come on a later frame, never inside the call";
    driver.frames(1);
    EXPECT_EQ(Count(AdReport::RewardedOpened), 1);
    ASSERT_TRUE(OnScreen("LocalAdRewarded"));
    EXPECT_EQ(driver.text("LocalAdRewarded/countdown"), "Reward in 15 s");
    EXPECT_FALSE(driver.active("LocalAdRewarded/claim")) << "no claim before the end";
    EXPECT_FALSE(network().isRewardedVideoAvailable()) << "one video at a time";

    // The 15-second countdown plus a small margin.
    driver.seconds(15.1);
    EXPECT_EQ(driver.text("LocalAdRewarded/countdown"), "Reward ready");
    ASSERT_TRUE(driver.active("LocalAdRewarded/claim"));
    EXPECT_EQ(Count(AdReport::RewardedRewarded), 0) << "the player claims; the end alone pays nothing";

    // Two taps on claim within one frame: the screen is already going when the second lands.
    auto* claim = driver.find("LocalAdRewarded/claim")->getComponent<eg::Button>();
    ASSERT_NE(claim, nullptr);
    // Invoked directly and not through the driver, so that no frame can pass between the two taps.
    claim->onClick.invoke();
    claim->onClick.invoke();
    driver.frames(2);
    EXPECT_EQ(Count(AdReport::RewardedRewarded), 1);
    EXPECT_EQ(Count(AdReport::RewardedClosed), 1);
    EXPECT_FALSE(OnScreen("LocalAdRewarded"));
    const auto rewarded = std::find(order.begin(), order.end(), AdReport::RewardedRewarded);
    const auto closed = std::find(order.begin(), order.end(), AdReport::RewardedClosed);
    // Compares positions in the report list. A missing close would also satisfy this, which is why
    // both counts are checked first.
    EXPECT_LT(rewarded, closed) << "the reward comes before the close";

    const auto shown = Shown();
    // Two taps on the claim still leave one line in the record.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["format"], "rewarded_video");
    EXPECT_EQ(shown[0]["outcome"], "completed");
    EXPECT_EQ(shown[0]["placement"], "DefaultRewardedVideo");

    driver.seconds(1);
    EXPECT_TRUE(network().isRewardedVideoAvailable()) << "the next video loads after the show";
}

TEST_F(LocalNetwork, TheCloseButtonEndsTheVideoWithoutItsReward) {
    Start();
    network().showRewardedVideo();
    // Well inside the countdown: the close button works before the claim does.
    driver.seconds(3);
    EXPECT_TRUE(driver.press("LocalAdRewarded/close"));
    driver.frames(2);
    EXPECT_FALSE(OnScreen("LocalAdRewarded"));
    EXPECT_EQ(Count(AdReport::RewardedRewarded), 0);
    EXPECT_EQ(Count(AdReport::RewardedClosed), 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]["outcome"], "closed");
}

struct OutcomeCase {
    const char* name;
    Outcome outcome;
    // A failed or unanswered show puts up no screen at all, while the other two outcomes do.
    bool screenShown;
    // Expected number of each report. The unanswered show sends none of the three, so its line in
    // the record is the only trace of it.
    int rewarded, closed, showFailed;
    const char* recorded;
};

class RewardedOutcomes : public LocalNetwork, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardedOutcomes, EndTheVideoAsTheyName) {
    const OutcomeCase& c = GetParam();
    Start();
    // Queued before the show, which takes its outcome from the queue.
    network().queueOutcome(Format::Rewarded, c.outcome);
    network().showRewardedVideo();
    driver.frames(2);
    EXPECT_EQ(OnScreen("LocalAdRewarded"), c.screenShown);
    // Longer than the 15-second countdown, so even the completed video has claimed and closed by
    // now.
    driver.seconds(20);
    EXPECT_FALSE(OnScreen("LocalAdRewarded")) << "no screen is left behind";
    EXPECT_EQ(Count(AdReport::RewardedRewarded), c.rewarded);
    EXPECT_EQ(Count(AdReport::RewardedClosed), c.closed);
    EXPECT_EQ(Count(AdReport::RewardedShowFailed), c.showFailed);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]["outcome"], c.recorded);
}

INSTANTIATE_TEST_SUITE_P(
    Queue, RewardedOutcomes,
    ::testing::Values(OutcomeCase{"completed", Outcome::Completed, true, 1, 1, 0, "completed"},
                      OutcomeCase{"closed", Outcome::Closed, true, 0, 1, 0, "closed"},
                      OutcomeCase{"failed", Outcome::Failed, false, 0, 0, 1, "failed"},
                      OutcomeCase{"noAnswer", Outcome::NoAnswer, false, 0, 0, 0, "no_answer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalNetwork, TheDataFolderOverrideDrivesFillAndOutcome) {
    Override({{"local",
               {{"rewarded", {{"outcome", "completed"}, {"seconds", 2}}}, {"banner", {{"fill", false}}}}}});
    Start();
    network().loadBanner(eg::BannerSize::Standard, eg::BannerPosition::Bottom);
    network().showRewardedVideo();
    // Lets the video open under the first settings before the file changes. The second override
    // replaces the file whole, so it repeats the outcome and length and adds a refusal to fill.
    driver.frames(1);
    // For the load after this video.
    Override({{"local",
               {{"rewarded", {{"fill", false}, {"outcome", "completed"}, {"seconds", 2}}},
                {"banner", {{"fill", false}}}}}});
    // About one second into a two-second video, so no reward is due yet; the next two seconds take
    // it past its end.
    driver.seconds(1);
    EXPECT_EQ(Count(AdReport::RewardedRewarded), 0);
    driver.seconds(2);
    EXPECT_EQ(Count(AdReport::RewardedRewarded), 1) << "a completed video claims by itself after its 2 s";
    EXPECT_EQ(Count(AdReport::BannerLoadFailed), 1);
    EXPECT_EQ(Count(AdReport::BannerLoaded), 0);
    // The load that follows the video finds the new refusal to fill, and reports that no video is
    // available.
    EXPECT_FALSE(network().isRewardedVideoAvailable()) << "settings are read again at every load";
    EXPECT_EQ(Count(AdReport::RewardedUnavailable), 1);
}

TEST_F(LocalNetwork, AnInitialisationThatNeverAnswersLeavesEverythingUnloaded) {
    Override({{"local", {{"initialise", "no_answer"}}}});
    network().init("1c9a3e5f7");
    driver.seconds(5);
    EXPECT_FALSE(network().initialised());
    EXPECT_EQ(Count(AdReport::InitCompleted), 0);
    EXPECT_FALSE(network().isRewardedVideoAvailable());
    // A load asked for before the start was answered is reported as failed, so the caller is not
    // left waiting.
    network().loadInterstitial();
    driver.frames(2);
    EXPECT_EQ(Count(AdReport::InterstitialLoadFailed), 1);
}

TEST_F(LocalNetwork, TheBannerIsAStripAtTheBottomShownAndHiddenOnRequest) {
    // Asked for too early, this leaves no screen and, as the single record at the end shows, no
    // entry either.
    network().displayBanner();
    driver.frames(1);
    EXPECT_FALSE(OnScreen("LocalAdBanner")) << "nothing is displayed before a banner has loaded";
    Start();
    network().loadBanner(eg::BannerSize::Standard, eg::BannerPosition::Bottom);
    driver.seconds(1);
    ASSERT_EQ(Count(AdReport::BannerLoaded), 1);
    network().displayBanner();
    driver.frames(1);
    ASSERT_TRUE(OnScreen("LocalAdBanner"));
    const eg::Object* strip = driver.find("LocalAdBanner/strip");
    ASSERT_NE(strip, nullptr);
    const eg::Rect r = strip->worldRect();
    // The strip's lower edge sits at y = 0, so y grows upwards here.
    EXPECT_NEAR(r.y, 0, 1) << "on the screen's lower edge";
    EXPECT_NEAR(r.w, 540, 1) << "across the whole width";

    // A button of the game under the strip still takes the player's presses.
    eg::Object* ui = scene.createObject("GameUI");
    ui->setActive(false);
    ui->addComponent<eg::Canvas>()->sortOrder = 0;
    ui->setActive(true);
    eg::Object* button = scene.createObject("battle", ui);
    eg::RectData& rd = button->ensureRect();
    // Anchors and pivot at the middle of the lower edge place the button at the bottom centre, 200
    // wide and from y = 0 up to 60, where the strip lies over it.
    rd.anchorMin = rd.anchorMax = rd.pivot = {0.5f, 0};
    rd.sizeDelta = {200, 60};
    button->addComponent<eg::Image>();
    int presses = 0;
    button->addComponent<eg::Button>()->onClick.add([&] { ++presses; });
    driver.frames(1);
    EXPECT_TRUE(driver.press("GameUI/battle"));
    // The press has to arrive at the button itself; a strip that caught it would leave the count
    // at 0.
    EXPECT_EQ(presses, 1);
    network().hideBanner();
    driver.frames(1);
    EXPECT_FALSE(OnScreen("LocalAdBanner"));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0]["format"], "banner");
}

TEST_F(LocalNetwork, AnInterstitialShowsOncePerLoadAndClosesByItsButton) {
    Start();
    network().loadInterstitial();
    driver.seconds(1);
    ASSERT_EQ(Count(AdReport::InterstitialReady), 1);
    network().showInterstitial();
    driver.frames(1);
    ASSERT_TRUE(OnScreen("LocalAdInterstitial"));
    EXPECT_EQ(Count(AdReport::InterstitialOpened), 1);
    EXPECT_EQ(Count(AdReport::InterstitialShowSucceeded), 1);
    EXPECT_TRUE(driver.press("LocalAdInterstitial/close"));
    driver.frames(2);
    EXPECT_FALSE(OnScreen("LocalAdInterstitial"));
    EXPECT_EQ(Count(AdReport::InterstitialClosed), 1);
    // Shown again without a new load, so the network answers with a failure report.
    network().showInterstitial();
    driver.frames(1);
    EXPECT_EQ(Count(AdReport::InterstitialShowFailed), 1) << "a shown interstitial is used up";
}

TEST_F(LocalNetwork, ImpressionsCarryTheConfiguredRevenueOrNone) {
    std::vector<eg::ImpressionData> seen;
    network().onImpression([&](const eg::ImpressionData& d) { seen.push_back(d); });
    Start();
    // Closing the first video by itself frees the network to load another within the ten seconds
    // below.
    network().queueOutcome(Format::Rewarded, Outcome::Closed);
    network().showRewardedVideo();
    driver.seconds(10);
    // Written between the two shows: the first impression keeps the configured revenue and the
    // second has none.
    Override({{"local", {{"impression", {{"revenue", nullptr}}}}}});
    network().showRewardedVideo();
    // Two frames are enough, since the impression is reported when the video opens and not when it
    // ends.
    driver.frames(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].adUnit, "rewarded_video");
    EXPECT_EQ(seen[0].placement, "DefaultRewardedVideo");
    // Stops the test if the value is absent, because the next line dereferences it.
    ASSERT_TRUE(seen[0].revenue.has_value());
    EXPECT_DOUBLE_EQ(*seen[0].revenue, 0.012);
    EXPECT_FALSE(seen[1].revenue.has_value());
    // Each show carries its own auction id, even for the same ad unit.
    EXPECT_NE(seen[0].auctionId, seen[1].auctionId);
}

}  // namespace
}  // namespace ads_test
