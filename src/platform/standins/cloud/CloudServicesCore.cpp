#include "platform/standins/cloud/CloudServicesCore.h"

#include <memory>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/standins/SecureRandom.h"
#include "platform/standins/ServiceFiles.h"

namespace eg::services {

namespace {

constexpr const char* kSettings = "cloud";
constexpr const char* kRemoteValues = "remote_config.json";
constexpr const char* kSession = "cloud_session.json";

// A task that completes after the behaviour's latency: with a value in success mode, with `error`
// in failure mode, never in silent mode. `onSuccess` runs just before the completion.
Task<void> answer(const Behaviour& behaviour, const std::string& error,
                  std::function<void()> onSuccess = {}) {
    CompletionSource<void> source;
    if (behaviour.mode != Mode::Silent) {
        answerLater(behaviour.latencySeconds, [source, mode = behaviour.mode, error, onSuccess]() mutable {
            if (mode == Mode::Failure) {
                source.setError(std::make_exception_ptr(std::runtime_error(error)));
                return;
            }
            try {
                if (onSuccess) onSuccess();
            } catch (...) {
                source.setError(std::current_exception());
                return;
            }
            source.setResult();
        });
    }
    return source.task();
}

Task<void> refused(const std::string& error) {
    CompletionSource<void> source;
    answerLater(0, [source, error]() mutable {
        source.setError(std::make_exception_ptr(std::runtime_error(error)));
    });
    return source.task();
}

// The anonymous player id kept on the device; empty when there is none yet. A session file that
// cannot be read, or holds no id, is kept aside rather than silently replaced by a new player.
std::string storedPlayerId() {
    const auto session = readState(kSession);
    if (session && session->is_object()) {
        const auto it = session->find("playerId");
        if (it != session->end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    }
    if (stateExists(kSession)) setStateAside(kSession, "it holds no player id; a new session begins");
    return "";
}

bool coreReady() { return CloudServicesCore::current().state() == ServicesState::Initialized; }

// The values a fetch answers: the tester's file, or the shipped defaults written there when absent.
// A file that does not parse is kept for the tester to mend and the defaults are used meanwhile.
nlohmann::json loadRemoteValues(std::string& origin) {
    if (auto stored = readState(kRemoteValues); stored && stored->is_object()) {
        origin = "remote";
        return *stored;
    }
    nlohmann::json defaults = readSettings("remote_config_defaults");
    origin = "default";
    if (stateExists(kRemoteValues))
        Log::error(std::string("remote config: ") + kRemoteValues +
                   " is not an object of key to value; using the defaults");
    else
        writeState(kRemoteValues, defaults);
    return defaults;
}

}  // namespace

CloudServicesCore& CloudServicesCore::current() { return perEngine<CloudServicesCore>(); }

Task<void> CloudServicesCore::initialize() { return initialize(InitializationOptions{}); }

Task<void> CloudServicesCore::initialize(const InitializationOptions& options) {
    if (state_ == ServicesState::Initialized) return answer(Behaviour{}, "");
    if (state_ == ServicesState::Initializing && pending_) return *pending_;
    if (options.environment) environment_ = options.environment;
    state_ = ServicesState::Initializing;
    const Behaviour behaviour = readBehaviour(kSettings, "core");
    CompletionSource<void> source;
    pending_ = source.task();
    // The stand-in lives as long as its engine, and answers run on that engine's frames.
    auto inner = answer(behaviour, "cloud services: initialisation failed, no network",
                        [this] { state_ = ServicesState::Initialized; });
    [](Task<void> inner, CompletionSource<void> source, CloudServicesCore* core) -> Task<void> {
        try {
            co_await inner;
            source.setResult();
        } catch (...) {
            core->state_ = ServicesState::Uninitialized;
            core->pending_.reset();
            source.setError(std::current_exception());
        }
    }(inner, source, this);
    return source.task();
}

Task<void> CloudAuthentication::signInAnonymously() {
    if (!coreReady()) return refused("authentication: the cloud services are not initialised");
    return answer(readBehaviour(kSettings, "authentication"), "authentication: sign-in failed, no network",
                  [this] {
                      std::string id = storedPlayerId();
                      if (id.empty()) {
                          id = randomHex(12);
                          writeState(kSession, {{"playerId", id}});
                      }
                      playerId_ = id;
                      signedIn_ = true;
                  });
}

Task<void> RemoteConfig::fetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    if (!coreReady()) return refused("remote config: the cloud services are not initialised");
    return answer(readBehaviour(kSettings, "remoteConfig"), "remote config: fetch failed, no network",
                  [this] {
                      ConfigResponse response;
                      values_ = loadRemoteValues(response.origin);
                      response.status = "Success";
                      // A handler added while the event runs waits for the next fetch.
                      const auto handlers = handlers_;
                      for (const auto& handler : handlers) handler(response);
                  });
}

std::string RemoteConfig::getString(const std::string& key, const std::string& fallback) const {
    return settingString(values_ ? *values_ : readSettings("remote_config_defaults"), key, fallback);
}

}  // namespace eg::services
