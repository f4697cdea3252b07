// The analytics and attribution services the game reports to, each behind a small interface.
//
// The stand-ins behind them really work: each appends every event it is sent to its own log,
// "<data folder>/services/<service>.jsonl" (see ServiceFiles.h), stamped with the user id the game
// gave it. Their behaviour (the dependency check's answer, the tracking-authorisation question)
// comes from resources/config/analytics.json, key "standIn", which a tester or a test overrides
// with "<data folder>/services/analytics.json".
//
// Contract:
// - Main thread only. Sending an event never waits and never fails the caller.
// - Answers (the dependency check, the tracking-authorisation question) arrive on a later frame
//   through the frame loop, never inside the call that asked.
// - The services live for the process, as the real ones do; `resetAnalyticsServices` gives fresh
//   ones (tests).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Task.h"

namespace eg::analytics {

/// Event analytics: progression events with a status and up to three names.
class EventAnalyticsService {
  public:
    enum class ProgressionStatus { Start, Complete, Fail };
    enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

    virtual ~EventAnalyticsService() = default;
    /// Lets the service take the ad network's impression data from now on (`adImpression`).
    virtual void subscribeToAdImpressions() = 0;
    /// Whether the device asks the player before tracking (a phone's privacy prompt).
    virtual bool needsTrackingAuthorization() = 0;
    /// Asks the player; `listener` gets the answer on a later frame (or never, with no answer).
    virtual void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) = 0;
    virtual void setCustomUserId(const std::string& id) = 0;
    virtual void initialize() = 0;
    virtual bool initialized() const = 0;
    /// One progression event; empty names are left out.
    virtual void progressionEvent(ProgressionStatus status, const std::string& name1,
                                  const std::string& name2 = "", const std::string& name3 = "") = 0;
    /// The ad network's impression data; kept only once subscribed.
    virtual void adImpression(const nlohmann::json& data) = 0;
};

/// App analytics: a user id, named events with parameters, a dependency check at start.
class AppAnalyticsService {
  public:
    /// The check's answers; `UnavailableOther` is also the value before any answer.
    enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

    virtual ~AppAnalyticsService() = default;
    virtual void setUserId(const std::string& id) = 0;
    /// Completes on a later frame with the check's answer, fails with an error, or (with no
    /// answer) never completes; the caller brings its own time-out.
    virtual Task<DependencyStatus> checkAndFixDependencies() = 0;
    /// Touches the default app instance, which creates it.
    virtual void defaultInstance() = 0;
    virtual void logEvent(const std::string& name,
                          const nlohmann::json& params = nlohmann::json::object()) = 0;
};

/// The text of a dependency status for log lines.
std::string dependencyStatusName(AppAnalyticsService::DependencyStatus status);

/// Product analytics: events with named properties for an identified user.
class ProductAnalyticsService {
  public:
    virtual ~ProductAnalyticsService() = default;
    virtual void initialize() = 0;
    virtual void identify(const std::string& id) = 0;
    virtual void track(const std::string& name,
                       const nlohmann::json& properties = nlohmann::json::object()) = 0;
};

/// Attribution: events identified by the account's token, optionally with revenue.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    struct Revenue {
        double amount = 0;
        std::string currency;
    };
    virtual void trackEvent(const std::string& token, const std::optional<std::string>& transactionId,
                            const std::optional<Revenue>& revenue = std::nullopt) = 0;
};

/// Install attribution: connects with the account's API key and the user id.
class InstallAttributionService {
  public:
    enum class AppStore { GooglePlay };

    virtual ~InstallAttributionService() = default;
    /// Selects the account; the key is never written to a log.
    virtual void useApiKey(const std::string& apiKey) = 0;
    virtual void setAppStore(AppStore store) = 0;
    virtual void setCustomerUserId(const std::string& id) = 0;
    /// Reports the install or the session; without an API key nothing is sent (logged).
    virtual void connect() = 0;
};

/// App metrics: named events with JSON text parameters, and ad revenue reports.
class AppMetricsService {
  public:
    enum class AdType { None, Rewarded, Banner, Interstitial };
    struct AdRevenue {
        double amount = 0;
        std::string currency;
        AdType adType = AdType::None;
        std::string adNetwork;
        std::string adUnitId;
        std::string adUnitName;
        std::string placementId;
        std::string placementName;
        std::string precision;
    };

    virtual ~AppMetricsService() = default;
    /// `json` is kept as the text it is, so the log shows exactly what was sent.
    virtual void reportEvent(const std::string& name, const std::string& json) = 0;
    virtual void reportAdRevenue(const AdRevenue& revenue) = 0;
};

EventAnalyticsService& eventAnalytics();
AppAnalyticsService& appAnalytics();
ProductAnalyticsService& productAnalytics();
AttributionService& attribution();
InstallAttributionService& installAttribution();
AppMetricsService& appMetrics();

/// Fresh stand-ins with no user ids, subscriptions or pending answers.
void resetAnalyticsServices();

}  // namespace eg::analytics
