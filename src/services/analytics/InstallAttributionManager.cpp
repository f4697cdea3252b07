/*
 * Connects the install-attribution service with the key from the settings, on Init and on each
 * return from a pause. Both ways lead to AttributionConnect, which reads the key and the player id
 * afresh; without a key it logs an error and leaves the flag unset.
 */
#include "services/analytics/InstallAttributionManager.h"

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/standins/analytics/AnalyticsServices.h"
#include "services/analytics/AnalyticsSettings.h"

EG_COMPONENT(InstallAttributionManager) {}

void InstallAttributionManager::Init() {
    // The flag holds back only this call; a resume connects again whatever its value.
    if (!MiscData::isInstallAttribution) AttributionConnect();
}

void InstallAttributionManager::AttributionConnect() {
    const std::string key = AnalyticsSettings::Load().installAttributionApiKey;
    if (key.empty()) {
        eg::Log::error("=== InstallAttributionManager has no API key in config/analytics; not connected ===");
        return;
    }
    auto& service = eg::analytics::installAttribution();
    // Key, store and player id are set before connect, so the connection is made with them.
    service.useApiKey(key);
    service.setAppStore(eg::analytics::InstallAttributionService::AppStore::GooglePlay);
    const auto& id = GameData::userForeverData->userID;
    if (!IsBlankId(id)) service.setCustomerUserId(*id);
    service.connect();
    MiscData::isInstallAttribution = true;
    eg::Log::info("=== InstallAttributionManager connected ===");
}

void InstallAttributionManager::onAppPause(bool paused) {
    if (!paused) AttributionConnect();
}
