// The event-analytics service: its start with the player id and the progression events of battles,
// base levels and dungeons.
#pragma once

#include <string>

#include "core/framework/Singleton.h"
#include "platform/standins/analytics/AnalyticsServices.h"

class AnalyticsManager : public Singleton<AnalyticsManager> {
  public:
    /// Starts the service once per process (guarded by `MiscData::isEventAnalytics`); returns at
    /// once. Where the device asks the player about tracking first, the answer starts it later.
    void Init();

    // Progression events; dropped while the service is not ready.
    void Pass(int index, int level);
    void PassDungeons(int index, int level);
    void Win(bool isDuneons, int index, int level);
    /// Reports the fail status under the win names ("win" / "winDungeons"), as the account expects.
    void Lose(bool isDuneons, int index, int level);

    /// The answer to the tracking question: whatever it is, the service starts without a custom id.
    void OnTrackingAuthorization(eg::analytics::EventAnalyticsService::TrackingAuthorization status);

  private:
    void Progression(eg::analytics::EventAnalyticsService::ProgressionStatus status, const std::string& name,
                     int index, int level);
};
