#include "services/SDKMangaer.h"

#include <exception>
#include <functional>
#include <string>

#include "core/framework/AppHooks.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AppAnalyticsManager.h"
#include "services/analytics/InstallAttributionManager.h"
#include "services/analytics/ProductAnalyticsManager.h"
#include "services/cloud/CloudServicesControl.h"
#include "services/cloud/RemoteConfigManager.h"

EG_COMPONENT(SDKMangaer) {}

namespace {

void LogFailure(const char* step, const std::exception& e) {
    eg::Log::error(std::string("=== SDKMangaer: ") + step + " failed: " + e.what() + " ===");
}

// A service the switch asks for but the "[SDK]" template lacks is a template fault, not a crash.
template <class T>
T* Need(eg::Object& sdk, const char* name) {
    T* service = sdk.getComponent<T>();
    if (!service) eg::Log::error(std::string("=== SDKMangaer: the [SDK] object has no ") + name + " ===");
    return service;
}

// A step started without waiting for it. Each switch is read at its own step, as the scene set it.
template <class T>
void StartNow(eg::Object& sdk, ServiceSwitch flag, const char* name) {
    if (!AppHooks::SwitchOn(flag)) return;
    try {
        if (T* service = Need<T>(sdk, name)) service->Init();
    } catch (const std::exception& e) {
        LogFailure(name, e);
    }
}

// An awaited step: runs only when its switch is on; a failure is logged and the next step runs.
template <class T>
eg::Task<void> AwaitStep(ServiceSwitch flag, const char* name, std::function<T*()> find) {
    if (!AppHooks::SwitchOn(flag)) co_return;
    try {
        if (T* service = find()) {
            auto start = service->Init();
            co_await start;
        }
    } catch (const std::exception& e) {
        LogFailure(name, e);
    }
}

}  // namespace

eg::Task<void> SDKMangaer::InitSDK() {
    eg::Ref<SDKMangaer> self(this);
    eg::Object& sdk = object();
    auto app = AwaitStep<AppAnalyticsManager>(ServiceSwitch::AppAnalytics, "AppAnalyticsManager", [&sdk] {
        return Need<AppAnalyticsManager>(sdk, "AppAnalyticsManager");
    });
    co_await app;
    if (!self) co_return;
    auto cloud = AwaitStep<CloudServicesControl>(ServiceSwitch::AdNetwork, "CloudServicesControl",
                                                 [&sdk] { return sdk.addComponent<CloudServicesControl>(); });
    co_await cloud;
    if (!self) co_return;
    auto remote = AwaitStep<RemoteConfigManager>(ServiceSwitch::RemoteConfig, "RemoteConfigManager", [&sdk] {
        return Need<RemoteConfigManager>(sdk, "RemoteConfigManager");
    });
    co_await remote;
    if (!self) co_return;
    StartNow<AnalyticsManager>(sdk, ServiceSwitch::Analytics, "AnalyticsManager");
    StartNow<ProductAnalyticsManager>(sdk, ServiceSwitch::ProductAnalytics, "ProductAnalyticsManager");
    StartNow<InstallAttributionManager>(sdk, ServiceSwitch::InstallAttribution, "InstallAttributionManager");
}

void SDKMangaer::onStart() { object().keepOnLoad(); }
