// The shop's daily gem ad as a player claims it: the shop tab, the ad button, the local ad
// network's video watched to its end and its claim pressed.
#include <gtest/gtest.h>

#include "e2e/cardsui_fixture.h"
#include "platform/ui/Text.h"
#include "services/ads/AdNetworkManager.h"

namespace {

using ShopUi = cardsui_test::PlayerRun;

TEST_F(ShopUi, ADailyAdWatchedToItsClaimPaysItsGemsAndCountsOnTheScreen) {
    StartAtBaseLevel(3);
    // The start-up's cloud step starts the network behind the scene's ad switch; a start that has
    // not answered yet is made here (a second start changes nothing).
    Game::Instance()->isAdNetwork = true;
    AdNetworkManager::Instance()->Init();
    engine->runSeconds(1);
    ASSERT_TRUE(MiscData::isAdNetwork);
    const int gems = forever().currentGem;
    ASSERT_TRUE(Press("UI/main/bottom/tap/shop"));
    engine->runSeconds(0.3);
    ASSERT_TRUE(Shown("UI/scenes/shop"));
    EXPECT_EQ(Find("UI/scenes/shop/frame/btn/text")->getComponent<eg::Text>()->text, "5/5");

    ASSERT_TRUE(Press("UI/scenes/shop/frame/btn"));
    engine->runSeconds(0.2);
    ASSERT_TRUE(Shown("LocalAdRewarded")) << "the rewarded video is on screen";
    EXPECT_EQ(forever().currentGem, gems) << "nothing is paid before the claim";
    engine->runSeconds(15.5);
    ASSERT_TRUE(Shown("LocalAdRewarded/claim"));
    ASSERT_TRUE(Press("LocalAdRewarded/claim"));
    engine->runSeconds(0.5);

    EXPECT_EQ(forever().currentGem, gems + 100);
    EXPECT_EQ(Find("UI/scenes/shop/frame/btn/text")->getComponent<eg::Text>()->text, "4/5");
    EXPECT_EQ(Find("UI/scenes/shop/milestones/count/text")->getComponent<eg::Text>()->text, "1/30");
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_EQ(saved->userForeverData->currentGem, gems + 100);
}

}  // namespace
