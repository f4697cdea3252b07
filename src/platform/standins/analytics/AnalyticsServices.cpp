/*
 * Answers the analytics and attribution interfaces with local objects that turn calls into events
 * for services::appendEvent, each under a log name of its own. The accessors at the end return
 * members of one shared set, which is built on first use and replaced as a whole by a reset. User
 * ids and flags are kept per service, so an id given to one is unknown to the others and marks
 * only events sent after it was set. Settings steer just the tracking question and the dependency
 * check; their answers go through services::answerLater.
 */
#include "platform/standins/analytics/AnalyticsServices.h"

#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/standins/ServiceFiles.h"

namespace eg::analytics {

namespace {

// The setting is asked for at each call and not cached here, so the two methods that use it hold
// no mode of their own.
std::string standInMode(const std::string& key, const std::string& fallback) {
    return services::readStandIn("analytics", key, fallback);
}

class LocalEventAnalytics final : public EventAnalyticsService {
  public:
    void subscribeToAdImpressions() override { subscribed_ = true; }

    bool needsTrackingAuthorization() override {
        // Everything but "not_required" counts as needing the question, "no_answer" and unknown
        // texts included.
        return standInMode("trackingAuthorization", "not_required") != "not_required";
    }

    void requestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) override {
        const std::string mode = standInMode("trackingAuthorization", "not_required");
        // This stays the answer for any mode not matched below, so "not_required" or a misspelt
        // mode gives NotDetermined. Only "no_answer" leaves the listener uncalled.
        TrackingAuthorization answer = TrackingAuthorization::NotDetermined;
        if (mode == "restricted")
            answer = TrackingAuthorization::Restricted;
        else if (mode == "denied")
            answer = TrackingAuthorization::Denied;
        else if (mode == "authorized")
            answer = TrackingAuthorization::Authorized;
        else if (mode == "no_answer")
            return;
        // The listener is moved into the callback because this call has returned by the time it
        // runs. It is called unchecked, so it must not be empty.
        services::answerLater(0, [listener = std::move(listener), answer] { listener(answer); });
    }

    void setCustomUserId(const std::string& id) override { user_ = id; }
    void initialize() override { initialized_ = true; }
    bool initialized() const override { return initialized_; }

    void progressionEvent(ProgressionStatus status, const std::string& name1, const std::string& name2,
                          const std::string& name3) override {
        // Indexed by the enum's numeric value, so the texts must keep the order of
        // ProgressionStatus: Complete is 1 and gives "complete". A new status needs its text here
        // too.
        static const char* const kStatus[] = {"start", "complete", "fail"};
        // Empty names are skipped wherever they stand: "world1", "", "level3" become ["world1",
        // "level3"], so an index in the array does not tell which argument a name came from.
        nlohmann::json names = nlohmann::json::array();
        for (const std::string* name : {&name1, &name2, &name3})
            if (!name->empty()) names.push_back(*name);
        services::appendEvent("event_analytics", "progression",
                              {{"status", kStatus[static_cast<int>(status)]}, {"names", names}}, user_);
    }

    void adImpression(const nlohmann::json& data) override {
        // Impressions that come before the subscription are dropped, not held back for later.
        if (subscribed_) services::appendEvent("event_analytics", "ad_impression", data, user_);
    }

  private:
    bool subscribed_ = false;
    bool initialized_ = false;
    // Unset until the game gives an id, which keeps "no id yet" apart from an empty id.
    std::optional<std::string> user_;
};

class LocalAppAnalytics final : public AppAnalyticsService {
  public:
    void setUserId(const std::string& id) override { user_ = id; }

    Task<DependencyStatus> checkAndFixDependencies() override {
        const std::string mode = standInMode("dependencyCheck", "available");
        CompletionSource<DependencyStatus> answer;
        // No completion is scheduled on this path, so the returned task stays pending and a caller
        // without a time-out waits forever.
        if (mode == "no_answer") return answer.task();
        if (mode == "error") {
            // The source is captured by value since this function returns first; mutable lets the
            // captured copy be completed.
            services::answerLater(0, [answer]() mutable {
                answer.setError(std::make_exception_ptr(std::runtime_error("dependency check failed")));
            });
        } else {
            // Texts other than "available" and "missing" fall through to UnavailableOther, so a
            // misspelt mode reads as an unavailable dependency, not as an error.
            const DependencyStatus status = mode == "available" ? DependencyStatus::Available
                                            : mode == "missing" ? DependencyStatus::UnavailableMissing
                                                                : DependencyStatus::UnavailableOther;
            services::answerLater(0, [answer, status]() mutable { answer.setResult(status); });
        }
        return answer.task();
    }

