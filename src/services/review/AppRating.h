// Asks the player to rate the app; a component on the services object "[SDK]".
#pragma once

#include "platform/scene/Component.h"

class AppRating : public eg::Component {
  public:
    /// Starts the store's review flow and returns at once; nothing until the review prompt lands.
    void RateAndReview();
};
