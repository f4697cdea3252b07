// The ad-mediation service: banner, interstitial and rewarded video, with the service's reports.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eg {

/// What the service reports. Report handlers run on the main thread, always on a frame after the
/// call that caused them, never inside it.
enum class AdReport {
    InitCompleted,
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    RewardedOpened,
    RewardedClosed,
    RewardedAvailable,
    RewardedUnavailable,
    RewardedShowFailed,
    RewardedClicked,
    RewardedRewarded,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialClicked,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClosed,
};

/// One ad impression as the service describes it; revenue is absent when the network gave none.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;  // "rewarded_video", "interstitial" or "banner"
    std::string precision;
    std::string instanceName;
    std::string instanceId;
    std::string placement;
    std::string adNetwork;
    std::optional<double> revenue;
};

enum class BannerSize { Standard };
enum class BannerPosition { Top, Bottom };

class AdMediation {
  public:
    virtual ~AdMediation() { *alive_ = false; }

    /// The service of the current engine: the local ad network unless a test installed another.
    /// It lives until the engine shuts down.
    static AdMediation& current();
    /// Replaces the current engine's service (tests); the old one is destroyed now.
    static void install(std::unique_ptr<AdMediation> service);

    /// Handlers stay subscribed for the service's life. A handler that throws is logged and the
    /// others still run.
    void on(AdReport report, std::function<void()> handler);
    void onImpression(std::function<void(const ImpressionData&)> handler);

    virtual void initAdQuality(const std::string& appKey) = 0;
    virtual void setUserId(const std::string& userId) = 0;
    /// Sent before init; the service applies them to every ad it asks for.
    virtual void setMetaData(const std::string& key, const std::string& value) = 0;
    /// Logs whether the service's networks are set up.
    virtual void validateIntegration() = 0;
    virtual void shouldTrackNetworkState(bool track) = 0;
    /// Starts the service; InitCompleted is reported later, or never (offline).
    virtual void init(const std::string& appKey) = 0;
    virtual void loadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    virtual void setConsent(bool consent) = 0;
    virtual void onApplicationPause(bool paused) = 0;

  protected:
    /// Delivers a report to its handlers at the next frame's task phase.
    void report(AdReport report);
    void reportImpression(ImpressionData data);

  private:
    std::vector<std::pair<AdReport, std::function<void()>>> handlers_;
    std::vector<std::function<void(const ImpressionData&)>> impressionHandlers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    template <class F>
    void post(F deliver);
};

}  // namespace eg
