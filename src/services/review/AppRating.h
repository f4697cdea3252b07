// Asks the player to rate the app through the store's in-app review flow, and opens the app's store
// page when the flow cannot run. A component on the services object.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/standins/review/ReviewService.h"

class AppRating : public eg::Component {
  public:
    /// Starts the review launch and returns at once.
    void RateAndReview();
    /// Fetches the review information; with `force`, a failure opens the store page.
    eg::Routine InitReview(bool force);
    /// Makes sure review information exists, launches the flow, falls back to the store page.
    eg::Routine LaunchReview();
    /// Opens the store page: the store's app-page address and the app's identifier, both settings.
    void DirectlyOpen();

  protected:
    /// Fetches ahead, so the information is usually ready when the game asks.
    void onStart() override;

  private:
    std::unique_ptr<eg::review::ReviewClient> reviewClient;
    /// Good for one launch; cleared after each.
    std::optional<eg::review::ReviewInfo> reviewInfo;
    eg::RoutineHandle firstFetch;
};
