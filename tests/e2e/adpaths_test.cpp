// Every way a video offered at the battle's end can go, on the real scene with the local ad
// network's screens pressed by path: closed early, never answering, watched to the end in a
// dungeon, and the ad-coin window's interstitial.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/data/Formula.h"
#include "e2e/endwar_game_fixture.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "support/CaseNames.h"

namespace endwar_test {

namespace {

using eg::test::PrintTo;

using Outcome = eg::LocalAdNetwork::Outcome;
using Format = eg::LocalAdNetwork::Format;

TEST_F(BattleEnd, AVideoClosedEarlyPaysNothingAndTheWindowStillCollects) {
    const float coins = WinBattle(4);
    // With no coins earned, "paid nothing" and "paid in full" would look the same, so the test
    // stops here.
    ASSERT_GT(coins, 0);
    ASSERT_TRUE(driver->press(Endwar("end/AdBtn")));
    // Well short of the video's end, so the close button is pressed before any reward is due.
    driver->seconds(4);
    ASSERT_TRUE(driver->press(std::string(eg::LocalAdNetwork::kRewardedScreen) + "/close"));
    driver->seconds(1);
    EXPECT_FALSE(adOnScreen());
    EXPECT_FLOAT_EQ(save().currentCoin, 0);
    EXPECT_EQ(save().AdNum, 0);
    EXPECT_TRUE(driver->active("UI/msg/msg_endwar")) << "the player can still take the coins";
    ASSERT_TRUE(driver->press(Endwar("end/okBtn")));
    driver->seconds(2);
    // The battle counts coins with fractions, but the wallet adds whole ones, so the expected sum
    // is rounded the same way, with halves going to the even number.
    EXPECT_FLOAT_EQ(save().currentCoin, std::nearbyint(coins));
    // The abandoned video must not have ended the battle as well; only the collect button does.
    EXPECT_EQ(EndActions(), 1);
}

TEST_F(BattleEnd, AVideoThatNeverAnswersLeavesTheGameUsable) {
    const float coins = WinBattle(4);
    // Queued before the button is pressed, since the request made by that press is the one that
    // should go unanswered.
    network().queueOutcome(Format::Rewarded, Outcome::NoAnswer);
    ASSERT_TRUE(driver->press(Endwar("end/AdBtn")));
    driver->seconds(5);
    EXPECT_FALSE(adOnScreen()) << "nothing covers the window";
    // The request stays pending after the window is usable again. That is what makes the late
    // answer further down possible.
    EXPECT_TRUE(AdNetworkManager::Instance()->HasPendingReward());
    ASSERT_TRUE(driver->press(Endwar("end/okBtn")));
    driver->seconds(2);
    EXPECT_FLOAT_EQ(save().currentCoin, std::nearbyint(coins));
    EXPECT_TRUE(driver->active("UI/scenes/home"));

    // The answer comes at last, during the next battle: nothing is paid twice, nothing is closed.
    StartBattle(5);
    // Calls the adapter's reward handler directly, in place of the network's answer. The pending
    // reward belongs to a battle that is already paid and closed, so the new battle must keep
    // running, and both the coins and the count of end actions must stay as they were.
    AdNetworkManager::Instance()->RewardedVideoOnAdRewardedEvent();
    driver->seconds(1);
    EXPECT_TRUE(war().isStart);
    EXPECT_FLOAT_EQ(save().currentCoin, std::nearbyint(coins));
    EXPECT_EQ(EndActions(), 1);
}

// The two ways out of the window after a won dungeon, with the gems each one must leave in the
// save.
struct DungeonCase {
    const char* name;
    bool watch;  // double with the video, or take the gems
    int gems;
};

class DungeonPayout : public BattleEnd, public ::testing::WithParamInterface<DungeonCase> {};

// Goes through the dungeon's own windows, from choosing the race to the payout. Both ways of
// claiming then share the same checks, so they may differ only in the number of gems.
TEST_P(DungeonPayout, AWonDungeonIsPaidOnceAndReturnsToTheDungeonScreen) {
    const DungeonCase& c = GetParam();
    // The save's progress is put in place before Unlock is called, so a new save can enter a
    // dungeon without playing up to it.
    save().timeline = 2;
    DungeonsSystem::Instance()->Unlock();
    DungeonsSystem::Instance()->OpenDungeons(0);  // the call of the dungeon screen's button
    driver->seconds(0.3);
    ASSERT_TRUE(driver->active("UI/msg/msg_godungeons"));
    ASSERT_TRUE(driver->press("UI/msg/msg_godungeons/main/race/right"));
    ASSERT_TRUE(driver->press("UI/msg/msg_godungeons/main/okBtn"));
    driver->seconds(2);
    ASSERT_TRUE(war().isStart && war().isDungeons);
    // The right arrow was pressed once, so this shows that the choice made in the window reaches
    // the battle.
    EXPECT_EQ(war().myRace, "goblin") << "the race chosen in the window";
    ASSERT_TRUE(Play([](WarManager& w) { w.CraftMyIndexDungeons(1); }));
    ASSERT_TRUE(war().iswin);
    driver->seconds(0.3);
    ASSERT_TRUE(driver->active("UI/msg/msg_enddungeons"));
    // The window shows the undoubled amount in both cases; the video case ends with 80 although 40
    // is displayed here.
    EXPECT_EQ(driver->text(EndDungeons("gem/text")), "40");
    EXPECT_EQ(save().currentGem, 0) << "nothing before the payment";

    if (c.watch) {
        ASSERT_TRUE(driver->press(EndDungeons("AdBtn")));
        WatchAndClaim();
    } else {
        ASSERT_TRUE(driver->press(EndDungeons("okBtn")));
        // A second tap straight after the first. Its result is ignored on purpose, because the
        // button may or may not still accept it; what counts is that the gems stay at 40 and the
        // battle ends once.
        driver->press(EndDungeons("okBtn"));
        driver->seconds(2);
    }
    EXPECT_EQ(save().currentGem, c.gems);
    EXPECT_EQ(save().dungeonsKey, 1);
    // Slot 0 has moved on to level 2. A payout that ran twice could show up here or in the key
    // count as well as in the gems.
    EXPECT_EQ(GameData::userDungeons->levelList, std::vector{2});
    EXPECT_FALSE(driver->active("UI/msg/msg_enddungeons"));
    EXPECT_TRUE(driver->active("UI/scenes/dungeons")) << "on the dungeon screen";
    EXPECT_EQ(EndActions(), 1);
    // Read back from the save file, so the gems are known to be written and not just held in
    // memory.
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_EQ(saved->userForeverData->currentGem, c.gems);

    // A late doubling reward during the next battle pays nothing and leaves it running.
    StartBattle(2);
    // Sent for both cases: after a plain collect no video was ever watched, and after a doubled
    // one the reward has already been used. Neither may add gems.
    AdNetworkManager::Instance()->RewardedVideoOnAdRewardedEvent();
    network().queueOutcome(Format::Rewarded, Outcome::Completed);
    driver->seconds(1);
    EXPECT_TRUE(war().isStart);
    EXPECT_EQ(save().currentGem, c.gems);
}

// Each dungeon pays 40 gems; the video pays them twice, 40 + 40 = 80.
INSTANTIATE_TEST_SUITE_P(Claims, DungeonPayout,
                         ::testing::Values(DungeonCase{"Collect", false, 40},
                                           DungeonCase{"DoubleWithAVideo", true, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleEnd, TheAdCoinWindowPaysOnlyWhenItsInterstitialShows) {
    // Gives the start-up's interstitial time to load before the settings below turn further loads
    // off.
    driver->seconds(1);
    ASSERT_TRUE(driver->active("UI/main/top/adcoin")) << "the home screen's top bar offers it";
    // The interstitial loaded at start-up stays ready; no later load finds another one.
    std::filesystem::create_directories(driver->dataDir() / "services");
    std::ofstream(driver->dataDir() / "services" / "ads.json")
        << R"({"local": {"interstitial": {"fill": false}}})";
    save().currentLevel = 3;
    // Worked out after the level is set and before anything is paid, so both rounds are compared
    // with the same figure.
    const float amount = Formula::GetAdCoin();
    // The first round uses up the one interstitial that is ready, and the second finds none. The
    // balance must therefore be the amount after both rounds, not twice the amount after the
    // second.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(driver->press("UI/main/top/adcoin"));
        driver->seconds(0.3);
        ASSERT_TRUE(driver->active("UI/msg/msg_adgetcoin"));
        ASSERT_TRUE(driver->press("UI/msg/msg_adgetcoin/main/okBtn"));
        driver->seconds(0.5);
        EXPECT_FALSE(driver->active("UI/msg/msg_adgetcoin")) << "closed either way";
        if (round == 0) {
            ASSERT_NE(driver->find(std::string(eg::LocalAdNetwork::kInterstitialScreen) + "/close"), nullptr);
            EXPECT_FLOAT_EQ(save().currentCoin, amount) << "paid with the interstitial";
            // The ad has to be closed before the next round, which presses the top bar's button
            // again.
            ASSERT_TRUE(driver->press(std::string(eg::LocalAdNetwork::kInterstitialScreen) + "/close"));
            driver->seconds(0.5);
        } else {
            EXPECT_FLOAT_EQ(save().currentCoin, amount) << "no second interstitial is ready: nothing paid";
            EXPECT_TRUE(driver->active("UI/msg/msg_top")) << "the tip \"ad/NoAD\"";
        }
    }
}

}  // namespace
}  // namespace endwar_test
