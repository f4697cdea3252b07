// The ad-coin window on the real scene: it pays the coins it shows only when an interstitial really
// shows, and closes either way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiScene.h"
#include "core/app/Game.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/Utility.h"
#include "platform/standins/ads/AdMediation.h"
#include "platform/standins/ads/LocalAdNetwork.h"
#include "services/ads/ADManager.h"
#include "services/ads/AdNetworkManager.h"

namespace ui_test {
namespace {

// Opens the ad-coin window through ADManager, presses its button and compares the player's coins
// with the offer, with the local ad network supplying the interstitial. The fixture makes sure
// that network is initialised first, and OpenAndTake carries the shared path from opening to
// closing. The parameterised test queues an outcome before the show, then watches past the wait
// for a report. Expected sums are absolute, so they rest on GameData being reset to a record
// without coins.
const std::string kWindow = "UI/msg/msg_adgetcoin";

class AdCoinWindow : public UiScene {
  protected:
    void SetUp() override {
        // A true left by an earlier test would skip Init below. It is cleared before
        // UiScene::SetUp runs two seconds of frames, in which start-up may set it.
        MiscData::isAdNetwork = false;  // a flag of the process: this engine's network starts anew
        UiScene::SetUp();
        if (!MiscData::isAdNetwork) {
            AdNetworkManager::Instance()->Init();
            driver.seconds(1);
        }
        ASSERT_TRUE(MiscData::isAdNetwork);
    }
    void TearDown() override {
        MiscData::isAdNetwork = false;
        UiScene::TearDown();
    }
    float coins() const { return GameData::userForeverData->currentCoin; }
    bool interstitialOnScreen() {
        const eg::Object* o = driver.engine().scene().findObject(eg::LocalAdNetwork::kInterstitialScreen);
        // An object awaiting destruction can still be found, so it counts as gone here.
        return o && !o->destroyRequested();
    }
    // Ends half a second after the press: the window has closed by then, but a network that gives
    // no answer is still being waited for.
    void OpenAndTake() {
        ADManager::Instance()->AdGetCoin();  // the top bar's ad-coin button
        driver.seconds(0.2);
        ASSERT_TRUE(driver.active(kWindow));
        ASSERT_TRUE(driver.press(kWindow + "/main/okBtn"));
        driver.seconds(0.5);
    }
};

TEST_F(AdCoinWindow, ShowsAndPaysTheStagesAmountOnceTheInterstitialShows) {
    GameData::userForeverData->currentLevel = 2;
    const float amount = 1600;  // stage 2: 20 x 8, times 10
    ADManager::Instance()->AdGetCoin();
    driver.seconds(0.2);
    EXPECT_EQ(driver.text(kWindow + "/main/coin/text"), "1.6K");
    GameData::userForeverData->currentLevel = 5;  // the offer was taken at opening
    ASSERT_TRUE(driver.press(kWindow + "/main/okBtn"));
    // The result is ignored because the closing window may refuse the tap; the coin check below
    // would read 3200 if both taps paid.
    driver.press(kWindow + "/main/okBtn");  // a second tap while it closes
    driver.seconds(0.5);
    EXPECT_TRUE(interstitialOnScreen());
    EXPECT_FLOAT_EQ(coins(), amount);
    EXPECT_FALSE(driver.active(kWindow));
}

TEST_F(AdCoinWindow, WithoutAnInterstitialItPaysNothingShowsTheTipAndCloses) {
    OpenAndTake();  // uses the one interstitial that was loaded
    // Without a first payment the unchanged sum below would prove nothing.
    ASSERT_GT(coins(), 0);
    const float paid = coins();
    ASSERT_TRUE(driver.press(std::string(eg::LocalAdNetwork::kInterstitialScreen) + "/close"));
    driver.frames(2);
    OpenAndTake();  // no other one has been reported ready
    EXPECT_FLOAT_EQ(coins(), paid);
    EXPECT_TRUE(driver.active("UI/msg/msg_top")) << "the tip \"ad/NoAD\"";
    EXPECT_FALSE(driver.active(kWindow));
}

struct ShowCase {
    const char* name;
    eg::LocalAdNetwork::Outcome outcome;
    bool paid;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class AdCoinShow : public AdCoinWindow, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdCoinShow, PaysOnlyWhenTheNetworkReportsTheInterstitialShown) {
    const ShowCase& c = GetParam();
    // The reference cast throws if another kind of mediation is current, so the test cannot go on
    // without its queued outcome.
    auto& network = dynamic_cast<eg::LocalAdNetwork&>(eg::AdMediation::current());
    network.queueOutcome(eg::LocalAdNetwork::Format::Interstitial, c.outcome);
    GameData::userForeverData->currentLevel = 2;
    const float amount = Formula::GetAdCoin();
    OpenAndTake();
    EXPECT_FALSE(driver.active(kWindow)) << "closed at once either way";
    // Latched over the frames of the loop, because the tip may come and go before the wait ends.
    bool tip = false;
    // Past the longest wait for the network's report.
    for (const double end = driver.engine().realTime + 10.5; driver.engine().realTime < end;) {
        driver.frames(1);
        tip |= driver.active("UI/msg/msg_top");
    }
    EXPECT_FLOAT_EQ(coins(), c.paid ? amount : 0.0f);
    EXPECT_EQ(tip, !c.paid) << "the tip \"ad/NoAD\" when nothing was paid";
    EXPECT_FALSE(driver.active(kWindow));
}

// The first three cases pay alike: being shown counts, not being watched to the end.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdCoinShow,
    ::testing::Values(ShowCase{"ShownAndLeftOpen", eg::LocalAdNetwork::Outcome::Player, true},
                      ShowCase{"ShownToTheEnd", eg::LocalAdNetwork::Outcome::Completed, true},
                      ShowCase{"ShownAndClosedHalfway", eg::LocalAdNetwork::Outcome::Closed, true},
                      ShowCase{"ShowFailed", eg::LocalAdNetwork::Outcome::Failed, false},
                      ShowCase{"NoAnswer", eg::LocalAdNetwork::Outcome::NoAnswer, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdCoinWindow, AShownReportAfterTheWaitEndedPaysNothing) {
    auto& network = dynamic_cast<eg::LocalAdNetwork&>(eg::AdMediation::current());
    network.queueOutcome(eg::LocalAdNetwork::Format::Interstitial, eg::LocalAdNetwork::Outcome::NoAnswer);
    OpenAndTake();
    driver.seconds(10.5);
    ASSERT_FLOAT_EQ(coins(), 0);
    // Called directly, about 11 seconds after the press (0.5 in OpenAndTake, then 10.5).
    AdNetworkManager::Instance()->InterstitialOnAdShowSucceededEvent();  // the network answers at last
    driver.frames(2);
    EXPECT_FLOAT_EQ(coins(), 0);
}

}  // namespace
}  // namespace ui_test
