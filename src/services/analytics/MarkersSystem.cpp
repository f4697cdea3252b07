/*
 * Turns launches, play time, ad views, ad revenue and battle results into events for the analytics
 * services. Init reports the launch and any new account, then starts the clock tick that counts
 * play time. Markers meant to be sent once have a flag in GameData::marksDatas, which is tested
 * before sending and set afterwards. Tables pair thresholds with names and flags, and the Mark
 * methods and AdImpression walk them. Battle and level results take a separate path through
 * ReportProgress and keep no flag.
 */
#include "services/analytics/MarkersSystem.h"

#include "core/data/GameData.h"
#include "core/data/GameSaver.h"
#include "core/data/MiscData.h"
#include "core/data/SaveClock.h"
#include "core/framework/Callback.h"
#include "core/framework/ClockEvent.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/standins/analytics/AnalyticsServices.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsPayloads.h"
#include "services/analytics/ProductAnalyticsManager.h"

EG_COMPONENT(MarkersSystem) {}

namespace {

using Flag = bool MarksDatas::*;

struct PlayTimeMarker {
    const char* name;
    float seconds;
    // A pointer to a member of MarksDatas: the table names the flag, and the loop reads and sets
    // it in the current save data.
    Flag flag;
    // Sent only while marks.first holds, which MarkSignin clears on a launch that finds
    // issStartGame already false.
    bool firstRunOnly;
};

// In the order they are checked on each tick.
constexpr PlayTimeMarker kPlayTime[] = {
    {"First_PlayGameOver_10m_User", 600, &MarksDatas::isFirstPlayGameOver10m, true},
    {"First_PlayGameOver_20m_User", 1200, &MarksDatas::isFirstPlayGameOver20m, true},
    {"First_PlayGameOver_30m_User", 1800, &MarksDatas::isFirstPlayGameOver30m, true},
    {"PlayGameOver_210m_User", 12600, &MarksDatas::isPlayGameOver210m, false},
    {"PlayGameOver_420m_User", 25200, &MarksDatas::isPlayGameOver420m, false},
    {"PlayGameOver_800m_User", 48000, &MarksDatas::isPlayGameOver800m, false},
};

struct RetentionMarker {
    int64_t days;  // whole days since sign-up
    const char* name;
    const char* appEvent;
    Flag flag;
};

// The names count from 1 and the days from 0, so the row for 6 days is "OpenDay7_User". Days
// without a row, such as 7 to 13, send nothing.
constexpr RetentionMarker kRetention[] = {
    {0, "OpenDay1_User", "User_Day_1_User", &MarksDatas::isOpenday1},
    {1, "OpenDay2_User", "User_Day_2_User", &MarksDatas::isOpenday2},
    {2, "OpenDay3_User", "User_Day_3_User", &MarksDatas::isOpenday3},
    {3, "OpenDay4_User", "User_Day_4_User", &MarksDatas::isOpenday4},
    {4, "OpenDay5_User", "User_Day_5_User", &MarksDatas::isOpenday5},
    {5, "OpenDay6_User", "User_Day_6_User", &MarksDatas::isOpenday6},
    {6, "OpenDay7_User", "User_Day_7_User", &MarksDatas::isOpenday7},
    {14, "OpenDay15_User", "User_Day_15_User", &MarksDatas::isOpenday15},
    {29, "OpenDay30_User", "User_Day_30_User", &MarksDatas::isOpenday30},
};

struct AdCountMarker {
    int count;
    const char* name;
    Flag flag;
    bool saves;
};

// The counts are matched exactly, not as minimums.
constexpr AdCountMarker kAdCounts[] = {
    {1, "Reward_Viedo1_Event", &MarksDatas::isReward1Ad, true},
    {3, "Reward_Viedo3_Event", &MarksDatas::isReward3Ad, true},
    {5, "Reward_Viedo5_Event", &MarksDatas::isReward5Ad, true},
    {7, "Reward_Viedo7_Event", &MarksDatas::isReward7Ad, true},
    // Its flag reaches the file with the next save.
    {10, "Reward_Viedo10_Event", &MarksDatas::isReward10Ad, false},
    {20, "Reward_Viedo20_Event", &MarksDatas::isReward20Ad, true},
};

struct RevenueTier {
    double amount;  // US dollars of ad revenue today
    const char* name;
    Flag flag;
};

constexpr RevenueTier kRevenueTiers[] = {
    {0.75, "AdLTV_OneDay_Top10Percent", &MarksDatas::isTop10Percent},
    {0.6, "AdLTV_OneDay_Top20Percent", &MarksDatas::isTop20Percent},
    {0.45, "AdLTV_OneDay_Top30Percent", &MarksDatas::isTop30Percent},
    {0.3, "AdLTV_OneDay_Top40Percent", &MarksDatas::isTop40Percent},
    {0.15, "AdLTV_OneDay_Top50Percent", &MarksDatas::isTop50Percent},
};

constexpr int64_t kSecondsPerDay = 86400;

// An unknown ad unit becomes None, and its revenue is still reported.
eg::analytics::AppMetricsService::AdType AdTypeOf(const std::string& adUnit) {
    using AdType = eg::analytics::AppMetricsService::AdType;
    if (adUnit == "rewarded_video") return AdType::Rewarded;
    if (adUnit == "banner") return AdType::Banner;
    if (adUnit == "interstitial") return AdType::Interstitial;
    return AdType::None;
}

// One progress event to product analytics, event analytics and app metrics, in that order.
template <class... A>
void ReportProgress(const std::string& event, const std::string& payload,
                    void (ProductAnalyticsManager::*product)(A...), void (AnalyticsManager::*events)(A...),
                    A... args) {
    // Without a network the event is dropped, not queued.
    if (!MiscData::network) return;
    // A is deduced from both method pointers and from the arguments, so the two managers' methods
    // must take exactly the same parameter types. A manager that does not exist is passed over and
    // the other reports still go out.
    if (auto* manager = ProductAnalyticsManager::Instance()) (manager->*product)(args...);
    if (auto* manager = AnalyticsManager::Instance()) (manager->*events)(args...);
    eg::analytics::appMetrics().reportEvent(event, payload);
}

}  // namespace

