// Cards on the real scene: gems paid, a ten-card draw, a card raised a level, and the stronger
// soldiers of the next battle, also after a restart.
#include <gtest/gtest.h>

#include "battle/units/SoldierBase.h"
#include "core/data/UserProfileManager.h"
#include "e2e/cards_game_fixture.h"
#include "progression/cards/CardSystem.h"

namespace {

class CardsGame : public cards_test::GameRun {
  protected:
    struct Sent {
        float attack = 0;
        float health = 0;
    };
    /// A new battle on the chosen stage with one first-kind soldier sent; the battle is then given
    /// up and closed.
    Sent SoldierOfNextBattle() {
        OpenChosenStage();
        war().GoWar();
        EXPECT_TRUE(war().isStart);
        Sent sent;
        if (SoldierBase* soldier = war().CraftMy(forever().mylevel, 1)) {
            sent = {soldier->attackDamage, soldier->maxHealth};
        } else {
            ADD_FAILURE() << "no soldier was sent";
        }
        war().StopWar(false);
        engine->runSeconds(4);  // the egg sinks; with nothing earned the battle closes itself
        EXPECT_TRUE(war().mySoldiers.empty());
        return sent;
    }
};

TEST_F(CardsGame, DrawnAndRaisedCardsMakeTheNextBattlesSoldiersStronger) {
    Start();
    const Sent before = SoldierOfNextBattle();
    ASSERT_GT(before.attack, 0);

    UserProfileManager::Instance()->AddGem(1000, false);
    CardSystem& cards = *CardSystem::Instance();
    cards.Unlock();
    cards.BuyCardTen();
    EXPECT_EQ(forever().currentGem, 50);
    const UserCardData& record = *GameData::userCardData;
    EXPECT_EQ(record.cardExp, 10);

    // Ten cards of six common kinds: some attack kind holds two copies or more, unless the shield
    // took them all, which the fixed seed does not do.
    CardData* best = nullptr;
    int copies = 0;
    for (auto& [type, card] : GameData::userCardData->cardData) {
        copies += card.num;
        if (card.dataType == EnumType::CardDataType::AddAtk && (!best || card.num > best->num)) best = &card;
    }
    EXPECT_EQ(copies, 10);
    ASSERT_NE(best, nullptr);
    ASSERT_TRUE(CardSystem::CanUpgrade(*best));
    const EnumType::CardType raised = best->cardType;
    cards.Upgrade(*best);
    EXPECT_EQ(best->level, 2);
    const float atk = MiscData::AddAtk;
    EXPECT_GE(atk, 0.1f) << "the raised card alone adds 10 %";

    const Sent after = SoldierOfNextBattle();
    EXPECT_NEAR(after.attack, before.attack * (1.0f + atk), before.attack * 1e-5f);
    EXPECT_NEAR(after.health, before.health * (1.0f + MiscData::AddHp), before.health * 1e-5f);

    // The cards are in the save: after a restart the same bonus reaches the soldiers.
    Start();
    ASSERT_TRUE(GameData::userCardData->cardData.contains(raised));
    EXPECT_EQ(GameData::userCardData->cardData[raised].level, 2);
    EXPECT_EQ(forever().currentGem, 50);
    const Sent restarted = SoldierOfNextBattle();
    EXPECT_FLOAT_EQ(restarted.attack, after.attack);
}

}  // namespace
