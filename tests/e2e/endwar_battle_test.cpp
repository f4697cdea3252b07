// Battles fought to their end on the real scene and their result window pressed by path: the coins
// collected once, doubled after a watched video, and the pass to the next chapter after stage 10.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/endwar_game_fixture.h"

namespace endwar_test {
namespace {

TEST_F(BattleEnd, AWonBattleIsPaidOnceByCollectAndReturnsHome) {
    save().currentCoin = 7;
    const float coins = WinBattle(4);
    ASSERT_GT(coins, 0);
    EXPECT_TRUE(driver->active(Endwar("text"))) << "the win text";
    EXPECT_TRUE(driver->active(Endwar("end/AdBtn")));
    ASSERT_TRUE(driver->press(Endwar("end/okBtn")));
    driver->press(Endwar("end/okBtn"));  // a double tap lands on the closing window
    driver->seconds(2);
    const float paid = 7 + std::nearbyint(coins);
    EXPECT_FLOAT_EQ(save().currentCoin, paid);
    EXPECT_FALSE(driver->active("UI/msg/msg_endwar"));
    EXPECT_EQ(EndActions(), 1) << "the battle closed once";
    EXPECT_TRUE(war().mySoldiers.empty());
    EXPECT_TRUE(driver->active("UI/scenes/home")) << "back on the home screen";
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_FLOAT_EQ(saved->userForeverData->currentCoin, paid) << "the payment saved";
    EXPECT_EQ(saved->userForeverData->currentLevel, 5) << "with the stage progress";

    // A doubling reward that arrives now finds the coins paid and no battle to close.
    AdNetworkManager::Instance()->RewardedVideoOnAdRewardedEvent();
    driver->seconds(1);
    EXPECT_FLOAT_EQ(save().currentCoin, paid);
}

TEST_F(BattleEnd, AWonBattleIsPaidDoubleAfterACompletedVideo) {
    const float coins = WinBattle(4);
    ASSERT_GT(coins, 0);
    ASSERT_TRUE(driver->press(Endwar("end/AdBtn")));
    driver->frames(2);
    EXPECT_TRUE(driver->active("UI/msg/msg_endwar")) << "open until the reward arrives";
    EXPECT_FLOAT_EQ(save().currentCoin, 0);
    WatchAndClaim();
    EXPECT_FLOAT_EQ(save().currentCoin, std::nearbyint(coins + coins));
    EXPECT_FALSE(driver->active("UI/msg/msg_endwar"));
    EXPECT_EQ(EndActions(), 1);
    EXPECT_EQ(save().AdNum, 1);
    EXPECT_FALSE(adOnScreen());

    // The next battle runs on when the same reward is reported again during it.
    StartBattle(5);
    AdNetworkManager::Instance()->RewardedVideoOnAdRewardedEvent();
    driver->seconds(1);
    EXPECT_TRUE(war().isStart);
    EXPECT_FLOAT_EQ(save().currentCoin, std::nearbyint(coins + coins));
}

TEST_F(BattleEnd, WinningTheTenthStageOffersThePassToTheNextChapter) {
    save().currentCoin = 900;
    save().hpLevel = 80;  // strong enough for the chapter's last stage
    save().foodLevel = 60;
    const float coins = WinBattle(10);
    ASSERT_GT(coins, 0);
    EXPECT_TRUE(save().isPass);
    EXPECT_TRUE(driver->active(Endwar("pass")));
    EXPECT_FALSE(driver->active(Endwar("end")));
    ASSERT_TRUE(driver->press(Endwar("pass/btn")));
    driver->press(Endwar("pass/btn"));
    driver->seconds(3);
    EXPECT_EQ(save().timeline, 2);
    EXPECT_EQ(save().currentLevel, 1);
    EXPECT_EQ(save().mylevel, 1);
    EXPECT_FALSE(save().isPass);
    EXPECT_FLOAT_EQ(save().currentCoin, 0) << "the new chapter starts without coins, the battle's unpaid";
    EXPECT_EQ(EndActions(), 1);
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_EQ(saved->userForeverData->timeline, 2);
}

}  // namespace
}  // namespace endwar_test
