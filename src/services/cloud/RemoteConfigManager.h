// Starts the cloud-services core for remote config, signs the player in and runs the version gate.
#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"
#include "platform/scene/Ref.h"

class VersionControl;

class RemoteConfigManager : public Singleton<RemoteConfigManager> {
  public:
    /// The version gate on this object (added by `Init` when the object has none).
    eg::Ref<VersionControl> versionControl;

    /// Adds the gate when needed and runs `InitializeRemoteConfigAsync`; any error is logged as a
    /// services-initialisation error and the task completes normally.
    eg::Task<void> Init();
    /// External user id, core start, anonymous sign-in when nobody is signed in, then the gate.
    eg::Task<void> InitializeRemoteConfigAsync();
};
