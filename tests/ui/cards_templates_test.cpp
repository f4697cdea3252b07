// The card, shop and dungeon screens and the card, boost and side-gift windows hold every part
// their code looks up, so a renamed child fails here rather than on a player's screen.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/popups/UIMsgDetails.h"
#include "ui/popups/UIMsgFormSide.h"
#include "ui/popups/UIMsgGetCard.h"
#include "ui/popups/UIMsgTotalBoosts.h"
#include "ui/root/UI.h"
#include "ui/root/UIScenes.h"
#include "ui/screens/CardShowUI.h"
#include "ui/screens/UICard.h"
#include "ui/screens/UIDungeons.h"
#include "ui/screens/UIShop.h"

namespace ui_test {
namespace {

using CardTemplates = UiScene;

// Checks one card tile, for the card list and the details window alike. A failed ASSERT leaves
// only this helper and not the test that called it, so the remaining tiles are still checked. The
// null checks come first because the lines after them call through the tile and its CardShowUI.
void ExpectFullTile(eg::Object* tile) {
    ASSERT_NE(tile, nullptr);
    auto* show = tile->getComponent<CardShowUI>();
    ASSERT_NE(show, nullptr) << tile->path();
    EXPECT_TRUE(show->icon && show->level && show->fill && show->text && show->up) << tile->path();
    EXPECT_NE(tile->getComponent<eg::Button>(), nullptr) << tile->path();
}

TEST_F(CardTemplates, ScreensHaveEveryPartTheirCodeLooksUp) {
    const UIScenes& scenes = *UI::Instance()->uiScenes;
    const UICard& card = *scenes.uICard;
    // Ends the test when a part is missing, since the next lines call through buyCard and
    // buyTenCard.
    ASSERT_TRUE(card.obj && card.scroll && card.buyCard && card.buyTenCard && card.text);
    EXPECT_NE(card.buyCard->getComponent<eg::Button>(), nullptr);
    EXPECT_NE(card.buyTenCard->getComponent<eg::Button>(), nullptr);
    // An empty cardList passes, because the loop then has nothing to check.
    for (const auto& tile : card.cardList) ExpectFullTile(tile.get());

    const UIShop& shop = *scenes.uIShop;
    ASSERT_TRUE(shop.frame && shop.fill && shop.text);
    // A missing child is turned into a null component, so it is reported as a failed expectation
    // instead of a call through null.
    EXPECT_NE(shop.frame->find("btn") ? shop.frame->find("btn")->getComponent<eg::Button>() : nullptr,
              nullptr);
    EXPECT_NE(shop.frame->find("btn/text") ? shop.frame->find("btn/text")->getComponent<eg::Text>() : nullptr,
              nullptr);
    EXPECT_NE(shop.fill->getComponent<eg::Slider>(), nullptr);
    for (const auto& b : {shop.btnt1, shop.btnt2, shop.btnt3, shop.btnt4, shop.btnt5}) {
        // Asserted before anything else, because the checks below call through b, even to build
        // their messages.
        ASSERT_TRUE(b);
        EXPECT_NE(b->getComponent<eg::Button>(), nullptr) << b->name();
        EXPECT_TRUE(b->find("tick") && b->find("tick_back")) << b->name();
    }

    const UIDungeons& dungeons = *scenes.uIDungeons;
    // The operands run left to right, so the text is looked up only once key is known to exist.
    ASSERT_TRUE(dungeons.controller && dungeons.key && dungeons.key->find("text"));
    int entries = 0;
    for (int i = 0; i < dungeons.controller->childCount(); ++i) {
        eg::Object* entry = dungeons.controller->child(i);
        // Children with "unlock" in their name are passed over: they are not counted and need no
        // button.
        if (entry->name().find("unlock") != std::string::npos) continue;
        ++entries;
        EXPECT_TRUE(entry->find("btn/icon") && entry->find("btn/ad")) << entry->name();
        EXPECT_NE(entry->find("btn")->getComponent<eg::Button>(), nullptr) << entry->name();
    }
    // Without this count the loop would also pass on an empty controller, or on one where "unlock"
    // stands in the name of each child.
    EXPECT_EQ(entries, 2);
}

TEST_F(CardTemplates, WindowsHaveEveryPartTheirCodeLooksUp) {
    // The windows are found under the message layer and read as they stand in the scene; this test
    // opens none of them.
    eg::Object* layer = Ui("msg");
    auto* details = layer->find("msg_details")->getComponent<UIMsgDetails>();
    ASSERT_TRUE(details && details->cardShow && details->nameText && details->details && details->btn);
    // The window's tile has to meet the same conditions as a tile of the card screen.
    ExpectFullTile(details->cardShow.get());
    EXPECT_NE(details->btn->getComponent<eg::Button>(), nullptr);

    auto* draws = layer->find("msg_getcard")->getComponent<UIMsgGetCard>();
    ASSERT_TRUE(draws && draws->obj && draws->scroll);
    EXPECT_EQ(draws->scroll->childCount(), 0) << "no tile before the first draw";

    auto* boosts = layer->find("msg_totalboosts")->getComponent<UIMsgTotalBoosts>();
    ASSERT_TRUE(boosts && boosts->atk && boosts->hp);

    auto* side = layer->find("msg_from_side")->getComponent<UIMsgFormSide>();
    ASSERT_TRUE(side && side->botton && side->botton->find("text"));
    EXPECT_NE(side->botton->getComponent<eg::Button>(), nullptr);
}

}  // namespace
}  // namespace ui_test
