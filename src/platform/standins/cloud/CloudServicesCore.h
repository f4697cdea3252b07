// The cloud-services core with its authentication and remote config. The local stand-in answers
// after the latency of the sections "core", "authentication" and "remoteConfig" of the settings
// "config/cloud", each in mode success, failure or silent (never answers). Remote config reads the
// values of "<data folder>/services/remote_config.json" (an object of key to value), written from
// the shipped defaults "config/remote_config_defaults" when absent.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Task.h"

namespace eg::services {

enum class ServicesState { Uninitialized, Initializing, Initialized };

struct InitializationOptions {
    std::optional<std::string> environment;
};

class CloudAuthentication {
  public:
    bool isSignedIn() const { return signedIn_; }
    /// The signed-in player's id; empty while nobody is signed in.
    const std::string& playerId() const { return playerId_; }
    /// Signs in without credentials; the anonymous player id is kept in
    /// "<data folder>/services/cloud_session.json", so a device keeps its id. Fails when the core is
    /// not initialised or in failure mode; never completes in silent mode.
    Task<void> signInAnonymously();

  private:
    bool signedIn_ = false;
    std::string playerId_;
};

/// What a fetch answered: where the values came from ("remote", "default") and how it went.
struct ConfigResponse {
    std::string origin;
    std::string status;
};

class RemoteConfig {
  public:
    using FetchCompleted = std::function<void(const ConfigResponse&)>;

    /// Adds a handler of the fetch-completed event; each call adds one more.
    void onFetchCompleted(FetchCompleted handler) { handlers_.push_back(std::move(handler)); }
    void setCustomUserId(std::optional<std::string> id) { customUserId_ = std::move(id); }
    const std::optional<std::string>& customUserId() const { return customUserId_; }

    /// Fetches the configuration. On success the values are stored and the fetch-completed event
    /// is raised before the task completes; on failure the task fails and the values stay. Fails
    /// when the core is not initialised; never completes in silent mode.
    Task<void> fetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);

    /// The string value of `key` from the last fetch (or the shipped defaults before any fetch);
    /// `fallback` when the key is missing or its value is not a string.
    std::string getString(const std::string& key, const std::string& fallback = "") const;

  private:
    std::vector<FetchCompleted> handlers_;
    std::optional<std::string> customUserId_;
    std::optional<nlohmann::json> values_;
};

class CloudServicesCore {
  public:
    /// The core of the current engine.
    static CloudServicesCore& current();

    ServicesState state() const { return state_; }
    /// Initialises the core. On an initialised core it completes at once without error; while an
    /// initialisation runs, it waits for that one. A failure sets the state back to uninitialised.
    Task<void> initialize();
    Task<void> initialize(const InitializationOptions& options);
    const std::optional<std::string>& environment() const { return environment_; }

    void setExternalUserId(std::optional<std::string> id) { externalUserId_ = std::move(id); }
    const std::optional<std::string>& externalUserId() const { return externalUserId_; }

    CloudAuthentication& authentication() { return auth_; }
    RemoteConfig& remoteConfig() { return remoteConfig_; }

  private:
    ServicesState state_ = ServicesState::Uninitialized;
    std::optional<std::string> environment_;
    std::optional<std::string> externalUserId_;
    std::optional<Task<void>> pending_;
    CloudAuthentication auth_;
    RemoteConfig remoteConfig_;
};

}  // namespace eg::services
