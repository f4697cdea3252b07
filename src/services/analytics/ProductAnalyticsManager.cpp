/*
 * Starts the analytics service and sends gameplay events to it. `Init` raises a flag in `MiscData`
 * once the service has been started, and the event methods return without sending while that flag
 * is false. The level results share `Level`, so they differ only in the event name.
 */
#include "services/analytics/ProductAnalyticsManager.h"

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/standins/analytics/AnalyticsServices.h"
#include "services/analytics/AnalyticsSettings.h"

EG_COMPONENT(ProductAnalyticsManager) {}

void ProductAnalyticsManager::Init() {
    if (MiscData::isProductAnalytics) return;
    auto& service = eg::analytics::productAnalytics();
    service.initialize();
    MiscData::isProductAnalytics = true;
    eg::Log::info("=== ProductAnalyticsManager initialised ===");
    const auto& id = GameData::userForeverData->userID;
    // A player whose id is still blank is not identified, yet "Start Game" is sent all the same.
    if (!IsBlankId(id)) service.identify(*id);
    service.track("Start Game");
}

void ProductAnalyticsManager::DotAdReward() {
    if (!MiscData::isProductAnalytics) return;
    eg::analytics::productAnalytics().track("AdReward", {{"TodayAdNum", GameData::userForeverData->AdNum}});
}

// Joins both numbers into one text property: tl 2 and level 5 are sent as level = "2_5".
void ProductAnalyticsManager::Level(const std::string& event, int tl, int level) {
    if (!MiscData::isProductAnalytics) return;
    eg::analytics::productAnalytics().track(event,
                                            {{"level", std::to_string(tl) + "_" + std::to_string(level)}});
}

void ProductAnalyticsManager::Pass(int tl, int level) { Level("Pass", tl, level); }

void ProductAnalyticsManager::PassDungeons(int tl, int level) { Level("PassDungeons", tl, level); }

void ProductAnalyticsManager::Win(bool isDuneons, int tl, int level) {
    Level(isDuneons ? "WinDuneons" : "Win", tl, level);
}

void ProductAnalyticsManager::Lose(bool isDuneons, int tl, int level) {
    Level(isDuneons ? "LoseDuneons" : "Lose", tl, level);
}
