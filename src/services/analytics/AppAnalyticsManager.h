// The app-analytics service's start: the dependency check with the player id. Its events are sent
// by the markers.
#pragma once

#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/standins/analytics/AnalyticsServices.h"

class AppAnalyticsManager : public eg::Component {
  public:
    using DependencyStatus = eg::analytics::AppAnalyticsService::DependencyStatus;

    /// The component woken last; null once it is destroyed.
    static inline eg::Ref<AppAnalyticsManager> Instance;

    /// The dependency check's answer; the catch-all unavailable value until it answers.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    /// Awaits the start unless it already ran in this process (`MiscData::isAppAnalytics`).
    eg::Task<void> Init();
    /// The dependency check, then `MiscData::isAppAnalytics`, whatever the check found. A check
    /// that fails outright is logged and leaves the service not ready; the start-up goes on.
    eg::Task<void> InitService();
    /// Sets the player id and awaits the check's answer, at most the settings' time-out of real
    /// time (a late answer is ignored). Fails when the check itself fails.
    eg::Task<void> CheckAndFixDependenciesAsync();

  protected:
    void onWake() override;

  private:
    /// Stores the answer and logs it; touches the default app when everything is there.
    void OnDependencies(DependencyStatus status);
};
