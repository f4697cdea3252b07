/*
 * Brings up the cloud-services core within a time limit and then starts the ad network. `Init`
 * asks `CheckServicesInitialization` first and returns at once if the core is already up. An
 * exception from any later step lands in the one catch block, which logs it, so the caller's
 * start-up goes on.
 */
#include "services/cloud/CloudServicesControl.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Registry.h"
#include "platform/standins/cloud/CloudServicesCore.h"
#include "services/ads/AdNetworkManager.h"
#include "services/cloud/CloudWaits.h"

EG_COMPONENT(CloudServicesControl) { type.field("environment", &CloudServicesControl::environment); }

bool CloudServicesControl::CheckServicesInitialization() {
    switch (eg::services::CloudServicesCore::current().state()) {
        case eg::services::ServicesState::Initialized:
            eg::Log::info("=== CloudServicesControl: cloud services are already initialised ===");
            return true;
        case eg::services::ServicesState::Initializing:
            eg::Log::info("=== CloudServicesControl: cloud services are being initialised ===");
            // A start still in progress counts as not ready, so `Init` goes on to call
            // `initialize` and waits for it.
            return false;
        default:
            return false;
    }
}

eg::Task<void> CloudServicesControl::Init() {
    try {
        if (CheckServicesInitialization()) co_return;
        eg::services::InitializationOptions options;
        options.environment = environment;
        auto init = eg::withRealTimeout(eg::services::CloudServicesCore::current().initialize(options),
                                        CloudWaitSeconds("coreStart"), "cloud-services core start");
        // If this wait throws, the ad network below is not started.
        co_await init;
        eg::Log::info("=== CloudServicesControl: cloud services initialised ===");
        if (auto* ads = AdNetworkManager::Instance()) ads->Init();
    } catch (const std::exception& e) {
        eg::Log::error(std::string("=== CloudServicesControl: ") + e.what() + " ===");
    }
}
