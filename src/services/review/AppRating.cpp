#include "services/review/AppRating.h"

#include "platform/scene/Registry.h"

EG_COMPONENT(AppRating) {}

// Placeholder until the review prompt lands: there is no store flow to start yet.
void AppRating::RateAndReview() {}
