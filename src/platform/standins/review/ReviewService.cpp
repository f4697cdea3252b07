/*
 * Answers both review steps from configured modes: each call reads its mode and fixes its result
 * at once, then leaves the event entry and the task's completion to a delayed callback.
 */
#include "platform/standins/review/ReviewService.h"

#include "platform/standins/ServiceFiles.h"

namespace eg::review {

namespace {

std::string standInMode(const std::string& key) { return services::readStandIn("review", key, "failure"); }

class LocalReviewClient final : public ReviewClient {
  public:
    Task<ReviewFlowRequest> requestReviewFlow() override {
        CompletionSource<ReviewFlowRequest> answer;
        const std::string mode = standInMode("request");
        // Nothing is scheduled on this path, so no event is written either.
        if (mode == "no_answer") return answer.task();
        ReviewFlowRequest result;
        // Any other mode, a misspelt one included, counts as unavailable and leaves flowId empty.
        if (mode == "success")
            result.info.flowId = "flow-" + std::to_string(++flows_);
        else
            result.error = ReviewError::Unavailable;
        // Captures copies and not the client, which may be gone when the answer comes.
        services::answerLater(0, [answer, result]() mutable {
            services::appendEvent("review", "request",
                                  {{"result", result.error == ReviewError::None ? "ok" : "unavailable"}});
            answer.setResult(result);
        });
        return answer.task();
    }

    // The mode alone decides the outcome; the flow id only goes into the event.
    Task<ReviewError> launchReviewFlow(const ReviewInfo& info) override {
        CompletionSource<ReviewError> answer;
        const std::string mode = standInMode("launch");
        if (mode == "no_answer") return answer.task();
        const ReviewError error = mode == "success" ? ReviewError::None : ReviewError::Failed;
        services::answerLater(0, [answer, error, flow = info.flowId]() mutable {
            services::appendEvent(
                "review", "launch",
                {{"flow", flow}, {"result", error == ReviewError::None ? "shown" : "failed"}});
            answer.setResult(error);
        });
        return answer.task();
    }

  private:
    // Counts successful requests of this client, so a new client starts again at "flow-1".
    int flows_ = 0;
};

}  // namespace

std::unique_ptr<ReviewClient> createReviewClient() { return std::make_unique<LocalReviewClient>(); }

}  // namespace eg::review
