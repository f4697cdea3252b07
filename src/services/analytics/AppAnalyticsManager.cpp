#include "services/analytics/AppAnalyticsManager.h"

#include <exception>
#include <string>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "services/analytics/AnalyticsSettings.h"

EG_COMPONENT(AppAnalyticsManager) {}

void AppAnalyticsManager::onWake() { Instance = eg::Ref<AppAnalyticsManager>(this); }

eg::Task<void> AppAnalyticsManager::Init() {
    if (MiscData::isAppAnalytics) co_return;
    auto start = InitService();
    co_await start;
}

eg::Task<void> AppAnalyticsManager::InitService() {
    try {
        auto check = CheckAndFixDependenciesAsync();
        co_await check;
    } catch (const std::exception& e) {
        eg::Log::error(std::string("=== AppAnalyticsManager dependency check failed: ") + e.what() + " ===");
        co_return;
    }
    MiscData::isAppAnalytics = true;
}

eg::Task<void> AppAnalyticsManager::CheckAndFixDependenciesAsync() {
    eg::Ref<AppAnalyticsManager> self(this);
    eg::Log::info("=== AppAnalyticsManager dependency check starts ===");
    auto& service = eg::analytics::appAnalytics();
    const auto& id = GameData::userForeverData->userID;
    if (!IsBlankId(id)) service.setUserId(*id);

    const double timeout = AnalyticsSettings::Load().dependencyCheckTimeoutSeconds;
    const double deadline = eg::Time::realtimeSinceStartup() + timeout;
    auto check = service.checkAndFixDependencies();
    // A check that never answers must not hold the start-up: the wait ends at the deadline.
    auto answered = eg::waitUntil(
        [check, deadline] { return check.done() || eg::Time::realtimeSinceStartup() >= deadline; });
    co_await answered;
    if (!check.done()) {
        eg::Log::error("=== AppAnalyticsManager dependency check gave no answer within " +
                       std::to_string(static_cast<int>(timeout)) + " s ===");
        co_return;
    }
    const DependencyStatus status = check.result();  // a failed check ends the start here
    if (self) self->OnDependencies(status);
}

void AppAnalyticsManager::OnDependencies(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        eg::analytics::appAnalytics().defaultInstance();
        eg::Log::info("=== AppAnalyticsManager dependencies available ===");
    } else {
        eg::Log::error("=== AppAnalyticsManager dependencies unavailable: " +
                       eg::analytics::dependencyStatusName(status) + " ===");
    }
}
