// A local ad network that really shows ads: a full-screen rewarded video with a countdown, a close
// button and a claim at the end, an interstitial with a close button, and a banner strip at the
// bottom, each drawn on a screen-space canvas of its own above everything else.
//
// Availability, fill and outcome come from the "local" section of the "ads" service settings
// (resources/config/ads.json, overridable by "<data folder>/services/ads.json"), read again at every
// call, so a tester can drive every path; a test can also queue outcomes. Every ad shown is
// appended as one JSON line to "<data folder>/services/ads.jsonl".
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Ref.h"
#include "platform/standins/ads/AdMediation.h"

namespace eg {

class Object;
class Text;
class Image;

class LocalAdNetwork : public AdMediation {
  public:
    enum class Format { Banner, Interstitial, Rewarded };
    /// How a shown ad ends. Player: the screen waits for the player's presses. Completed: it plays
    /// to its end and (rewarded) claims by itself. Closed: it closes itself halfway. Failed: the
    /// show fails at once. NoAnswer: nothing is shown and nothing is ever reported.
    enum class Outcome { Player, Completed, Closed, Failed, NoAnswer };

    /// Names of the screens' root objects; their buttons are "<root>/close" and "<root>/claim".
    static constexpr const char* kRewardedScreen = "LocalAdRewarded";
    static constexpr const char* kInterstitialScreen = "LocalAdInterstitial";
    static constexpr const char* kBannerStrip = "LocalAdBanner";

    LocalAdNetwork();
    ~LocalAdNetwork() override;

    void initAdQuality(const std::string& appKey) override;
    void setUserId(const std::string& userId) override;
    void setMetaData(const std::string& key, const std::string& value) override;
    void validateIntegration() override;
    void shouldTrackNetworkState(bool track) override;
    void init(const std::string& appKey) override;
    void loadBanner(BannerSize size, BannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;
    void loadInterstitial() override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() override;
    void showRewardedVideo() override;
    void setConsent(bool consent) override;
    void onApplicationPause(bool paused) override;

    /// The next show of `format` ends this way, whatever the settings say (first in, first out).
    void queueOutcome(Format format, Outcome outcome);
    /// Every call the game made, in order, as "name" or "name argument" (tests and the log).
    const std::vector<std::string>& calls() const { return calls_; }
    const std::vector<std::pair<std::string, std::string>>& metaData() const { return metaData_; }
    bool initialised() const { return initialised_; }
    bool bannerShown() const;
    /// A rewarded video or an interstitial is on the screen.
    bool fullScreenShowing() const { return screen_.has_value(); }

    static std::optional<Outcome> parseOutcome(std::string_view text);

  private:
    struct Screen {
        Format format = Format::Rewarded;
        Outcome outcome = Outcome::Player;
        double length = 5;
        double elapsed = 0;
        bool finished = false;  // the countdown ran out
        Ref<Object> root;
        Ref<Text> countdown;
        Ref<Image> progress;
        Ref<Object> claim;
        ImpressionData impression;
    };

    std::vector<std::string> calls_;
    std::vector<std::pair<std::string, std::string>> metaData_;
    std::string userId_;
    bool started_ = false, initialised_ = false, paused_ = false;
    bool bannerLoaded_ = false, interstitialLoaded_ = false, rewardedAvailable_ = false;
    std::optional<Screen> screen_;
    Ref<Object> banner_;
    std::deque<Outcome> queuedInterstitial_, queuedRewarded_;
    int auctions_ = 0;
    // Timers and button handlers hold this weakly: they outlive the network when a test replaces it.
    std::shared_ptr<int> token_ = std::make_shared<int>(0);

    nlohmann::json settings() const;
    nlohmann::json formatSettings(const char* key) const;
    Outcome outcomeFor(Format format);
    void later(std::function<void()> fn);
    void record(std::string call, bool logArgument = true);
    void appendLine(const ImpressionData& impression, const std::string& outcome);
    ImpressionData impressionFor(Format format);
    void refillRewarded();

    void openScreen(Format format, Outcome outcome);
    void tick();
    void claim();
    void close();
    void endScreen(const char* outcome);
};

}  // namespace eg
