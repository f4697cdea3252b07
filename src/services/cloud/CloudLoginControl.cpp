/*
 * Runs the guest login at start-up and turns an exception into the offline state. A refused or
 * timed-out login returns false instead, with `MiscData::network` already cleared by
 * `CloudGuestAuth`, so the result is not checked here.
 */
#include "services/cloud/CloudLoginControl.h"

#include <exception>
#include <string>

#include "core/data/MiscData.h"
#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "services/cloud/CloudGuestAuth.h"

EG_COMPONENT(CloudLoginControl) {}

eg::Task<void> CloudLoginControl::Init() {
    try {
        auto login = object().addComponent<CloudGuestAuth>()->LoginAsGuestAsync();
        co_await login;
    } catch (const std::exception& e) {
        MiscData::network = false;
        eg::Log::error(std::string("=== CloudLoginControl: guest login failed: ") + e.what() + " ===");
    }
}
