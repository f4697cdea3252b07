// Starts the cloud-services core for the ad network, then the ad network itself.
#pragma once

#include <string>

#include "platform/core/Task.h"
#include "platform/scene/Component.h"

class CloudServicesControl : public eg::Component {
  public:
    /// The environment the cloud-services core starts in.
    std::string environment = "production";

    /// Starts the core with `environment`, then the ad network; does neither when the core is up
    /// already. Errors are logged and the task completes normally.
    eg::Task<void> Init();
    /// True when the core is initialised already (and says so in the log).
    bool CheckServicesInitialization();
};
