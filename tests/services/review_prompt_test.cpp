// The review prompt: the store's review flow when it can run, the store page when it cannot.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "platform/app/App.h"
#include "platform/engine/Engine.h"
#include "services/review/AppRating.h"
#include "support/CaseNames.h"

using eg::test::ServicesTest;
using Names = std::vector<std::string>;

namespace {

using eg::test::PrintTo;

const char* const kStorePage = "https://play.google.com/store/apps/details?id=com.eggfront.game";

class Review : public ServicesTest {
  protected:
    AppRating* rating = nullptr;
    void Store(const char* request, const char* launch) const {
        Override("review", {{"standIn", {{"request", request}, {"launch", launch}}}});
    }
    /// Puts the component on the services object; its first frame starts the early fetch.
    void Add() { rating = driver->engine().scene().createObject("[SDK]")->addComponent<AppRating>(); }
    const std::vector<std::string>& Opened() { return driver->engine().app().openedURLs(); }
    /// The review flows launched, by the flow the store handed out.
    Names Launched() const {
        Names flows;
        // The review log can hold other events too, so only launch lines are counted. A launch
        // that fails is still in the list.
        for (const auto& line : Lines("review"))
            if (line["event"] == "launch") flows.push_back(line["params"]["flow"]);
        return flows;
    }
};

struct FallbackCase {
    const char* name;
    const char* request;
    const char* launch;
    // Counts attempts, not successes: launchFails expects 1 launch and the store page as well.
    size_t launches;
    bool storePage;
};

class Fallback : public Review, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(Fallback, TheStorePageOpensOnlyWhenTheFlowCannotRun) {
    const FallbackCase& c = GetParam();
    Store(c.request, c.launch);
    Add();
    // Leaves time for the early fetch to end, whether it succeeds or fails, before the player
    // asks. Nothing may open until RateAndReview is called.
    driver->frames(3);
    EXPECT_TRUE(Opened().empty()) << "a failed early fetch shows nothing";
    rating->RateAndReview();
    driver->frames(5);
    EXPECT_EQ(Launched().size(), c.launches);
    EXPECT_EQ(Opened(), c.storePage ? std::vector<std::string>{kStorePage} : std::vector<std::string>{});
}

// The page must open both when no flow can be fetched, with 0 launches, and when a fetched flow
// fails to launch, with 1.
INSTANTIATE_TEST_SUITE_P(Store, Fallback,
                         ::testing::Values(FallbackCase{"flowRuns", "success", "success", 1, false},
                                           FallbackCase{"noStoreService", "failure", "success", 0, true},
                                           FallbackCase{"launchFails", "success", "failure", 1, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Review, ALaunchWhileTheEarlyFetchRunsFetchesAgainAndUsesTheNewFlow) {
    Store("success", "success");
    Add();
    driver->frames(1);  // the early fetch has asked; the store answers next frame
    rating->RateAndReview();
    driver->frames(5);
    // flow-1 belongs to the early fetch that was still running. It must not be launched as well
    // when its answer arrives, or the list would have two entries.
    EXPECT_EQ(Launched(), (Names{"flow-2"})) << "launched with the second fetch's information";
}

TEST_F(Review, TwoLaunchesInARowFetchAgainBeforeTheSecond) {
    Store("success", "success");
    Add();
    driver->frames(3);
    rating->RateAndReview();
    driver->frames(5);
    // The first call used up flow-1, so this one has to fetch again. A flow launched twice would
    // show as flow-1 repeated.
    rating->RateAndReview();
    driver->frames(5);
    EXPECT_EQ(Launched(), (Names{"flow-1", "flow-2"}));
    EXPECT_TRUE(Opened().empty());
}

// Store is not called here, so the settings stay as shipped.
TEST_F(Review, TheShippedStandInHasNoStoreServiceSoTheStorePageOpens) {
    Add();
    driver->frames(2);
    rating->RateAndReview();
    driver->frames(5);
    EXPECT_EQ(Opened(), (std::vector<std::string>{kStorePage}));
}

TEST_F(Review, AStorePageThatIsNotAWebAddressIsRefused) {
    Override("review", {{"storePageAddress", "file:///etc/passwd?"}});
    Add();
    // DirectlyOpen skips the review flow, and no frame is run before the checks, so the refusal
    // has to happen inside the call.
    rating->DirectlyOpen();
    EXPECT_TRUE(Opened().empty());
    EXPECT_TRUE(driver->log().contains("refused to open a link"));
}

}  // namespace
