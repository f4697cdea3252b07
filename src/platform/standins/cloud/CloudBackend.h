// The cloud backend: guest accounts by custom id. The local stand-in keeps the accounts in
// "<data folder>/services/accounts.json"; its behaviour is the "backend" section of the settings
// "config/cloud" (mode success, failure or silent, and the answer's latency).
#pragma once

#include <functional>
#include <string>

namespace eg::services {

/// A login by the game's own id for the player.
struct CustomIdLoginRequest {
    std::string customId;
    /// Create the account when no account has this id.
    bool createAccount = false;
};

class CloudBackend {
  public:
    using Success = std::function<void(const std::string& playerId)>;
    using Failure = std::function<void(const std::string& errorReport)>;

    /// The backend of the current engine.
    static CloudBackend& current();

    /// Logs in with the custom id. Exactly one of the callbacks runs on a later frame, on the main
    /// thread, unless the backend never answers (silent mode). The same id always gets the same
    /// player id; with `createAccount` an unknown id gets a new account, without it a failure. An
    /// empty id is refused.
    void loginWithCustomId(const CustomIdLoginRequest& request, Success onSuccess, Failure onFailure);
};

}  // namespace eg::services
