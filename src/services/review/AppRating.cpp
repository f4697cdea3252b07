/*
 * Fetches the store's review information ahead of time and spends it when the game asks for a
 * rating. `onStart` runs `InitReview` in the background; `LaunchReview` uses the `reviewInfo` it
 * left, or fetches again if there is none. The store page is the fallback when that second fetch
 * or the launch fails.
 */
#include "services/review/AppRating.h"

#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/standins/ServiceFiles.h"

EG_COMPONENT(AppRating) {}

void AppRating::onStart() { firstFetch = startRoutine(InitReview(false)); }

void AppRating::RateAndReview() { startRoutine(LaunchReview()); }

eg::Routine AppRating::InitReview(bool force) {
    if (!reviewClient) reviewClient = eg::review::createReviewClient();
    auto request = reviewClient->requestReviewFlow();
    eg::WaitUntil answered([request] { return request.done(); });
    co_await answered;
    const eg::review::ReviewFlowRequest& result = request.result();
    if (result.error != eg::review::ReviewError::None) {
        // The fetch ahead passes false, so its failure stays silent and no store page opens
        // unasked.
        if (force) DirectlyOpen();
        co_return;
    }
    reviewInfo = result.info;
}

eg::Routine AppRating::LaunchReview() {
    if (!reviewInfo) {
        // The early fetch may still be waiting; it is stopped so that only the forced one fills
        // `reviewInfo`.
        firstFetch.stop();
        co_await InitReview(true);
        if (!reviewInfo) co_return;  // the fetch failed and opened the store page
    }
    auto launch = reviewClient->launchReviewFlow(*reviewInfo);
    eg::WaitUntil finished([launch] { return launch.done(); });
    co_await finished;
    // Cleared whatever the outcome, so the next request fetches anew.
    reviewInfo.reset();
    if (launch.result() != eg::review::ReviewError::None) DirectlyOpen();
}

void AppRating::DirectlyOpen() {
    const nlohmann::json settings = eg::services::readSettings("review");
    const std::string address = eg::services::settingString(settings, "storePageAddress");
    const std::string app = eg::services::settingString(settings, "appIdentifier");
    if (address.empty() || app.empty()) {
        eg::Log::error("=== AppRating: no store page in config/review ===");
        return;
    }
    // Joined without a separator, so the address setting must end exactly where the identifier
    // begins.
    eg::Engine::current().app().openURL(address + app);
}