const AnalyticsSettings& MarkersSystem::Settings() {
    // Loaded on first use and then kept, so sending a marker does not read the file each time.
    if (!settings) settings = AnalyticsSettings::Load();
    return *settings;
}

// An empty token in the settings counts as missing. The empty result means "do not send", and each
// caller tests for it before tracking.
std::string MarkersSystem::Token(const std::string& name) {
    const auto& tokens = Settings().tokens;
    auto it = tokens.find(name);
    if (it != tokens.end() && !it->second.empty()) return it->second;
    eg::Log::error("no attribution token for " + name + " in config/analytics; not sent");
    return "";
}

void MarkersSystem::Send(const std::string& name) { SendAttribution(name, Token(name)); }

void MarkersSystem::Save() {
    // Without a GameSaver the flags change in memory only.
    if (auto* saver = GameSaver::Instance()) saver->SaveLocal(true);
}

void MarkersSystem::Init() {
    // Without a network, Init does not start the play-time tick either.
    if (!MiscData::network) return;
    MarkSignin();
    SignIn(GameData::userForeverData->userID);
    Timing();
}

void MarkersSystem::Timing() {
    // The guard keeps the tick from being added twice, which would count play time at double
    // speed.
    if (!isTiming) ClockEvent::AddEvent(Callback<>(this, &MarkersSystem::OnTick), isTiming);
}

void MarkersSystem::StopTiming() {
    // Names the same object and method that Timing added, so that the clock can find the entry to
    // remove.
    if (isTiming) ClockEvent::SudEvent(Callback<>(this, &MarkersSystem::OnTick), isTiming);
}

void MarkersSystem::onDestroy() {
    // Comes first, so the clock is not left with a callback into a destroyed object.
    StopTiming();
    Singleton<MarkersSystem>::onDestroy();
}

void MarkersSystem::OnTick() {
    // One tick counts as one second: the thresholds in kPlayTime are seconds, with 600 for the
    // 10-minute marker.
    GameData::marksDatas->allTime += 1;
    MarkPlayTime();
}

