// The game's one contact with the ad-mediation service: starts it, tracks the banner and the
// interstitial being ready, shows rewarded videos and keeps the one pending reward until it is earned.
#pragma once

#include <functional>
#include <string>

#include "core/framework/Singleton.h"

namespace eg {
struct ImpressionData;
}

class AdNetworkManager : public Singleton<AdNetworkManager> {
  public:
    AdNetworkManager();

    /// Starts the service once per process; its readiness is reported later.
    void Init();
    /// Stores `callback` as the pending reward, replacing any earlier one, and shows a rewarded video.
    void OnVideoAD(std::function<void()> callback);
    /// Shows a rewarded video when the service has one, else the tip "ad/NoAD".
    void ShowRewardedVideo();
    /// True: the interstitial was asked to show, and `onShown` runs once the service reports it
    /// shown. A show that fails, or is not reported shown within "interstitialTimeoutSeconds" of
    /// the settings "config/ads" (real seconds, 10 by default), drops `onShown` and shows the tip
    /// "ad/NoAD"; a report after that runs nothing. False: none was ready and the tip showed.
    bool InterstitialAD(std::function<void()> onShown = {});
    /// Displays the banner if one has loaded.
    void ShowBanner();
    void HideBanner();
    void AgreeConsent();
    void NotAgreeConsent();

    /// A reward is waiting for the service's reward report.
    bool HasPendingReward() const { return static_cast<bool>(callback); }

    // Service reports.
    void SdkInitializationCompletedEvent();
    void BannerOnAdLoadedEvent();
    void RewardedVideoOnAdRewardedEvent();
    void InterstitialOnAdReadyEvent();
    void InterstitialOnAdClosedEvent();
    void InterstitialOnAdShowFailedEvent();
    void InterstitialOnAdShowSucceededEvent();
    void ImpressionDataReadyEvent(const eg::ImpressionData& impression);

  protected:
    void onEnable() override;
    void onAppPause(bool paused) override;

  private:
    std::string appKey;
    bool isBannerReady = false;
    bool isInterstitialReady = false;
    std::function<void()> callback;
    bool isSubscribed = false;
    // What the interstitial being shown pays once it is reported shown, and which show that is.
    std::function<void()> onInterstitialShown;
    int interstitialShow = 0;

    void InitStart();
    void OnCompleteVideoAD();
    void ShowNoAdTip();
    void DropInterstitialPayment(const std::string& why);
    bool IsEuropeanRegion() const;
};
