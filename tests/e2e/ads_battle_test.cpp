// Rewarded videos in whole headless games: the real scene's start-up, a battle, the local ad
// network's own screen pressed by path, and what the player ends up with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/framework/ActionArgs.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/UIAdArgs.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/standins/ads/LocalAdNetwork.h"
#include "platform/ui/Button.h"
#include "services/ads/ADManager.h"
#include "services/ads/AdNetworkManager.h"
#include "support/GameStart.h"
#include "support/TestDriver.h"

namespace fs = std::filesystem;

namespace {

using Outcome = eg::LocalAdNetwork::Outcome;

struct Seen {
    std::vector<EnumType::ActionType> actions;
    std::vector<float> coinsAtOfferClose;
};
Seen& seen() {
    static Seen s;
    return s;
}
void OnAction(std::shared_ptr<ActionArgs> args) { seen().actions.push_back(args->actionType); }
void OnOfferClose(std::shared_ptr<UIAdArgs>) {
    seen().coinsAtOfferClose.push_back(GameData::userForeverData->currentCoin);
}

class AdsInGame : public ::testing::Test {
  protected:
    std::unique_ptr<eg::test::TestDriver> driver;

    void SetUp() override {
        seen() = {};
        driver = std::make_unique<eg::test::TestDriver>();
        ASSERT_TRUE(eg::test::StartGame(*driver, {.leaveTutorial = false}));
        // The start-up's cloud step starts the network behind the scene's ad switch; a start that
        // has not answered yet is made here (a second start changes nothing).
        Game::Instance()->isAdNetwork = true;
        ASSERT_NE(AdNetworkManager::Instance(), nullptr) << "the SDK object carries the adapter";
        AdNetworkManager::Instance()->Init();
        driver->seconds(1);
        ASSERT_TRUE(MiscData::isAdNetwork);
        EventManagerCustom::StartListening<ActionArgs>(EventName::ACTION_EVENT,
                                                       EventListener<ActionArgs>(&OnAction));
        EventManagerCustom::StartListening<UIAdArgs>(EventName::EVENT_CLOSE_Ad_UI,
                                                     EventListener<UIAdArgs>(&OnOfferClose));
    }
    void TearDown() override {
        driver.reset();
        MiscData::isAdNetwork = false;
        GameData::Reset();
    }

    WarManager& war() const { return *WarManager::Instance(); }
    ADManager& ads() const { return *ADManager::Instance(); }
    eg::LocalAdNetwork& network() const {
        return dynamic_cast<eg::LocalAdNetwork&>(eg::AdMediation::current());
    }
    bool adOnScreen() const {
        const eg::Object* o = driver->engine().scene().findObject("LocalAdRewarded");
        return o && !o->destroyRequested();
    }

