// Cards as a player gets them: gems granted, the card tab, a ten-card draw, a card raised from its
// tile, and stronger soldiers in the next battle.
#include <gtest/gtest.h>

#include "battle/units/SoldierBase.h"
#include "core/data/UserProfileManager.h"
#include "e2e/cardsui_fixture.h"
#include "platform/ui/Button.h"
#include "progression/cards/CardSystem.h"
#include "ui/root/UI.h"
#include "ui/root/UIScenes.h"
#include "ui/screens/UICard.h"

namespace {

// Measures a first-kind soldier's attack in one battle, draws and upgrades cards through button
// presses, then measures again in a second battle. The helper gives up each battle it starts, so
// the menus can be used between them. The expected attack comes from MiscData::AddAtk as it stands
// after the upgrade.
class CardsUi : public cardsui_test::PlayerRun {
  protected:
    /// The attack of a first-kind soldier sent in a new battle; the battle is then given up.
    float AttackInNextBattle() {
        OpenChosenStage();
        war().GoWar();
        EXPECT_TRUE(war().isStart);
        float attack = 0;
        if (SoldierBase* soldier = war().CraftMy(forever().mylevel, 1)) attack = soldier->attackDamage;
        war().StopWar(false);
        // The battle takes game time to close after StopWar, and the next tab press or battle
        // needs it closed.
        engine->runSeconds(4);
        return attack;
    }
};

TEST_F(CardsUi, ATenCardDrawAndAnUpgradePressedOnTheScreenRaiseTheNextBattlesAttack) {
    StartAtBaseLevel(3);
    const float before = AttackInNextBattle();
    ASSERT_GT(before, 0);

    UserProfileManager::Instance()->AddGem(1000, false);
    ASSERT_TRUE(Press("UI/main/bottom/tap/card"));
    engine->runSeconds(0.3);
    ASSERT_TRUE(Shown("UI/scenes/card"));
    EXPECT_TRUE(Shown("UI/scenes/card/list/text")) << "no card owned yet";

    ASSERT_TRUE(Press("UI/scenes/card/buyTenCard"));
    engine->runSeconds(0.3);
    // The new save holds no gems, so the 1000 granted less 950 for the draw leave 50.
    EXPECT_EQ(forever().currentGem, 50);
    ASSERT_TRUE(Shown("UI/msg/msg_getcard"));
    eg::Object* drawn = Find("UI/msg/msg_getcard/main/scroll");
    int tiles = 0;
    for (int i = 0; i < drawn->childCount(); ++i) tiles += drawn->child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(tiles, 10);
    ASSERT_TRUE(Press("UI/msg/msg_getcard/main/ok"));
    engine->runSeconds(0.5);
    EXPECT_FALSE(Shown("UI/msg/msg_getcard"));
    EXPECT_FALSE(Shown("UI/scenes/card/list/text"));
    EXPECT_FALSE(Find("UI/scenes/card/buyTenCard")->getComponent<eg::Button>()->isInteractable())
        << "50 gems left";

    // The tile of the attack card with the most copies, pressed as a player would.
    const UICard& screen = *UI::Instance()->uiScenes->uICard;
    // best is a position in cardData, not a card type. It also indexes the screen's cardList, so
    // the two must keep the same order. On a tie the earlier card stays.
    int best = -1, bestCopies = 0, i = 0;
    for (auto& [type, card] : GameData::userCardData->cardData) {
        if (card.dataType == EnumType::CardDataType::AddAtk && card.num > bestCopies) {
            best = i;
            bestCopies = card.num;
        }
        ++i;
    }
    ASSERT_GE(best, 0);
    eg::Object* tile = screen.cardList[static_cast<size_t>(best)].get();
    ASSERT_TRUE(tile->activeSelf());
    EXPECT_TRUE(tile->find("up")->activeSelf()) << "enough copies for the next level";
    ASSERT_TRUE(Press("UI/scenes/card/list/scroll/" + tile->name()));
    engine->runSeconds(0.3);
    ASSERT_TRUE(Shown("UI/msg/msg_details"));
    ASSERT_TRUE(Press("UI/msg/msg_details/main/btn"));
    engine->runSeconds(0.5);
    EXPECT_FALSE(Shown("UI/msg/msg_details"));
    const CardData& raised = (GameData::userCardData->cardData.begin() + best)->second;
    EXPECT_EQ(raised.level, 2);
    // Going from level 1 to 2 uses up two copies, so a card with 3 keeps 1.
    EXPECT_EQ(raised.num, bestCopies - 2);
    EXPECT_GE(MiscData::AddAtk, 0.1f);

    const float after = AttackInNextBattle();
    // No card was owned at the first measurement, so before carries no card bonus. With AddAtk at
    // 0.1, an attack of 20 must become 22.
    EXPECT_NEAR(after, before * (1.0f + MiscData::AddAtk), before * 1e-5f);
    // Read back from disk, so an upgrade kept only in memory would fail here.
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userCardData);
    EXPECT_EQ(saved->userCardData->cardData.find(raised.cardType)->second.level, 2);
}

}  // namespace
