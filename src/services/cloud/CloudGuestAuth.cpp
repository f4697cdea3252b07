/*
 * Logs the player in under a guest id that is taken from the preferences, or made and stored there
 * first. The backend's success callback, its failure callback and a real-time timer compete to
 * complete one completion source. Whichever comes first sets the result and the network flag; the
 * others find the source done and return.
 */
#include "services/cloud/CloudGuestAuth.h"

#include <memory>

#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/standins/SecureRandom.h"
#include "platform/standins/ServiceFiles.h"
#include "platform/standins/cloud/CloudBackend.h"
#include "services/cloud/CloudWaits.h"

EG_COMPONENT(CloudGuestAuth) {}

namespace {

constexpr const char* kGuestIdKey = "guest_id";

}  // namespace

std::string CloudGuestAuth::GenerateNewCustomID() { return eg::services::newRandomId(); }

std::string CloudGuestAuth::GetOrCreateGuestCustomID() {
    eg::App& app = eg::Engine::current().app();
    // A guest id that is not text was not written by the game: the file is kept for a look, not
    // silently overwritten.
    if (app.hasKey(kGuestIdKey) && !app.hasText(kGuestIdKey)) app.setPrefsAside("\"guest_id\" is not text");
    // A missing key and a stored empty text both give "" here, so both lead to a new id.
    std::string id = app.getString(kGuestIdKey, "");
    if (!id.empty()) return id;
    id = GenerateNewCustomID();
    // Stored before any login is tried, so a retry after a failed login uses the same id instead
    // of asking for a second account.
    app.setString(kGuestIdKey, id);
    MiscData::isNewID = true;
    eg::Log::info("=== CloudGuestAuth: generated a new guest id ===");
    return id;
}

eg::Task<bool> CloudGuestAuth::LoginAsGuestAsync() {
    eg::CompletionSource<bool> source;
    eg::services::CustomIdLoginRequest request;
    request.customId = GetOrCreateGuestCustomID();
    request.createAccount = true;

    // Answers that come after the time-out, or after this start-up was torn down, change nothing.
    eg::Ref<CloudGuestAuth> self(this);
    // The captured copies of `source` must share one state with the local one, whose task is
    // awaited at the end.
    auto onSuccess = [source, self](const std::string& playerId) mutable {
        if (source.done() || !self) return;
        eg::Log::info("=== CloudGuestAuth: guest login succeeded, player id " + playerId + " ===");
        // The player id and the flag are written before `setResult`, because whoever awaits the
        // login may read them as soon as it completes.
        GameData::userForeverData->userID = playerId;
        MiscData::network = true;
        source.setResult(true);
    };
    auto onFailure = [source, self](const std::string& report) mutable {
        if (source.done() || !self) return;
        eg::Log::error("=== CloudGuestAuth: guest login failed: " + report + " ===");
        MiscData::network = false;
        source.setResult(false);
    };
    const double timeout = CloudWaitSeconds("login");
    // Armed before the request goes out, so the wait ends even if neither callback ever runs.
    eg::Engine::current().afterRealSeconds(timeout, [source, self, timeout]() mutable {
        if (source.done() || !self) return;
        eg::Log::error("=== CloudGuestAuth: guest login got no answer within " + std::to_string(timeout) +
                       " s ===");
        MiscData::network = false;
        source.setResult(false);
    });
    eg::services::CloudBackend::current().loginWithCustomId(request, onSuccess, onFailure);
    auto answer = source.task();
    co_return co_await answer;
}
