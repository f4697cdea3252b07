/*
 * Runs the online start-up steps that end in the version gate. `Init` makes sure a
 * `VersionControl` sits on this object, then awaits `InitializeRemoteConfigAsync`, where each step
 * waits for the one before it. A step that throws skips the rest, and `Init` logs the error.
 */
#include "services/cloud/RemoteConfigManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/data/GameData.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/standins/cloud/CloudServicesCore.h"
#include "services/cloud/CloudWaits.h"
#include "services/cloud/VersionControl.h"

EG_COMPONENT(RemoteConfigManager) {}

eg::Task<void> RemoteConfigManager::Init() {
    if (auto* existing = object().getComponent<VersionControl>())
        versionControl = existing;
    else
        versionControl = object().addComponent<VersionControl>();
    try {
        auto run = InitializeRemoteConfigAsync();
        co_await run;
    } catch (const std::exception& e) {
        eg::Log::error(std::string("=== RemoteConfigManager: services initialisation error: ") + e.what() +
                       " ===");
    }
}

eg::Task<void> RemoteConfigManager::InitializeRemoteConfigAsync() {
    auto& core = eg::services::CloudServicesCore::current();
    core.setExternalUserId(GameData::userForeverData->userID);
    auto init =
        eg::withRealTimeout(core.initialize(), CloudWaitSeconds("coreStart"), "cloud-services core start");
    co_await init;
    eg::Log::info("=== RemoteConfigManager: cloud services loaded ===");
    // An existing sign-in is kept; the anonymous one is only for a player without any.
    if (!core.authentication().isSignedIn()) {
        auto signIn = eg::withRealTimeout(core.authentication().signInAnonymously(),
                                          CloudWaitSeconds("signIn"), "anonymous sign-in");
        co_await signIn;
    }
    // The gate is looked up again after the waits above, since the component may have been
    // destroyed meanwhile. The exception thrown then ends up in the log through `Init`.
    VersionControl* gate = versionControl.get();
    if (!gate) throw std::runtime_error("the version gate is gone");
    auto link = gate->Link();
    co_await link;
}
