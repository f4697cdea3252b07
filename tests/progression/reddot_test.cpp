// The red-dot rules: which coin and gem amounts raise or clear the three hints.
#include <gtest/gtest.h>

#include "home_fixture.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using hometest::HomeFixture;

// The coin checks have two entry points, one for a credit and one for a spend, and they treat dots
// that are already set differently. The table sets the levels, the coins and both dots, runs one
// check and compares the dots; the left one hints at an upgrade, the right one at the rise. The
// gem check for the card dot is tested apart, and the last test goes through the wallet to show
// that it runs these checks itself.
enum class Check { CoinCredit, CoinSpend };

struct DotCase {
    const char* name;
    Check check;
    // A soldier kind counts as upgradable only while its level is below mylevel: at 1 and 1, kind
    // 2 raises nothing even with 99 coins.
    int mylevel, soldierLevel2, soldierLevel3, foodLevel, hpLevel;
    float coins;
    // The dots as they stand before the check. A row starts one as set when its point is whether
    // the check keeps or clears it.
    bool leftBefore, rightBefore;
    bool left, right;
};

// Food level 30 and health level 30 cost far more than any amount below, so the soldier rows
// test the soldier rules alone. Chapter 1 prices: kind 2 from 0 is 50, kind 3 from 0 is 100,
// food from 1 is 10, health from 1 is 224, the rise from 1 is 750 and from 3 is 75000.
const DotCase kDots[] = {
    {"nothingAffordable", Check::CoinCredit, 1, 0, 0, 30, 30, 49, false, false, false, false},
    {"aCreditNeverClearsTheUpgradeDot", Check::CoinCredit, 1, 0, 0, 30, 30, 49, true, false, true, false},
    {"soldier2Affordable", Check::CoinCredit, 1, 0, 0, 30, 30, 50, false, false, true, false},
    {"soldier2AtTheBaseLevel", Check::CoinCredit, 1, 1, 0, 30, 30, 99, false, false, false, false},
    {"soldier3Affordable", Check::CoinCredit, 1, 1, 0, 30, 30, 100, false, false, true, false},
    {"foodAffordable", Check::CoinCredit, 1, 1, 1, 1, 30, 10, false, false, true, false},
    {"healthAffordable", Check::CoinCredit, 1, 1, 1, 30, 1, 224, false, false, true, false},
    {"riseJustShort", Check::CoinCredit, 1, 0, 0, 1, 1, 749, false, false, true, false},
    {"riseTakesOverTheUpgradeDot", Check::CoinCredit, 1, 0, 0, 1, 1, 750, true, false, false, true},
    {"noRiseAtBaseLevel4", Check::CoinCredit, 4, 4, 4, 30, 30, 1e9f, false, false, true, false},
    {"spendKeepsTheRiseAffordable", Check::CoinSpend, 3, 0, 0, 1, 1, 75000, false, false, false, true},
    {"spendBelowTheRiseClearsIt", Check::CoinSpend, 3, 0, 0, 1, 1, 74999, true, true, true, false},
    {"spendAtBaseLevel4LeavesIt", Check::CoinSpend, 4, 0, 0, 1, 1, 0, false, true, false, true},
};

class RedDot : public HomeFixture, public ::testing::WithParamInterface<DotCase> {};

// A credit at 750 clears the left dot and sets the right one, while at 49 it leaves a set left dot
// alone. A spend re-evaluates the right dot, on at 75000 and off at 74999, except at mylevel 4,
// where it stays as it was.
TEST_P(RedDot, FollowsTheCoinsAfterACheck) {
    const auto& c = GetParam();
    auto& f = save();
    f.mylevel = c.mylevel, f.soldierLevel2 = c.soldierLevel2, f.soldierLevel3 = c.soldierLevel3;
    f.foodLevel = c.foodLevel, f.hpLevel = c.hpLevel, f.currentCoin = c.coins;
    reddot->leftdot = c.leftBefore;
    reddot->rightdot = c.rightBefore;
    if (c.check == Check::CoinCredit)
        reddot->GetCoinInspect();
    else
        reddot->SpeedCoinInspect();
    EXPECT_EQ(reddot->leftdot, c.left);
    EXPECT_EQ(reddot->rightdot, c.right);
    EXPECT_FALSE(reddot->carddot);
}

INSTANTIATE_TEST_SUITE_P(Rules, RedDot, ::testing::ValuesIn(kDots),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison is strict: exactly 100 gems leave the dot off and 101 raise it.
TEST_F(HomeFixture, TheCardDotNeedsMoreThanOneDrawOfGems) {
    const std::pair<int, bool> cases[] = {{99, false}, {100, false}, {101, true}};
    for (const auto& [gems, dot] : cases) {
        SCOPED_TRACE(gems);
        // The check only raises the dot, so each amount needs it lowered by hand first.
        reddot->carddot = false;
        save().currentGem = gems;
        reddot->GetGemInspect();
        EXPECT_EQ(reddot->carddot, dot);
    }
    save().currentGem = 0;
    reddot->GetGemInspect();
    EXPECT_TRUE(reddot->carddot) << "only the card screen clears it";
}

TEST_F(HomeFixture, TheWalletRunsTheChecks) {
    // Starting from zero makes the credit below land exactly on the price of the rise from level
    // 1, and spending one coin then leaves 749, just short.
    save().currentCoin = 0;
    wallet->AddCoin(750, true, {});
    EXPECT_TRUE(reddot->rightdot) << "a credit with the fly-in checks the rise";
    ASSERT_TRUE(wallet->SpendCoin(1));
    EXPECT_FALSE(reddot->rightdot) << "a spend re-evaluates it";
    save().currentGem = 100;
    wallet->AddGem(1, true);
    EXPECT_TRUE(reddot->carddot);
}

}  // namespace