// The launch event goes out on every call, the "Launch_User" pair only while issStartGame is set.
void MarkersSystem::MarkSignin() {
    MarksDatas& marks = *GameData::marksDatas;
    Send("Launch_Event");
    SendAppEvent("Launch_Event");
    if (marks.issStartGame) {
        Send("Launch_User");
        SendAppEvent("Launch_User");
        marks.issStartGame = false;
    } else {
        // A later launch: the 10, 20 and 30-minute markers can no longer be sent.
        marks.first = false;
    }
    Save();
    MarkRetention();
    MarkLoading();
}

// isNewID is cleared at the end, so a new account is reported once. A missing token holds back
// only the attribution event; the app-metrics report has already gone.
void MarkersSystem::SignIn(const std::optional<std::string>& ID) {
    if (!MiscData::isNewID) return;
    eg::analytics::appMetrics().reportEvent("SignIn", SigninData{ID}.ToJson());
    if (const std::string token = Token("SignIn"); !token.empty())
        eg::analytics::attribution().trackEvent(token, std::nullopt);
    eg::Log::info("创建用户报告" + ID.value_or(""));
    MiscData::isNewID = false;
}

void MarkersSystem::MarkLoading() {
    MarksDatas& marks = *GameData::marksDatas;
    // The flag is saved once set, so later launches do not send the marker again.
    if (marks.loadingUser) return;
    Send("User_Join_Loading_User");
    marks.loadingUser = true;
    Save();
}

void MarkersSystem::MarkMain() {
    MarksDatas& marks = *GameData::marksDatas;
    if (marks.mainUser) return;
    Send("User_Join_Main_User");
    SendAppEvent("User_Join_Main_User");
    marks.mainUser = true;
    Save();
}

// Goes through the whole table on each tick, and several markers can be sent in one pass. With
// first cleared and allTime at 13000, the three first-run rows are skipped, the 210-minute marker
// (12600) is sent and the 420-minute one (25200) waits.
void MarkersSystem::MarkPlayTime() {
    MarksDatas& marks = *GameData::marksDatas;
    for (const PlayTimeMarker& m : kPlayTime) {
        if (m.firstRunOnly && !marks.first) continue;
        if (marks.*m.flag || marks.allTime < m.seconds) continue;
        Send(m.name);
        marks.*m.flag = true;
        Save();
    }
}

// Days are spans of 24 hours from sign-up, not calendar days: 90000 seconds after it, 90000 /
// 86400 gives 1 and "OpenDay2_User" is sent. Only the row for today is looked at, so a player who
// returns on day 3 gets "OpenDay4_User" and the missed days are not made up.
void MarkersSystem::MarkRetention() {
    MarksDatas& marks = *GameData::marksDatas;
    // Both stamps are UTC seconds; the division truncates, so the sign-up day is day 0.
    const int64_t days = (SaveClock::GetTimeStamp() - marks.SignupTime) / kSecondsPerDay;
    for (const RetentionMarker& m : kRetention) {
        if (m.days != days) continue;
        if (marks.*m.flag) return;
        Send(m.name);
        SendAppEvent(m.appEvent);
        marks.*m.flag = true;
        Save();
        return;
    }
}

// Sends an event for every call, a user marker for the first, and a count marker when adnum
// matches a row. adnum is only read here, so the caller must have updated it before.
void MarkersSystem::MarkAd() {
    MarksDatas& marks = *GameData::marksDatas;
    Send("RewardAds_Event");
    SendAppEvent("RewardAds_Event");
    if (!marks.isReward) {
        Send("RewardAds_User");
        SendAppEvent("RewardAds_User");
        marks.isReward = true;
        Save();
    }
    for (const AdCountMarker& m : kAdCounts) {
        // With adnum at 3 only the row for 3 matches. A count that passes a row without a call
        // here does not send that row later.
        if (m.count != marks.adnum || marks.*m.flag) continue;
        Send(m.name);
        SendAppEvent(m.name);
        marks.*m.flag = true;
        if (m.saves) Save();
    }
}

