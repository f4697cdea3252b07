// Ad impressions with their revenue tiers, and the progress events, as the services receive them.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/MarkersSystem.h"
#include "services/analytics/ProductAnalyticsManager.h"

using eg::test::ServicesTest;
using Names = std::vector<std::string>;

namespace {

// Feeds ad impressions and progress events to a markers component and compares the lines each
// service logged with the expected names and payloads. SetUp starts the analytics managers before
// any test body runs, then turns on the network and app analytics switches; a test that wants
// silence turns one off before it acts. The switches and the running sums in MiscData and GameData
// are static state shared with the code under test, so tests set inputs and read results there
// directly. Log order matters throughout, because most checks index into the lines.
class Reports : public ServicesTest {
  protected:
    MarkersSystem* markers = nullptr;
    void SetUp() override {
        ServicesTest::SetUp();
        auto& scene = driver->engine().scene();
        markers = scene.createObject("[System]")->addComponent<MarkersSystem>();
        eg::Object* sdk = scene.createObject("[SDK]");
        sdk->addComponent<AnalyticsManager>()->Init();
        // Starting product analytics leaves a "Start Game" line in each test's product_analytics
        // log. Progress events and ad rewards therefore begin at index 1 there, even when the test
        // turns the network off later.
        sdk->addComponent<ProductAnalyticsManager>()->Init();
        MiscData::network = true;
        MiscData::isAppAnalytics = true;
    }
    // Only the ad unit and the revenue vary. The other arguments come back under new names in the
    // ad revenue report: "auction-1" as adUnitId, "BID" as precision, "instance-name" as
    // adUnitName, "instance-7" as placementId and "Home_Coins" as placementName.
    void Impress(const std::string& adUnit, double revenue) {
        markers->Impression("auction-1", adUnit, "BID", "instance-name", "instance-7", "NetworkA",
                            "Home_Coins", revenue);
    }
};

TEST_F(Reports, TheDaysFirstImpressionWorthEightyCentsSendsEveryTierAtOnce) {
    Impress("interstitial", 0.8);
    // One impression of 0.8 is enough for all five tiers, and they are sent from the highest to
    // the lowest, after the impression and its revenue event.
    EXPECT_EQ(Events("app_analytics"),
              (Names{"ad_impression", "Ad_Impression_Revenue", "AdLTV_OneDay_Top10Percent",
                     "AdLTV_OneDay_Top20Percent", "AdLTV_OneDay_Top30Percent", "AdLTV_OneDay_Top40Percent",
                     "AdLTV_OneDay_Top50Percent"}));
    const auto app = Lines("app_analytics");
    EXPECT_EQ(app[0]["params"], (nlohmann::json{{"ad_platform", "LocalAdNetwork"},
                                                {"ad_source", "NetworkA"},
                                                {"ad_unit_name", "instance-name"},
                                                {"ad_format", "interstitial"},
                                                {"currency", "USD"},
                                                {"value", 0.8}}));
    EXPECT_EQ(app[1]["params"], (nlohmann::json{{"value", 0.8}}));
    EXPECT_TRUE(GameData::marksDatas->isTop10Percent && GameData::marksDatas->isTop50Percent);
    // The tier flags change in memory only. An impression does not write the save, so a null
    // result here is expected although two flags were just seen set.
    EXPECT_TRUE(SavedMarks().is_null()) << "the tiers wait for the next save";

    Impress("interstitial", 0.8);
    // Seven lines came from the first impression. The second adds only ad_impression and
    // Ad_Impression_Revenue, giving nine, because each tier's flag is already set.
    EXPECT_EQ(Events("app_analytics").size(), 9u) << "each tier once a day";
}

// The tiers look at the sum so far, not at the single impression. The sums run 0.1, 0.15, 0.15,
// 0.35 and 0.7: Top50 goes out at 0.15, Top40 at 0.35, and the last step passes Top30 and Top20
// together. Top10 stays unsent at 0.7, while the 0.8 of the test above reaches it.
TEST_F(Reports, TiersFollowTheDaysSum) {
    struct Step {
        double revenue;
        Names tiers;
    };
    const std::vector<Step> steps = {
        {0.1, {}},
        {0.05, {"AdLTV_OneDay_Top50Percent"}},
        {0.0, {}},
        {0.2, {"AdLTV_OneDay_Top40Percent"}},
        {0.35, {"AdLTV_OneDay_Top20Percent", "AdLTV_OneDay_Top30Percent"}},
    };
    for (const Step& step : steps) {
        // The log keeps growing across the steps, so the count taken before each impression marks
        // where that step's own lines begin.
        const size_t before = Lines("app_analytics").size();
        Impress("banner", step.revenue);
        Names tiers;
        const auto lines = Lines("app_analytics");
        for (size_t i = before; i < lines.size(); ++i)
            if (lines[i]["event"].get<std::string>().rfind("AdLTV", 0) == 0)
                tiers.push_back(lines[i]["event"]);
        EXPECT_EQ(tiers, step.tiers) << "after adding " << step.revenue;
        const bool paid = step.revenue > 0;
        // A paid impression puts its revenue event directly after ad_impression, at before + 1.
        // For the 0.0 step the expression must be false. The size is tested first so that the
        // index is not read past the end.
        EXPECT_EQ(lines.size() > before + 1 && lines[before + 1]["event"] == "Ad_Impression_Revenue", paid)
            << step.revenue;
    }
    // Adding 0.1, 0.05, 0.2 and 0.35 in binary floating point may not give exactly 0.7, so the
    // check allows a few units of rounding.
    EXPECT_DOUBLE_EQ(GameData::marksDatas->adAmount, 0.7);
}

// The app analytics switch stops only the app events. The amount is still added and app_metrics
// still gets ad_revenue, but Top10 stays unmarked even at 0.9, so its event is not used up while
// nothing could be sent.
TEST_F(Reports, WithoutAppAnalyticsTheRevenueIsCountedAndReportedButNoAppEventIsSent) {
    MiscData::isAppAnalytics = false;
    Impress("banner", 0.9);
    EXPECT_TRUE(Lines("app_analytics").empty());
    EXPECT_FALSE(GameData::marksDatas->isTop10Percent);
    EXPECT_DOUBLE_EQ(GameData::marksDatas->adAmount, 0.9);
    EXPECT_EQ(Events("app_metrics"), (Names{"ad_revenue"}));
}

// The network switch acts earlier than the app analytics one: the impression is dropped before its
// revenue is added, so the day's sum stays at 0 as well.
TEST_F(Reports, WithoutTheNetworkAnImpressionIsNotReported) {
    MiscData::network = false;
    Impress("rewarded_video", 0.5);
    EXPECT_DOUBLE_EQ(GameData::marksDatas->adAmount, 0);
    EXPECT_TRUE(Lines("app_analytics").empty());
    EXPECT_TRUE(Lines("app_metrics").empty());
    EXPECT_TRUE(Lines("attribution").empty());
}

TEST_F(Reports, TheAdRevenueReportNamesTheAdTypeAndTheImpressionsFields) {
    struct Case {
        const char* adUnit;
        const char* adType;
    };
    // An ad unit outside the three known kinds, here "offerwall", is still reported, with the ad
    // type "none". All cases share one log, so back() picks the report of the impression just
    // made.
    for (const Case& c : {Case{"rewarded_video", "rewarded"}, Case{"banner", "banner"},
                          Case{"interstitial", "interstitial"}, Case{"offerwall", "none"}}) {
        Impress(c.adUnit, 0.01);
        EXPECT_EQ(Lines("app_metrics").back()["params"], (nlohmann::json{{"amount", 0.01},
                                                                         {"currency", "USD"},
                                                                         {"adType", c.adType},
                                                                         {"adNetwork", "NetworkA"},
                                                                         {"adUnitId", "auction-1"},
                                                                         {"adUnitName", "instance-name"},
                                                                         {"placementId", "instance-7"},
                                                                         {"placementName", "Home_Coins"},
                                                                         {"precision", "BID"}}))
            << c.adUnit;
    }
}

// Two impressions are sent, but only the rewarded one may leave an attribution line and an
// AdReward event. The banner shows that the extra reports depend on the ad unit.
TEST_F(Reports, ARewardedVideoImpressionAlsoReportsTheAdRewardAndItsRevenueToAttribution) {
    GameData::userForeverData->AdNum = 4;
    Impress("rewarded_video", 0.02);
    Impress("banner", 0.03);
    const auto attribution = Lines("attribution");
    ASSERT_EQ(attribution.size(), 1u);
    // The rewarded ad's revenue uses the same token that the marker tests expect in the first line
    // after a rewarded ad.
    EXPECT_EQ(attribution[0]["event"], "su2kel");
    EXPECT_EQ(attribution[0]["params"], (nlohmann::json{{"revenue", 0.02}, {"currency", "USD"}}));
    EXPECT_EQ(Events("product_analytics"), (Names{"Start Game", "AdReward"}));
    // The count is reported as it stands in the save. The impression does not raise it first, so 4
    // goes out as 4.
    EXPECT_EQ(Lines("product_analytics")[1]["params"], (nlohmann::json{{"TodayAdNum", 4}}));
}

TEST_F(Reports, ProgressEventsReachTheThreeServicesWithTheirExactPayloads) {
    markers->DotPass(2, 3);
    markers->DotPassDungeons(1, 7);
    markers->DotWin(false, 1, 4);
    markers->DotLose(false, 2, 5);

    EXPECT_EQ(Events("product_analytics"), (Names{"Start Game", "Pass", "PassDungeons", "Win", "Lose"}));
    const auto product = Lines("product_analytics");
    // Product analytics joins index and level into one text, so (2, 3) becomes "2_3". The line at
    // index 0 is the start-up event.
    EXPECT_EQ(product[1]["params"], (nlohmann::json{{"level", "2_3"}}));
    EXPECT_EQ(product[2]["params"], (nlohmann::json{{"level", "1_7"}}));
    EXPECT_EQ(product[4]["params"], (nlohmann::json{{"level", "2_5"}}));

    const auto events = Lines("event_analytics");
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["params"],
              (nlohmann::json{{"status", "start"}, {"names", {"Pass", "index_2", "Level_3"}}}));
    EXPECT_EQ(events[1]["params"],
              (nlohmann::json{{"status", "start"}, {"names", {"PassDungeons", "index_1", "Level_7"}}}));
    EXPECT_EQ(events[2]["params"],
              (nlohmann::json{{"status", "complete"}, {"names", {"win", "index_1", "Level_4"}}}));
    EXPECT_EQ(events[3]["params"],
              (nlohmann::json{{"status", "fail"}, {"names", {"win", "index_2", "Level_5"}}}))
        << "a loss reports the fail status under the win name";

