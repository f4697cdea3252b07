// The store's in-app review flow: ask for a review flow, then launch it with what the store gave.
//
// The local stand-in's answers come from resources/config/review.json, key "standIn" ("request"
// and "launch": "success", "failure" or "no_answer"), which a tester or a test overrides with
// "<data folder>/services/review.json". Each answer is appended to
// "<data folder>/services/review.jsonl".
//
// Contract:
// - Main thread only. Both operations complete on a later frame (or never, with no answer), never
//   inside the call; they do not fail with an error, they answer with an error code.
// - The store decides whether the dialog shows; the game learns nothing of what the player did.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Task.h"

namespace eg::review {

enum class ReviewError { None, Unavailable, Failed };

/// What the store hands back for one launch of the review flow.
struct ReviewInfo {
    std::string flowId;
};

struct ReviewFlowRequest {
    ReviewError error = ReviewError::None;
    ReviewInfo info;
};

class ReviewClient {
  public:
    virtual ~ReviewClient() = default;
    virtual Task<ReviewFlowRequest> requestReviewFlow() = 0;
    virtual Task<ReviewError> launchReviewFlow(const ReviewInfo& info) = 0;
};

/// A client of the device's store review service (the local stand-in here).
std::unique_ptr<ReviewClient> createReviewClient();

}  // namespace eg::review