void MarkersSystem::Impression(const std::string& auctionID, const std::string& adUnit,
                               const std::string& precision, const std::string& instanceName,
                               const std::string& instanceId, const std::string& adNetwork,
                               const std::string& placement, double revenue) {
    if (!MiscData::network) return;
    // Added before AdImpression runs, because the revenue tiers there compare against the total
    // including this impression.
    GameData::marksDatas->adAmount += revenue;
    AdImpression(adNetwork, revenue, instanceName, adUnit);

    eg::analytics::AppMetricsService::AdRevenue report;
    report.amount = revenue;
    report.currency = "USD";
    report.adType = AdTypeOf(adUnit);
    report.adNetwork = adNetwork;
    report.adUnitId = auctionID;
    report.adUnitName = instanceName;
    report.placementId = instanceId;
    report.placementName = placement;
    report.precision = precision;
    if (adUnit == "rewarded_video") {
        if (auto* product = ProductAnalyticsManager::Instance()) product->DotAdReward();
        // A missing token skips only this attribution event; the app-metrics report below is sent
        // regardless.
        if (const std::string token = Token("RewardedVideoRevenue"); !token.empty())
            eg::analytics::attribution().trackEvent(
                token, std::nullopt, eg::analytics::AttributionService::Revenue{revenue, "USD"});
    }
    eg::analytics::appMetrics().reportAdRevenue(report);
}

void MarkersSystem::AdImpression(const std::string& adNetwork, double revenue,
                                 const std::string& instanceName, const std::string& adUnit) {
    // Until the service is ready, no event is sent and no tier flag is set. The revenue is already
    // in adAmount, so the first impression after that sends the tiers reached meanwhile.
    if (!MiscData::isAppAnalytics) return;
    auto& app = eg::analytics::appAnalytics();
    app.logEvent("ad_impression", {{"ad_platform", Settings().adPlatform},
                                   {"ad_source", adNetwork},
                                   {"ad_unit_name", instanceName},
                                   {"ad_format", adUnit},
                                   {"currency", "USD"},
                                   {"value", revenue}});
    // An impression that earned nothing has its "ad_impression" event but no revenue event.
    if (revenue > 0) app.logEvent("Ad_Impression_Revenue", {{"value", revenue}});
    MarksDatas& marks = *GameData::marksDatas;
    for (const RevenueTier& tier : kRevenueTiers) {
        if (marks.*tier.flag || marks.adAmount < tier.amount) continue;
        app.logEvent(tier.name);
        marks.*tier.flag = true;
    }
}

void MarkersSystem::DotPass(int index, int level) {
    ReportProgress("Pass", PassData{index, level}.ToJson(), &ProductAnalyticsManager::Pass,
                   &AnalyticsManager::Pass, index, level);
}

void MarkersSystem::DotPassDungeons(int index, int level) {
    ReportProgress("PassDungeons", PassData{index, level}.ToJson(), &ProductAnalyticsManager::PassDungeons,
                   &AnalyticsManager::PassDungeons, index, level);
}

void MarkersSystem::DotWin(bool isDuneons, int index, int level) {
    ReportProgress("Win", WarEndData{isDuneons, index, level}.ToJson(), &ProductAnalyticsManager::Win,
                   &AnalyticsManager::Win, isDuneons, index, level);
}

void MarkersSystem::DotLose(bool isDuneons, int index, int level) {
    ReportProgress("Lose", WarEndData{isDuneons, index, level}.ToJson(), &ProductAnalyticsManager::Lose,
                   &AnalyticsManager::Lose, isDuneons, index, level);
}

// eventId is the marker's name and pass its attribution token; the service tracks by the token and
// gets the name along with it.
void MarkersSystem::SendAttribution(const std::string& eventId, const std::string& pass) {
    if (pass.empty()) return;  // the settings lack it; logged where it was looked up
    eg::analytics::attribution().trackEvent(pass, eventId);
    eg::Log::info("Event:" + eventId);
}

// Needs no token, so an app event goes out even when the attribution marker of the same name has
// none.
void MarkersSystem::SendAppEvent(const std::string& name) { eg::analytics::appAnalytics().logEvent(name); }

void MarkersSystem::GetCard(int, int) {}