    const auto metrics = Lines("app_metrics");
    ASSERT_EQ(metrics.size(), 4u);
    EXPECT_EQ(metrics[0]["event"], "Pass");
    // App metrics receives its payload as JSON text, not as an object. This compares strings, so
    // the key order and the absence of spaces are part of what is checked.
    EXPECT_EQ(metrics[0]["params"], R"({"index":2,"level":3})");
    EXPECT_EQ(metrics[1]["event"], "PassDungeons");
    EXPECT_EQ(metrics[1]["params"], R"({"index":1,"level":7})");
    EXPECT_EQ(metrics[2]["event"], "Win");
    EXPECT_EQ(metrics[2]["params"], R"({"isDuneons":false,"index":1,"level":4})");
    EXPECT_EQ(metrics[3]["event"], "Lose");
    EXPECT_EQ(metrics[3]["params"], R"({"isDuneons":false,"index":2,"level":5})");
}

// The flag passed first to DotWin and DotLose picks the dungeon names. Event analytics uses
// "winDungeons" for both outcomes, as it uses "win" for both outside dungeons, so only the status
// tells a loss from a win there.
TEST_F(Reports, TheDungeonVariantsOfTheWrappersKeepTheirOwnNames) {
    markers->DotWin(true, 1, 2);
    markers->DotLose(true, 1, 2);
    EXPECT_EQ(Events("product_analytics"), (Names{"Start Game", "WinDuneons", "LoseDuneons"}));
    const auto events = Lines("event_analytics");
    EXPECT_EQ(events[0]["params"]["names"][0], "winDungeons");
    EXPECT_EQ(events[1]["params"]["names"][0], "winDungeons");
    EXPECT_EQ(Lines("app_metrics")[0]["params"], R"({"isDuneons":true,"index":1,"level":2})");
}

TEST_F(Reports, WithoutTheNetworkNoProgressEventIsSent) {
    MiscData::network = false;
    markers->DotPass(1, 2);
    markers->DotPassDungeons(1, 2);
    markers->DotWin(false, 1, 2);
    markers->DotLose(false, 1, 2);
    // SetUp logged this one event before the network was turned off; the four calls add nothing to
    // it.
    EXPECT_EQ(Events("product_analytics"), (Names{"Start Game"}));
    EXPECT_TRUE(Lines("event_analytics").empty());
    EXPECT_TRUE(Lines("app_metrics").empty());
}

}  // namespace
