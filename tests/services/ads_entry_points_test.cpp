// The ad entry points: what a rewarded video's outcome pays and counts, the order of each reward's
// effects, and the one pending reward.
#include <functional>
#include <optional>

#include "ads_fixture.h"
#include "core/framework/EventName.h"
#include "core/framework/UIAdArgs.h"
#include "support/CaseNames.h"

namespace ads_test {

namespace {

using eg::test::PrintTo;

// Stands in for the ad-offer window: notes its close message and the ad count as it stood then.
class OfferWindowProbe : public eg::Component {
  public:
    int closes = 0;
    // Stays at -1 until a close message arrives, so a window that was never closed cannot pass for
    // one closed at a count of 0.
    int adNumAtClose = -1;
    // Reads the count inside the message, which fixes its value at that step even though the
    // reward goes on to raise it.
    void OnClose(std::shared_ptr<UIAdArgs>) {
        ++closes;
        adNumAtClose = GameData::userForeverData->AdNum;
    }
};

// Adds a one-second rewarded video and a listening offer window to the ads set-up, and reads the
// save back from its file.
class EntryPoints : public AdsFixture {
  protected:
    OfferWindowProbe* window = nullptr;

    void SetUp() override {
        // Must come first: it creates the scene's event manager, on which the listener below
        // relies.
        AdsFixture::SetUp();
        Override({{"local", {{"rewarded", {{"seconds", 1}}}}}});
        window = scene.createObject("offer")->addComponent<OfferWindowProbe>();
        EventManagerCustom::StartListening<UIAdArgs>(
            EventName::EVENT_CLOSE_Ad_UI, EventListener<UIAdArgs>(window, &OfferWindowProbe::OnClose));
    }
    int closeMessages() const { return window->closes; }
    std::shared_ptr<UserFileData> Saved() const { return ReadWrite::ReadUserdata(); }
};

struct OutcomeCase {
    const char* name;
    bool switchOn;
    bool filled;
    std::optional<Outcome> outcome;  // none: nobody presses anything
    bool tip;
    bool paid;
    // Whether the adapter still holds the reward afterwards. An unpaid request stays there until a
    // reward report or a newer request.
    bool pending;
};

class RewardOutcomes : public EntryPoints, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RewardOutcomes, PayAndCountOnlyWhenTheVideoWasWatched) {
    const OutcomeCase& c = GetParam();
    // Override rewrites the settings file whole, so the one-second length from the set-up is lost
    // here. That does not matter, as no video can play in this row.
    if (!c.filled) Override({{"local", {{"rewarded", {{"fill", false}}}}}});
    StartAds();
    // Set after the start, so in the switchOff row a video is loaded and only the switch keeps it
    // from being shown.
    game->isAdNetwork = c.switchOn;
    if (c.outcome) network().queueOutcome(Format::Rewarded, *c.outcome);
    ads->OpenEveryDay();
    driver.seconds(3);

