/*
 * Logs players in by custom id against an accounts file, which holds the only state. A login reads
 * the configured behaviour first, then schedules an answer that looks up or creates the account
 * and reports through one of the two callbacks.
 */
#include "platform/standins/cloud/CloudBackend.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/standins/SecureRandom.h"
#include "platform/standins/ServiceFiles.h"

namespace eg::services {

namespace {

constexpr const char* kAccounts = "accounts.json";

// The accounts file: {"accounts": {"<custom id>": {"playerId": "..."}}}. A file that does not parse
// is left as it is and no login succeeds, so no account is ever lost by writing over it.
bool findOrCreate(const CustomIdLoginRequest& request, std::string& playerId, std::string& report) {
    // Used as it stands when no file exists yet, so the first account starts the store.
    nlohmann::json file = nlohmann::json{{"accounts", nlohmann::json::object()}};
    if (auto stored = readState(kAccounts)) {
        // The order matters: contains is checked before the non-const [], which would insert a
        // missing key.
        if (!stored->is_object() || !stored->contains("accounts") || !(*stored)["accounts"].is_object()) {
            report = "AccountStoreCorrupt: the account store cannot be read";
            return false;
        }
        // Present but unreadable differs from absent: without this branch the next new account
        // would overwrite the whole store.
        file = *stored;
    } else if (stateExists(kAccounts)) {
        report = "AccountStoreCorrupt: the account store cannot be read";
        return false;
    }
    // A reference into file, so an account added through it is part of what gets written.
    nlohmann::json& accounts = file["accounts"];
    if (auto it = accounts.find(request.customId); it != accounts.end()) {
        if (it->is_object() && it->contains("playerId") && (*it)["playerId"].is_string()) {
            playerId = (*it)["playerId"].get<std::string>();
            return true;
        }
        report = "AccountStoreCorrupt: the account has no player id";
        return false;
    }
    if (!request.createAccount) {
        report = "AccountNotFound: no account has this custom id";
        return false;
    }
    playerId = randomHex(8);
    accounts[request.customId] = {{"playerId", playerId}};
    // playerId is already filled when the write fails, so callers must go by the return value.
    if (!writeState(kAccounts, file)) {
        report = "ServiceUnavailable: the account could not be stored";
        return false;
    }
    return true;
}

}  // namespace

CloudBackend& CloudBackend::current() { return perEngine<CloudBackend>(); }

void CloudBackend::loginWithCustomId(const CustomIdLoginRequest& request, Success onSuccess,
                                     Failure onFailure) {
    // Fixed at the time of the call, whereas the accounts file is read only when the answer runs.
    const Behaviour behaviour = readBehaviour("cloud", "backend");
    if (behaviour.mode == Mode::Silent) return;
    answerLater(behaviour.latencySeconds,
                [behaviour, request, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
                    std::string playerId, report;
                    bool ok = false;
                    // Failure mode is tested first, so even an empty id gets ConnectionError, and
                    // no account is touched.
                    if (behaviour.mode == Mode::Failure)
                        report = "ConnectionError: the cloud backend cannot be reached";
                    else if (request.customId.empty())
                        report = "InvalidParams: the custom id is empty";
                    else
                        ok = findOrCreate(request, playerId, report);
                    if (ok) {
                        // Either callback may be empty; a success without onSuccess is dropped and
                        // does not reach onFailure.
                        if (onSuccess) onSuccess(playerId);
                    } else if (onFailure) {
                        onFailure(report);
                    }
                });
}

}  // namespace eg::services
