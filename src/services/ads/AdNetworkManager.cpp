/*
 * Passes the game's ad requests to the mediation service and turns the service's reports back into
 * payments. Init starts the service, and its completion report loads the first interstitial and a
 * hidden banner. Ready reports set flags that the show methods test, and a request that finds no
 * ad ends in the "ad/NoAD" tip. Two slots hold what is owed: callback for a rewarded video and
 * onInterstitialShown for an interstitial. Each slot is filled before its ad is requested and
 * emptied before its function runs, so one request pays at most once.
 */
#include "services/ads/AdNetworkManager.h"

#include <algorithm>
#include <cstdlib>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/standins/ServiceFiles.h"
#include "platform/standins/ads/AdMediation.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/MarkersSystem.h"
#include "ui/popups/MsgManager.h"

EG_COMPONENT(AdNetworkManager) {}

namespace {

// Fetched anew in each method, so no reference to the service is kept between calls.
eg::AdMediation& Service() { return eg::AdMediation::current(); }

// Exactly nine characters, digits or lower-case a to f: "12ab34cd5" passes, while "12AB34CD5" and
// an empty key fail.
bool IsAppKey(const std::string& key) {
    return key.size() == 9 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

AdNetworkManager::AdNetworkManager() {
    // The key belongs to the ad-mediation account: it is a setting, never code.
    appKey = eg::services::settingString(eg::services::readSettings("ads"), "appKey", appKey);
    // A bad key is only logged here; Init tests it again and refuses to start the service.
    if (!IsAppKey(appKey))
        eg::Log::error(
            "=== AdNetworkManager: the ad app key in config/ads.json is missing or not 9 hex digits ===");
}

// Registers the handlers once, however often the component is enabled. A second registration would
// run every handler twice and so count each impression's revenue twice.
void AdNetworkManager::onEnable() {
    if (isSubscribed) return;
    isSubscribed = true;
    // The service can hold these handlers longer than the component lives, so they keep a Ref and
    // test it instead of capturing this.
    eg::Ref<AdNetworkManager> self(this);
    auto& service = Service();
    auto on = [&](eg::AdReport report, void (AdNetworkManager::*handler)()) {
        // self and handler are captured by value because the stored handler runs after this
        // method, and its locals, are gone.
        service.on(report, [self, handler] {
            if (auto* me = self.get()) (me->*handler)();
        });
    };
    on(eg::AdReport::InitCompleted, &AdNetworkManager::SdkInitializationCompletedEvent);
    on(eg::AdReport::BannerLoaded, &AdNetworkManager::BannerOnAdLoadedEvent);
    on(eg::AdReport::RewardedRewarded, &AdNetworkManager::RewardedVideoOnAdRewardedEvent);
    on(eg::AdReport::InterstitialReady, &AdNetworkManager::InterstitialOnAdReadyEvent);
    on(eg::AdReport::InterstitialClosed, &AdNetworkManager::InterstitialOnAdClosedEvent);
    on(eg::AdReport::InterstitialShowFailed, &AdNetworkManager::InterstitialOnAdShowFailedEvent);
    on(eg::AdReport::InterstitialShowSucceeded, &AdNetworkManager::InterstitialOnAdShowSucceededEvent);
    service.onImpression([self](const eg::ImpressionData& impression) {
        if (auto* me = self.get()) me->ImpressionDataReadyEvent(impression);
    });
}

void AdNetworkManager::onAppPause(bool paused) { Service().onApplicationPause(paused); }

void AdNetworkManager::Init() {
    if (MiscData::isAdNetwork) return;
    if (!IsAppKey(appKey)) {
        eg::Log::error("=== AdNetworkManager: no valid app key, the ad network is not started ===");
        return;
    }
    Service().initAdQuality(appKey);
    // A blank id is left out. The test also rules out null, which makes the dereference below
    // valid.
    if (!IsBlankId(GameData::userForeverData->userID))
        Service().setUserId(*GameData::userForeverData->userID);
    InitStart();
}

// The metadata goes in before init, so the service already has it when it starts.
void AdNetworkManager::InitStart() {
    auto& service = Service();
    service.setMetaData("is_child_directed", "false");
    service.setMetaData("do_not_sell", "true");
    service.validateIntegration();
    service.shouldTrackNetworkState(true);
    service.init(appKey);
}

void AdNetworkManager::SdkInitializationCompletedEvent() {
    // Init returns at once from here on.
    MiscData::isAdNetwork = true;
    Service().loadInterstitial();
    Service().loadBanner(eg::BannerSize::Standard, eg::BannerPosition::Bottom);
    Service().hideBanner();  // shown only while a battle runs
    eg::Log::info("=== AdNetworkManager 广告网络启动完成 ===");
}

// Nothing here clears the flag again: one loaded banner is enough for ShowBanner from then on.
void AdNetworkManager::BannerOnAdLoadedEvent() { isBannerReady = true; }

void AdNetworkManager::RewardedVideoOnAdRewardedEvent() {
    OnCompleteVideoAD();
    eg::Log::info("领取奖励");
}

void AdNetworkManager::OnCompleteVideoAD() {
    eg::Log::info("看完广告获得奖励");
    // A reward report with nothing pending, such as a second one for the same video, pays nothing.
    if (!callback) return;
    // Out of the slot before it runs: a handler that throws cannot be paid again by a later report,
    // and a handler may ask for a new ad of its own.
    auto reward = std::move(callback);
    // A moved-from std::function is not guaranteed to be empty, so the slot is cleared explicitly;
    // HasPendingReward and the test above rely on it.
    callback = nullptr;
    reward();
    eg::Log::info("获得完成");
}

void AdNetworkManager::InterstitialOnAdReadyEvent() {
    eg::Log::info("准备好插屏广告");
    isInterstitialReady = true;
}

// One interstitial is loaded per show, so the ad-coin popup can offer the next one.
void AdNetworkManager::InterstitialOnAdClosedEvent() { Service().loadInterstitial(); }

void AdNetworkManager::InterstitialOnAdShowFailedEvent() {
    // The payment is dropped before the next load, so nothing owed for the failed show is left
    // when another ad becomes ready.
    DropInterstitialPayment("the interstitial failed to show");
    Service().loadInterstitial();
}

void AdNetworkManager::InterstitialOnAdShowSucceededEvent() {
    // Empty when the show was requested without a payment, or when the time-out has already
    // dropped it; a late report then does nothing.
    if (!onInterstitialShown) return;
    // Out of the slot before it runs, so it pays once whatever it does.
    auto pay = std::move(onInterstitialShown);
    onInterstitialShown = nullptr;
    pay();
}

// Does nothing when the slot is empty. The timer of a show that has already paid therefore ends
// here, without a warning or a tip.
void AdNetworkManager::DropInterstitialPayment(const std::string& why) {
    if (!onInterstitialShown) return;
    onInterstitialShown = nullptr;
    eg::Log::warning("=== AdNetworkManager: " + why + ", nothing is paid ===");
    ShowNoAdTip();
}

// An impression without a revenue figure is still reported, with revenue 0.
void AdNetworkManager::ImpressionDataReadyEvent(const eg::ImpressionData& impression) {
    if (auto* markers = MarkersSystem::Instance())
        markers->Impression(impression.auctionId, impression.adUnit, impression.precision,
                            impression.instanceName, impression.instanceId, impression.adNetwork,
                            impression.placement, impression.revenue.value_or(0.0));
}

void AdNetworkManager::OnVideoAD(std::function<void()> action) {
    // Stored before the video is requested, so the reward report finds it however soon it comes.
    callback = std::move(action);
    ShowRewardedVideo();
}

void AdNetworkManager::ShowRewardedVideo() {
    eg::Log::info("=== AdNetworkManager 请求激励视频 ===");
    if (Service().isRewardedVideoAvailable())
        Service().showRewardedVideo();
    else
        ShowNoAdTip();
}

bool AdNetworkManager::InterstitialAD(std::function<void()> onShown) {
    if (!isInterstitialReady) {
        ShowNoAdTip();
        return false;
    }
    // Each interstitial shows once: only the next ready report makes another one available.
    isInterstitialReady = false;
    onInterstitialShown = std::move(onShown);
    // Numbers the shows so that a timer can tell its own from a later one. If show 1 is paid after
    // 2 seconds and show 2 starts at 6, the timer of show 1 fires at 10, finds interstitialShow at
    // 2 instead of 1 and leaves the second payment alone.
    const int show = ++interstitialShow;
    // Read at each show, so a changed limit applies from the next interstitial.
    const double limit = eg::services::settingSeconds(eg::services::readSettings("ads"),
                                                      "interstitialTimeoutSeconds", 10, "ads");
    eg::Ref<AdNetworkManager> self(this);
    eg::Engine::current().afterRealSeconds(limit, [self, show] {
        if (auto* me = self.get(); me && me->interstitialShow == show)
            me->DropInterstitialPayment("the interstitial was not reported shown in time");
    });
    // Requested last: the payment and its timer are in place even if the service reports during
    // this call.
    Service().showInterstitial();
    return true;
}

void AdNetworkManager::ShowNoAdTip() {
    eg::Log::info("=== AdNetworkManager 没有可播放的广告 (ad/NoAD) ===");
    if (auto* msg = MsgManager::Instance()) msg->OnTips("ad/NoAD");
}

void AdNetworkManager::ShowBanner() {
    if (isBannerReady)
        Service().displayBanner();
    else
        eg::Log::info("Banner没有准备好");
}

void AdNetworkManager::HideBanner() { Service().hideBanner(); }

void AdNetworkManager::AgreeConsent() { Service().setConsent(true); }

void AdNetworkManager::NotAgreeConsent() { Service().setConsent(false); }

// Takes the two characters after the first underscore: "de_DE.UTF-8" gives "DE" and true,
// "en_US.UTF-8" gives "US" and false. The comparison is case-sensitive.
bool AdNetworkManager::IsEuropeanRegion() const {
    // The region of the current culture: the part after the language in a name such as "de_DE.UTF-8".
    const char* lang = std::getenv("LC_ALL");
    // An LC_ALL that is set but empty counts as unset.
    if (!lang || !*lang) lang = std::getenv("LANG");
    const std::string name = lang ? lang : "";
    const auto under = name.find('_');
    // A name such as "C" has no region, and "de_D" is too short for one (2 + 3 is more than 4);
    // both give false.
    if (under == std::string::npos || under + 3 > name.size()) return false;
    const std::string region = name.substr(under + 1, 2);
    for (const char* code : {"AT", "BE", "DE", "FR", "IT", "ES"})
        if (region == code) return true;
    return false;
}