    EXPECT_EQ(driver.log().contains("ad/NoAD"), c.tip);
    // One payment is 100 gems and one of the five free ads, leaving 4.
    EXPECT_EQ(GameData::userForeverData->currentGem, c.paid ? 100 : 0);
    EXPECT_EQ(GameData::userForeverData->freeAd, c.paid ? 4 : 5);
    EXPECT_EQ(GameData::userForeverData->AdNum, c.paid ? 1 : 0) << "counted exactly when paid";
    EXPECT_EQ(adapter->HasPendingReward(), c.pending);
    // The ad screen may still be up only in the stillWatching row, where a video was shown and no
    // outcome ends it.
    EXPECT_EQ(OnScreen("LocalAdRewarded"), !c.outcome && c.switchOn && c.filled)
        << "the player has not answered";
}

// Only the completed row pays. In the switchOff row nothing stays pending, because the request
// never reaches the adapter; in the noVideoReady row it does, and the player gets the no-ad tip.
INSTANTIATE_TEST_SUITE_P(
    Videos, RewardOutcomes,
    ::testing::Values(OutcomeCase{"completed", true, true, Outcome::Completed, false, true, false},
                      OutcomeCase{"closedEarly", true, true, Outcome::Closed, false, false, true},
                      OutcomeCase{"showFailed", true, true, Outcome::Failed, false, false, true},
                      OutcomeCase{"noAnswer", true, true, Outcome::NoAnswer, false, false, true},
                      OutcomeCase{"stillWatching", true, true, std::nullopt, false, false, true},
                      OutcomeCase{"noVideoReady", true, false, Outcome::Completed, true, false, true},
                      OutcomeCase{"switchOff", false, true, Outcome::Completed, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    // A callable instead of a member pointer, because OpenGetFood takes an amount and the other
    // entry points take none.
    std::function<void(ADManager&)> open;
    bool closesOfferWindow;
    std::optional<int> savedAdNum;  // the ad count in the file the reward saved; none: it saved nothing
};

class RewardOrder : public EntryPoints, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RewardOrder, EachRewardRunsItsStepsInTheirOrder) {
    const OrderCase& c = GetParam();
    StartAds();
    network().queueOutcome(Format::Rewarded, Outcome::Completed);
    c.open(*ads);
    // Covers the one-second video, which the queued outcome claims without a press.
    driver.seconds(2);
    EXPECT_EQ(GameData::userForeverData->AdNum, 1);
    EXPECT_EQ(closeMessages(), c.closesOfferWindow ? 1 : 0);
    if (c.closesOfferWindow) {
        EXPECT_EQ(window->adNumAtClose, 0) << "the window closes before the ad is counted";
    }
    auto saved = Saved();
    // Checks first that a save exists exactly where the row expects one, so a reward that starts
    // or stops saving fails here.
    ASSERT_EQ(saved != nullptr, c.savedAdNum.has_value());
    if (saved) {
        // The saved count tells which step came first. The key's save holds 1, so it follows the
        // counting; the daily gems' save holds 0, so it comes before it.
        EXPECT_EQ(saved->userForeverData->AdNum, *c.savedAdNum);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardOrder,
    ::testing::Values(OrderCase{"food", [](ADManager& a) { a.OpenGetFood(999); }, true, std::nullopt},
                      OrderCase{"key", [](ADManager& a) { a.OpenGetKey(); }, true, 1},
                      OrderCase{"doubleCoins", [](ADManager& a) { a.OpenDouble(); }, true, std::nullopt},
                      OrderCase{"skill", [](ADManager& a) { a.OpenSkill(); }, false, std::nullopt},
                      OrderCase{"doubleGems", [](ADManager& a) { a.OpenGemDouble(); }, true, std::nullopt},
                      OrderCase{"shopDaily", [](ADManager& a) { a.OpenEveryDay(); }, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryPoints, TheShopsDailyGemsSaveTheUsedClaimWithThePayment) {
    StartAds();
    // Two rounds show that each claim is saved anew: 100 gems with 4 claims left, then 200 with 3.
    for (int paid = 1; paid <= 2; ++paid) {
        network().queueOutcome(Format::Rewarded, Outcome::Completed);
        ads->OpenEveryDay();
        driver.seconds(2);
        auto saved = Saved();
        ASSERT_NE(saved, nullptr);
        // One save carries both: killed right after it, the game cannot pay this claim again.
        EXPECT_EQ(saved->userForeverData->currentGem, 100 * paid);
        EXPECT_EQ(saved->userForeverData->freeAd, 5 - paid);
    }
}

TEST_F(EntryPoints, OfTwoRequestsBeforeAPaymentOnlyTheSecondIsPaid) {
    StartAds();
    ads->OpenGetKey();    // its video opens...
    ads->OpenEveryDay();  // ...and a second tap replaces the reward while it plays
    driver.frames(2);
    EXPECT_TRUE(OnScreen("LocalAdRewarded"));
    // Slightly longer than the video, because its claim button is not active until the countdown
    // has ended.
    driver.seconds(1.2);
    ASSERT_TRUE(driver.press("LocalAdRewarded/claim"));
    driver.frames(2);
    // Exactly one reward's worth: the adapter has a single slot, and the later request overwrites
    // the earlier one.
    EXPECT_EQ(GameData::userForeverData->currentGem, 100) << "the second request's reward";
    EXPECT_EQ(closeMessages(), 0) << "the key's reward never ran";
    EXPECT_EQ(GameData::userForeverData->AdNum, 1);
    EXPECT_FALSE(adapter->HasPendingReward());
}

TEST_F(EntryPoints, TheAdCoinPopupAndTheOfferWindowAreReachedWithTheSwitchOff) {
    // Off for the whole test, and the first two calls are made before any adapter exists.
    game->isAdNetwork = false;
    ads->CloseUI();
    EXPECT_EQ(closeMessages(), 1);
    ads->AdGetCoin();  // opens the popup once the popup layer has it; must not fail before
    StartAds();
    EXPECT_TRUE(ads->OnInterstitialsVideo()) << "the interstitial ignores the switch";
}

}  // namespace
}  // namespace ads_test
