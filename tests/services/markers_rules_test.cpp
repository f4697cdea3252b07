// The markers' once-only rules, read back from what the services logged and what the save holds.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "core/framework/ClockEvent.h"
#include "services/analytics/MarkersSystem.h"
#include "support/CaseNames.h"

using eg::test::ServicesTest;
using Names = std::vector<std::string>;

namespace {

using eg::test::PrintTo;

// Seconds in a day: 24 * 60 * 60. The tests add multiples of it to the fixture's clock.
constexpr int64_t kDay = 86400;

class Markers : public ServicesTest {
  protected:
    MarkersSystem* markers = nullptr;
    // The base set-up has to come first, because the next line already works through driver. Init
    // is left to each test, so that flags, network state and clock can be arranged before anything
    // is sent.
    void SetUp() override {
        ServicesTest::SetUp();
        markers = driver->engine().scene().createObject("[System]")->addComponent<MarkersSystem>();
    }
    // Gives the live record by reference, so a flag set through it is what the markers system
    // meets on its next call. SavedMarks, in contrast, shows what has reached the save.
    MarksDatas& marks() { return *GameData::marksDatas; }
};

TEST_F(Markers, AFirstLaunchWithTheNetworkSendsTheLaunchRetentionLoadingAndSignInMarkers) {
    MiscData::network = true;
    MiscData::isNewID = true;
    GameData::userForeverData->userID = "p-42";
    markers->Init();

    // The order is part of the expectation. The last entry is empty because the sign-in report is
    // sent under a token that has no marker name; its token is checked below as ux8cod.
    EXPECT_EQ(Attributed(),
              (Names{"Launch_Event", "Launch_User", "OpenDay1_User", "User_Join_Loading_User", ""}));
    const auto attribution = Lines("attribution");
    ASSERT_EQ(attribution.size(), 5u);
    EXPECT_EQ(attribution[0]["event"], "qa7tro");
    EXPECT_EQ(attribution[1]["event"], "wm3ple");
    EXPECT_EQ(attribution[2]["event"], "ca8nit");
    EXPECT_EQ(attribution[3]["event"], "ye7mas");
    EXPECT_EQ(attribution[4]["event"], "ux8cod");
    EXPECT_EQ(attribution[4]["params"], nlohmann::json::object())
        << "the sign-in report has no transaction id";
    // App analytics gets its own list: the retention marker is named User_Day_1_User here and
    // OpenDay1_User in attribution, and neither the loading marker nor the sign-in report is sent
    // to it.
    EXPECT_EQ(Events("app_analytics"), (Names{"Launch_Event", "Launch_User", "User_Day_1_User"}));
    const auto metrics = Lines("app_metrics");
    ASSERT_EQ(metrics.size(), 1u);
    EXPECT_EQ(metrics[0]["event"], "SignIn");
    // The parameters are logged as one string that contains JSON, so they are compared as text and
    // not as an object.
    EXPECT_EQ(metrics[0]["params"], R"({"ID":"p-42"})");
    EXPECT_TRUE(driver->log().contains("创建用户报告p-42"));
    EXPECT_TRUE(driver->log().contains("Event:Launch_User"));
    EXPECT_FALSE(driver->log().contains("wm3ple")) << "tokens are never logged";
    // Init clears the flag once the report is out, which keeps a second start from reporting the
    // same player as new.
    EXPECT_FALSE(MiscData::isNewID);

    const auto saved = SavedMarks();
    ASSERT_TRUE(saved.is_object());
    // This saved flag is what makes the next start a later launch. The flag first stays true until
    // that launch, as the next test shows.
    EXPECT_EQ(saved["issStartGame"], false);
    EXPECT_EQ(saved["first"], true) << "the first run's play-time markers may still fire";
    EXPECT_EQ(saved["isOpenday1"], true);
    EXPECT_EQ(saved["loadingUser"], true);

    markers->MarkMain();
    markers->MarkMain();
    EXPECT_EQ(Attributed().back(), "User_Join_Main_User");
    EXPECT_EQ(Events("app_analytics").back(), "User_Join_Main_User");
    // Start-up left five attribution lines and the two MarkMain calls add one, so the second call
    // was stopped by the mainUser flag.
    EXPECT_EQ(Lines("attribution").size(), 6u) << "the main marker goes once per install";
    EXPECT_EQ(SavedMarks()["mainUser"], true);
}

TEST_F(Markers, ALaterLaunchSendsTheLaunchEventAndEndsTheFirstRun) {
    MiscData::network = true;
    marks().issStartGame = false;
    marks().loadingUser = true;
    marks().isOpenday1 = true;
    // Three full days and five seconds after sign-up is day 4: 259205 / 86400 gives 3 whole days,
    // and the day of sign-up counts as day 1.
    now += 3 * kDay + 5;
    markers->Init();

    EXPECT_EQ(Attributed(), (Names{"Launch_Event", "OpenDay4_User"}));
    EXPECT_EQ(Events("app_analytics"), (Names{"Launch_Event", "User_Day_4_User"}));
    EXPECT_TRUE(Lines("app_metrics").empty()) << "no sign-in report for an old guest id";
    EXPECT_FALSE(marks().first);
    EXPECT_EQ(SavedMarks()["first"], false);

    // 700 s is already past the ten-minute threshold of 600, so the tick would send the 10m marker
    // if first were still true. The count stays at the two markers sent by Init.
    marks().allTime = 700;
    markers->OnTick();
    EXPECT_EQ(Attributed().size(), 2u) << "the first-run play-time markers can no longer fire";
}

// loadingUser is left false, as if an earlier run had ended before the marker went out. The day-1
// flag is set so that no retention marker mixes into the expected list.
TEST_F(Markers, ALaterLaunchSendsTheLoadingMarkerThatWasNeverSent) {
    MiscData::network = true;
    marks().issStartGame = false;
    marks().isOpenday1 = true;
    markers->Init();
    EXPECT_EQ(Attributed(), (Names{"Launch_Event", "User_Join_Loading_User"}));
}

// Init without the network must leave no trace: nothing sent, nothing saved, and no subscription
// to the clock, which is why the triggered tick does not raise allTime. isNewID stays true, so the
// sign-in report is not written off as done.
TEST_F(Markers, WithoutTheNetworkTheStartUpSendsNothingAndDoesNotCountPlayTime) {
    MiscData::isNewID = true;
    markers->Init();
    ClockEvent::TriggerEvent();
    EXPECT_TRUE(Lines("attribution").empty());
    EXPECT_TRUE(Lines("app_analytics").empty());
    EXPECT_TRUE(Lines("app_metrics").empty());
    EXPECT_EQ(marks().allTime, 0);
    EXPECT_TRUE(MiscData::isNewID);
    EXPECT_TRUE(SavedMarks().is_null());

    // What the player does still counts.
    markers->MarkMain();
    // MarkAd picks its markers by the day's count and does not raise it itself, so the test sets
    // the count to 1 by hand. In play GameData::AddAd does both.
    marks().adnum = 1;
    markers->MarkAd();
    EXPECT_EQ(Attributed(),
              (Names{"User_Join_Main_User", "RewardAds_Event", "RewardAds_User", "Reward_Viedo1_Event"}));
}

struct RetentionCase {
    const char* name;
    int64_t sinceSignup;
    const char* marker;  // "" for none
    const char* appEvent;
};

class Retention : public Markers, public ::testing::WithParamInterface<RetentionCase> {};

// The marker is requested twice at the same moment and must appear once. For a day without a
// marker the save must stay untouched too, so no flag is set for it.
TEST_P(Retention, SendsTheDaysMarkerOnce) {
    const RetentionCase& c = GetParam();
    now += c.sinceSignup;
    markers->MarkRetention();
    markers->MarkRetention();
    if (std::string(c.marker).empty()) {
        EXPECT_TRUE(Lines("attribution").empty());
        EXPECT_TRUE(Lines("app_analytics").empty());
        EXPECT_TRUE(SavedMarks().is_null());
        return;
    }
    EXPECT_EQ(Attributed(), (Names{c.marker}));
    EXPECT_EQ(Events("app_analytics"), (Names{c.appEvent}));
    // Builds the flag name from the marker name. For OpenDay15_User the digits begin at index 7,
    // after OpenDay, and the underscore is at index 9, so two characters are taken and the flag is
    // isOpenday15.
    const std::string flag =
        "isOpenday" + std::string(c.marker).substr(7, std::string(c.marker).find('_') - 7);
    EXPECT_EQ(SavedMarks()[flag], true) << flag;
}

// The day is the number of whole days since sign-up plus one, so the cases sit on the edges: kDay
// - 1 is still day 1 and kDay is day 2. Seven days later is day 8, which has no marker, and
// neither has day 31. A clock set back before the sign-up sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Days, Retention,
    ::testing::Values(RetentionCase{"signUpDay", 0, "OpenDay1_User", "User_Day_1_User"},
                      RetentionCase{"lastSecondOfDay1", kDay - 1, "OpenDay1_User", "User_Day_1_User"},
                      RetentionCase{"day2", kDay, "OpenDay2_User", "User_Day_2_User"},
                      RetentionCase{"day7", 6 * kDay + 100, "OpenDay7_User", "User_Day_7_User"},
                      RetentionCase{"eightDaysLater", 8 * kDay, "", ""},
                      RetentionCase{"sevenDaysLater", 7 * kDay, "", ""},
                      RetentionCase{"day15", 14 * kDay, "OpenDay15_User", "User_Day_15_User"},
                      RetentionCase{"day30", 29 * kDay + kDay - 1, "OpenDay30_User", "User_Day_30_User"},
                      RetentionCase{"day31", 30 * kDay, "", ""},
                      RetentionCase{"clockTwoDaysBack", -2 * kDay, "", ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(Markers, ARetentionMarkerAlreadySentIsNotSentAgain) {
    // Only the flag stops the marker here: one day after sign-up is day 2, which would otherwise
    // send OpenDay2_User.
    marks().isOpenday2 = true;
    now += kDay;
    markers->MarkRetention();
    EXPECT_TRUE(Lines("attribution").empty());
}

struct PlayTimeCase {
    const char* name;
    bool first;
    float before;  // allTime before the tick
    Names sent;
};

class PlayTime : public Markers, public ::testing::WithParamInterface<PlayTimeCase> {};

// The tick adds its second before it compares, so a threshold is met by the new value: 599 becomes
// 600 and sends the ten-minute marker, while 598 becomes 599 and sends nothing.
TEST_P(PlayTime, ATickSendsEveryMarkerWhoseThresholdIsReached) {
    const PlayTimeCase& c = GetParam();
    marks().first = c.first;
    marks().allTime = c.before;
    markers->OnTick();
    EXPECT_EQ(marks().allTime, c.before + 1);
    EXPECT_EQ(Attributed(), c.sent);
}

// Thresholds are minutes times 60, so 210 minutes is 12600 s and 800 minutes is 48000 s. A tick
// catches up on everything still unsent: from 1800 it reaches 1801 and sends the 10, 20 and 30
// minute markers together. Those three need first to be true; the 210, 420 and 800 minute ones
// count total time and do not.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, PlayTime,
    ::testing::Values(PlayTimeCase{"justBelowTenMinutes", true, 598, {}},
                      PlayTimeCase{"tenMinutes", true, 599, {"First_PlayGameOver_10m_User"}},
                      PlayTimeCase{"tenMinutesOnALaterRun", false, 599, {}},
                      PlayTimeCase{"thirtyMinutesAtOnce",
                                   true,
                                   1800,
                                   {"First_PlayGameOver_10m_User", "First_PlayGameOver_20m_User",
                                    "First_PlayGameOver_30m_User"}},
                      PlayTimeCase{"totalTimeOnALaterRun", false, 12599, {"PlayGameOver_210m_User"}},
                      PlayTimeCase{"everythingInTheFirstRun",
                                   true,
                                   47999,
                                   {"First_PlayGameOver_10m_User", "First_PlayGameOver_20m_User",
                                    "First_PlayGameOver_30m_User", "PlayGameOver_210m_User",
                                    "PlayGameOver_420m_User", "PlayGameOver_800m_User"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(Markers, PassingSevenHoursSendsItsMarkerOnceAndSavesItsFlag) {
    marks().first = false;
    // The time below is also past the 210-minute threshold, so its flag is set to keep that marker
    // out of the result.
    marks().isPlayGameOver210m = true;
    marks().allTime = 25198;
    markers->Timing();
    markers->Timing();  // subscribed once: each tick counts one second
    // The ticks give 25199, 25200, 25201 and 25202. The second one reaches 420 minutes and sends
    // the marker, and the last two show that it is not repeated. Two subscriptions would have
    // ended at 25206.
    for (int i = 0; i < 4; ++i) ClockEvent::TriggerEvent();
    EXPECT_EQ(marks().allTime, 25202);
    EXPECT_EQ(Attributed(), (Names{"PlayGameOver_420m_User"}));
    EXPECT_EQ(Lines("attribution")[0]["event"], "lo6rem");
    EXPECT_EQ(SavedMarks()["isPlayGameOver420m"], true);

    markers->StopTiming();
    ClockEvent::TriggerEvent();
    EXPECT_EQ(marks().allTime, 25202) << "no play time while paused";
}

TEST_F(Markers, ADestroyedMarkersSystemLeavesTheClock) {
    markers->Timing();
    driver->engine().scene().destroy(&markers->object());
    // The frame lets the destruction take effect before the clock ticks. The clock event is static
    // and outlives the object, so the component has to unsubscribe as it goes; allTime staying 0
    // shows that no handler was left behind.
    driver->frames(1);
    ClockEvent::TriggerEvent();
    EXPECT_EQ(marks().allTime, 0);
    EXPECT_FALSE(driver->log().contains("without leaving"));
}

TEST_F(Markers, RewardedAdsSendTheirCountMarkersOncePerDay) {
    // The ad-count markers by the day's count; the tenth one's flag waits for the next save.
    std::vector<Names> perAd;
    std::vector<bool> tenthSaved;
    // Runs one ad past the twentieth, the highest count with a marker of its own, to show that
    // later ads send only the general event.
    for (int ad = 1; ad <= 21; ++ad) {
        const size_t before = Attributed().size();
        GameData::AddAd();
        const Names all = Attributed();
        // The log keeps growing, so the markers of this ad are those after the size noted before
        // the call. Index 0 of perAd is the first ad and index 9 the tenth.
        perAd.emplace_back(all.begin() + static_cast<long>(before), all.end());
        // Read straight after the tenth ad, before another marker has a chance to save the record.
        if (ad == 10) tenthSaved.push_back(SavedMarks()["isReward10Ad"].get<bool>());
    }
    EXPECT_EQ(perAd[0], (Names{"RewardAds_Event", "RewardAds_User", "Reward_Viedo1_Event"}));
    EXPECT_EQ(perAd[1], (Names{"RewardAds_Event"}));
    EXPECT_EQ(perAd[2], (Names{"RewardAds_Event", "Reward_Viedo3_Event"}));
    EXPECT_EQ(perAd[4], (Names{"RewardAds_Event", "Reward_Viedo5_Event"}));
    EXPECT_EQ(perAd[6], (Names{"RewardAds_Event", "Reward_Viedo7_Event"}));
    EXPECT_EQ(perAd[9], (Names{"RewardAds_Event", "Reward_Viedo10_Event"}));
    EXPECT_EQ(perAd[19], (Names{"RewardAds_Event", "Reward_Viedo20_Event"}));
    EXPECT_EQ(perAd[20], (Names{"RewardAds_Event"}));
    EXPECT_EQ(tenthSaved, (std::vector<bool>{false}));
    EXPECT_TRUE(marks().isReward10Ad);
    EXPECT_EQ(SavedMarks()["isReward10Ad"], true) << "carried by the twentieth ad's save";
    const auto attribution = Lines("attribution");
    EXPECT_EQ(attribution[0]["event"], "su2kel");
    EXPECT_EQ(attribution[1]["event"], "ot5bim");
    EXPECT_EQ(attribution[2]["event"], "ra3vut");
    // Compares only the totals: each attribution line of the 21 ads needs a counterpart in app
    // analytics.
    EXPECT_EQ(Events("app_analytics").size(), Attributed().size())
        << "each ad marker also goes to app analytics";

    // The reset has to clear the count as well as the flags. The next ad is then the first of its
    // day and sends the same three markers as perAd[0].
    GameData::NewDay();
    GameData::AddAd();
    const Names after = Attributed();
    EXPECT_EQ(Names(after.end() - 3, after.end()),
              (Names{"RewardAds_Event", "RewardAds_User", "Reward_Viedo1_Event"}))
        << "the daily reset makes them available again";
}

TEST_F(Markers, AMarkerWithoutATokenInTheSettingsIsLoggedAndTheOthersGoOn) {
    // A null token stands for a marker that was not configured. Only its attribution report is
    // dropped, and the remaining start-up markers keep their order. isNewID is not set, so there
    // is no sign-in entry at the end.
    Override("analytics", {{"tokens", {{"Launch_Event", nullptr}}}});
    MiscData::network = true;
    markers->Init();
    EXPECT_EQ(Attributed(), (Names{"Launch_User", "OpenDay1_User", "User_Join_Loading_User"}));
    EXPECT_EQ(Events("app_analytics").front(), "Launch_Event") << "app analytics needs no token";
    EXPECT_TRUE(driver->log().contains("no attribution token for Launch_Event"));
}

}  // namespace
