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
    /// True: the interstitial was asked to show. False: none was ready and the tip "ad/NoAD" showed.
    bool InterstitialAD();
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

    void InitStart();
    void OnCompleteVideoAD();
    void ShowNoAdTip();
    bool IsEuropeanRegion() const;
};
