#include "services/analytics/AnalyticsManager.h"

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "services/analytics/AnalyticsSettings.h"

EG_COMPONENT(AnalyticsManager) {}

using Status = eg::analytics::EventAnalyticsService::ProgressionStatus;

void AnalyticsManager::Init() {
    if (MiscData::isEventAnalytics) return;
    auto& service = eg::analytics::eventAnalytics();
    service.subscribeToAdImpressions();
    if (service.needsTrackingAuthorization()) {
        eg::Ref<AnalyticsManager> self(this);
        service.requestTrackingAuthorization([self](auto status) {
            if (self) self->OnTrackingAuthorization(status);
        });
        return;
    }
    const auto& id = GameData::userForeverData->userID;
    if (!IsBlankId(id)) service.setCustomUserId(*id);
    service.initialize();
    MiscData::isEventAnalytics = true;
    eg::Log::info("=== AnalyticsManager initialised ===");
}

void AnalyticsManager::OnTrackingAuthorization(eg::analytics::EventAnalyticsService::TrackingAuthorization) {
    eg::analytics::eventAnalytics().initialize();
}

void AnalyticsManager::Progression(Status status, const std::string& name, int index, int level) {
    if (!MiscData::isEventAnalytics) return;
    eg::analytics::eventAnalytics().progressionEvent(status, name, "index_" + std::to_string(index),
                                                     "Level_" + std::to_string(level));
}

void AnalyticsManager::Pass(int index, int level) { Progression(Status::Start, "Pass", index, level); }

void AnalyticsManager::PassDungeons(int index, int level) {
    Progression(Status::Start, "PassDungeons", index, level);
}

void AnalyticsManager::Win(bool isDuneons, int index, int level) {
    Progression(Status::Complete, isDuneons ? "winDungeons" : "win", index, level);
}

void AnalyticsManager::Lose(bool isDuneons, int index, int level) {
    Progression(Status::Fail, isDuneons ? "winDungeons" : "win", index, level);
}
