/*
 * Answers the two steps of a review flow locally, with outcomes chosen in the settings. Each call
 * reads its mode at once, then either leaves its task unanswered or, on a later frame, logs an
 * event and completes the task. A successful request supplies the flow id that the launch step
 * logs.
 */
#include "platform/services/review/ReviewService.h"

#include "platform/services/analytics/ServiceLog.h"

namespace eg::review {

namespace {

// A missing section, a missing key and a non-string value all give "failure".
std::string standInMode(const std::string& key) {
    const nlohmann::json settings = analytics::loadServiceSettings("review");
    auto it = settings.find("standIn");
    if (it == settings.end() || !it->is_object()) return "failure";
    return analytics::settingString(*it, key, "failure");
}

class LocalReviewClient final : public ReviewClient {
  public:
    Task<ReviewFlowRequest> requestReviewFlow() override {
        CompletionSource<ReviewFlowRequest> answer;
        const std::string mode = standInMode("request");
        // No answer is scheduled here, so the returned task stays pending and nothing is logged.
        if (mode == "no_answer") return answer.task();
        ReviewFlowRequest result;
        if (mode == "success")
            result.info.flowId = "flow-" + std::to_string(++flows_);
        else
            result.error = ReviewError::Unavailable;
        // Captured by value, because the locals are gone when this runs.
        analytics::answerOnALaterFrame([answer, result]() mutable {
            analytics::appendServiceEvent(
                "review", "request", {{"result", result.error == ReviewError::None ? "ok" : "unavailable"}});
            answer.setResult(result);
        });
        return answer.task();
    }

    Task<ReviewError> launchReviewFlow(const ReviewInfo& info) override {
        CompletionSource<ReviewError> answer;
        const std::string mode = standInMode("launch");
        if (mode == "no_answer") return answer.task();
        // Any mode other than "success" counts as a failure.
        const ReviewError error = mode == "success" ? ReviewError::None : ReviewError::Failed;
        analytics::answerOnALaterFrame([answer, error, flow = info.flowId]() mutable {
            analytics::appendServiceEvent(
                "review", "launch",
                {{"flow", flow}, {"result", error == ReviewError::None ? "shown" : "failed"}});
            answer.setResult(error);
        });
        return answer.task();
    }

  private:
    // Counts successful requests; the first id is "flow-1".
    int flows_ = 0;
};

}  // namespace

std::unique_ptr<ReviewClient> createReviewClient() { return std::make_unique<LocalReviewClient>(); }

}  // namespace eg::review