    /// The chosen stage's level opened as the home map does, then the battle button's call. From the
    /// third stage and base level on, a battle offers the food ad and shows the banner.
    void StartBattle() {
        GameData::userForeverData->currentLevel = 3;
        GameData::userForeverData->mylevel = 3;
        auto& map = *MapGenerator::Instance();
        map.Close();
        auto open = map.OpenMap(GameData::userForeverData->mapName(), 0, "");
        ASSERT_TRUE(driver->await(open));
        war().GoWar();
        ASSERT_TRUE(war().isStart);
    }
    /// Frames of the battle while soldiers of the first kind go out whenever the food allows.
    void Fight(double seconds) {
        const double until = eg::Time::time() + seconds;
        while (war().isStart && eg::Time::time() < until) {
            war().CraftMyIndex(GameData::userForeverData->mylevel, 1);
            driver->frames(1);
        }
    }
    /// Waits the video out and claims its reward on the ad screen, as the player does.
    void WatchAndClaim() {
        ASSERT_TRUE(adOnScreen());
        driver->seconds(15.2);
        ASSERT_TRUE(driver->active("LocalAdRewarded/claim"));
        ASSERT_TRUE(driver->press("LocalAdRewarded/claim"));
        driver->frames(2);
    }
};

TEST_F(AdsInGame, AWatchedVideoDoublesTheBattlesCoinsOnceAndClosesTheBattle) {
    StartBattle();
    EXPECT_TRUE(driver->active("LocalAdBanner/strip")) << "the battle shows the banner";
    Fight(600);
    ASSERT_FALSE(war().isStart) << "the battle did not end";
    ASSERT_TRUE(war().iswin);
    driver->seconds(3);  // the egg sinks; the end-of-battle window would offer the ad now
    const float coins = war().coin;
    ASSERT_GT(coins, 0);

    ads().OpenDouble();  // the call of the window's ad button
    driver->frames(2);
    WatchAndClaim();
    driver->seconds(1);
    EXPECT_FLOAT_EQ(GameData::userForeverData->currentCoin, std::nearbyint(coins + coins));
    EXPECT_EQ(GameData::userForeverData->AdNum, 1);
    ASSERT_EQ(seen().coinsAtOfferClose.size(), 1u);
    EXPECT_FLOAT_EQ(seen().coinsAtOfferClose[0], 0) << "the windows close before the coins are paid";
    ASSERT_FALSE(seen().actions.empty());
    EXPECT_EQ(seen().actions.back(), EnumType::ActionType::EndWar) << "the battle closes after the payment";
    EXPECT_EQ(driver->find("LocalAdBanner"), nullptr) << "and hides the banner";
    EXPECT_FALSE(adOnScreen());

    // A later reward report (a second tap's echo) finds nothing pending.
    AdNetworkManager::Instance()->RewardedVideoOnAdRewardedEvent();
    EXPECT_FLOAT_EQ(GameData::userForeverData->currentCoin, std::nearbyint(coins + coins));
}

TEST_F(AdsInGame, AVideoClosedEarlyPaysNothingAndTheBattleGoesOn) {
    StartBattle();
    ads().OpenGetFood(12345);  // the amount offered is not what is paid
    war().GetAdFood();         // the battle's food-ad action
    driver->frames(2);
    ASSERT_TRUE(adOnScreen());
    driver->seconds(4);
    ASSERT_TRUE(driver->press("LocalAdRewarded/close"));
    driver->frames(2);
    EXPECT_FALSE(adOnScreen());
    EXPECT_FALSE(war().isFoodad);
    EXPECT_EQ(GameData::userForeverData->AdNum, 0);
    EXPECT_TRUE(seen().coinsAtOfferClose.empty()) << "no reward ran";

    const size_t soldiers = war().mySoldiers.size();
    Fight(5);
    EXPECT_GT(war().mySoldiers.size(), soldiers) << "the player can still send soldiers";

    // The offer again, watched to the end this time: the food of the current food level arrives.
    war().GetAdFood();
    driver->frames(2);
    const int before = war().foodnum;
    WatchAndClaim();
    EXPECT_TRUE(war().isFoodad);
    EXPECT_GT(war().foodnum, before);
    EXPECT_LT(war().foodnum, before + 12345);
    EXPECT_EQ(GameData::userForeverData->AdNum, 1);
}

TEST_F(AdsInGame, AVideoThatNeverAnswersLeavesTheGameUsable) {
    StartBattle();
    network().queueOutcome(eg::LocalAdNetwork::Format::Rewarded, Outcome::NoAnswer);
    war().GetAdFood();
    driver->frames(2);
    EXPECT_FALSE(adOnScreen()) << "nothing covers the battle";
    Fight(600);
    EXPECT_FALSE(war().isStart) << "the battle runs to its end";
    EXPECT_FALSE(war().isFoodad);
    EXPECT_EQ(GameData::userForeverData->AdNum, 0);
    EXPECT_TRUE(AdNetworkManager::Instance()->HasPendingReward()) << "kept until a newer request";
}

TEST_F(AdsInGame, AFoodRewardThatArrivesAfterTheBattleChangesNothing) {
    StartBattle();
    war().GetAdFood();
    driver->frames(2);
    driver->seconds(15.2);
    war().StopWar(false);  // the egg falls while the video plays
    const int food = war().foodnum;
    ASSERT_TRUE(driver->press("LocalAdRewarded/claim"));
    driver->frames(2);
    EXPECT_EQ(war().foodnum, food);
    EXPECT_FALSE(war().isFoodad);
    EXPECT_EQ(GameData::userForeverData->AdNum, 1) << "the reward still ran: the watched ad counts";
    EXPECT_EQ(seen().coinsAtOfferClose.size(), 1u) << "and closed the offer window";
}

}  // namespace