    void defaultInstance() override { Log::info("app analytics: default app instance ready"); }

    void logEvent(const std::string& name, const nlohmann::json& params) override {
        services::appendEvent("app_analytics", name, params, user_);
    }

  private:
    std::optional<std::string> user_;
};

class LocalProductAnalytics final : public ProductAnalyticsService {
  public:
    // Nothing to set up: track works whether or not this was called.
    void initialize() override {}
    void identify(const std::string& id) override { user_ = id; }
    void track(const std::string& name, const nlohmann::json& properties) override {
        services::appendEvent("product_analytics", name, properties, user_);
    }

  private:
    std::optional<std::string> user_;
};

class LocalAttribution final : public AttributionService {
  public:
    // The token serves as the event's name, and no user id is passed on.
    void trackEvent(const std::string& token, const std::optional<std::string>& transactionId,
                    const std::optional<Revenue>& revenue) override {
        // Starts as an object because a default json value is null; an event without extras then
        // carries {}. With transaction "T1" and 4.99 USD it carries transactionId, revenue and
        // currency.
        nlohmann::json params = nlohmann::json::object();
        if (transactionId) params["transactionId"] = *transactionId;
        if (revenue) {
            params["revenue"] = revenue->amount;
            params["currency"] = revenue->currency;
        }
        services::appendEvent("attribution", token, params);
    }
};

class LocalInstallAttribution final : public InstallAttributionService {
  public:
    void useApiKey(const std::string& apiKey) override { apiKey_ = apiKey; }
    void setAppStore(AppStore) override { store_ = "google_play"; }
    void setCustomerUserId(const std::string& id) override { user_ = id; }
    // Call it after the setters: it sends the store and user id as they stand now. The key is only
    // checked for being present and is not part of the event.
    void connect() override {
        if (apiKey_.empty()) {
            Log::error("install attribution: no API key, nothing was sent");
            return;
        }
        services::appendEvent("install_attribution", "connect", {{"store", store_}}, user_);
    }

  private:
    std::string apiKey_;
    std::string store_;
    std::optional<std::string> user_;
};

class LocalAppMetrics final : public AppMetricsService {
  public:
    void reportEvent(const std::string& name, const std::string& json) override {
        // The text is not parsed here, so malformed JSON is not rejected.
        services::appendEvent("app_metrics", name, json);
    }

    void reportAdRevenue(const AdRevenue& r) override {
        // Same order as AdType, whose value is the index: Banner is 2 and gives "banner".
        static const char* const kType[] = {"none", "rewarded", "banner", "interstitial"};
        services::appendEvent("app_metrics", "ad_revenue",
                              {{"amount", r.amount},
                               {"currency", r.currency},
                               {"adType", kType[static_cast<int>(r.adType)]},
                               {"adNetwork", r.adNetwork},
                               {"adUnitId", r.adUnitId},
                               {"adUnitName", r.adUnitName},
                               {"placementId", r.placementId},
                               {"placementName", r.placementName},
                               {"precision", r.precision}});
    }
};

// Held together so that one assignment renews every service at once.
struct StandIns {
    LocalEventAnalytics event;
    LocalAppAnalytics app;
    LocalProductAnalytics product;
    LocalAttribution attribution;
    LocalInstallAttribution install;
    LocalAppMetrics metrics;
};

// Returns the pointer itself by reference, which lets the reset swap the whole set.
std::unique_ptr<StandIns>& standIns() {
    static std::unique_ptr<StandIns> services = std::make_unique<StandIns>();
    return services;
}

}  // namespace

std::string dependencyStatusName(AppAnalyticsService::DependencyStatus status) {
    switch (status) {
        case AppAnalyticsService::DependencyStatus::Available:
            return "Available";
        case AppAnalyticsService::DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case AppAnalyticsService::DependencyStatus::UnavailableOther:
            // Leaves the switch for the shared return below, which also covers a value outside the
            // enum.
            break;
    }
    return "UnavailableOther";
}

EventAnalyticsService& eventAnalytics() { return standIns()->event; }
AppAnalyticsService& appAnalytics() { return standIns()->app; }
ProductAnalyticsService& productAnalytics() { return standIns()->product; }
AttributionService& attribution() { return standIns()->attribution; }
InstallAttributionService& installAttribution() { return standIns()->install; }
AppMetricsService& appMetrics() { return standIns()->metrics; }

// The old set is destroyed here, so references taken from the accessors before are invalid; fetch
// them again.
void resetAnalyticsServices() { standIns() = std::make_unique<StandIns>(); }

}  // namespace eg::analytics
