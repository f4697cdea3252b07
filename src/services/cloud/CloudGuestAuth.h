// Logs in to the cloud backend as a guest, identified by a random custom id kept in the preferences.
#pragma once

#include <string>

#include "core/framework/Singleton.h"
#include "platform/core/Task.h"

class CloudGuestAuth : public Singleton<CloudGuestAuth> {
  public:
    /// Logs in with the guest id, creating the account when it is new. True when the backend
    /// accepted; the player id and the network flag are stored before the task completes. Gives up
    /// with false after the real-time limit of the settings "config/cloud" (login.timeoutSeconds);
    /// an answer arriving after that is ignored.
    eg::Task<bool> LoginAsGuestAsync();
    /// The stored "guest_id", or a new one, stored now; only an empty value counts as missing.
    std::string GetOrCreateGuestCustomID();
    /// A fresh guest id in the stored form, not stored.
    std::string GenerateNewCustomID();
};
