// The card screen and the card popups shown through their payloads and pressed through the real
// pointer routing: tiles, draw buttons, card details, draw results and total boosts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiScene.h"
#include "core/data/Card.h"
#include "core/data/GameData.h"
#include "core/framework/UICardArgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/cards/CardSystem.h"
#include "ui/popups/MsgManager.h"
#include "ui/root/UI.h"
#include "ui/root/UIScenes.h"
#include "ui/screens/CardShowUI.h"
#include "ui/screens/UICard.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

using T = EnumType::CardType;

// Fills the live card record, sends the refresh or opens a popup through MsgManager, and reads
// back tiles, texts and button states. Own writes into GameData and Refresh makes the screen
// redraw from it, so a test calls them in that order; presses on the card screen also need Switch
// first, since they go through the real pointer routing. Upgrades act on the same record, which
// lets tests check the data and the display together. These paths are relative to the UI root: Ui,
// Active and Pressable add "UI/" themselves, while calls on the driver need it written out.
const char* kScreen = "scenes/card";
const char* kDetails = "msg/msg_details";
const char* kDraws = "msg/msg_getcard";

class CardScreen : public UiScene {
  protected:
    UICard& screen() const { return *UI::Instance()->uiScenes->uICard; }

    /// Puts a card into the live record the way a draw leaves it.
    CardData& Own(T kind, int level, int num) {
        Card drawn(kind, num);
        CardData entry(drawn);
        entry.level = level;
        auto& owned = GameData::userCardData->cardData;
        // An entry of the same kind is replaced, not added to. The reference returned is to the
        // stored entry, so a test sees what an upgrade changes in it.
        owned.insert_or_assign(kind, entry);
        return owned.find(kind)->second;
    }
    void Refresh() {
        auto args = std::make_shared<UICardArgs>();
        args->userCardData = GameData::userCardData;
        Send(EventName::EVENT_REFRESH_CARD_UI, args);
        // The frames let the redraw settle before tiles are read.
        driver.frames(2);
    }
    // An index past the tiles made throws instead of reading beyond the list.
    eg::Object* Tile(int i) const { return screen().cardList.at(static_cast<size_t>(i)).get(); }
    // Keeps the children's order, which the draw results rely on. A path that names nothing gives
    // an empty list.
    std::vector<eg::Object*> ActiveChildren(const std::string& path) const {
        std::vector<eg::Object*> out;
        eg::Object* parent = Ui(path);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->activeSelf()) out.push_back(parent->child(i));
        return out;
    }
    /// The current language's text of a key.
    static std::string L(const std::string& key) { return GameData::uiLocalization.at(key); }
    // Empty when the tile lacks its component, icon or sprite, so a comparison with a picture name
    // fails without a crash.
    static std::string Picture(eg::Object* tile) {
        auto* show = tile->getComponent<CardShowUI>();
        return show && show->icon && show->icon->sprite ? show->icon->spriteName() : "";
    }
    // Checks the component's enabled state as well as interactability, because the details popup
    // switches off its tile's button component. The path must name an object.
    bool Pressable(const std::string& path) const {
        auto* button = Ui(path)->getComponent<eg::Button>();
        return button && button->enabled() && button->isInteractable();
    }
};

TEST_F(CardScreen, MakesTwelveHiddenTilesAndShowsTheHintWithoutCards) {
    // Asserted, not just expected, because the loop below indexes twelve tiles.
    ASSERT_EQ(screen().cardList.size(), 12u);
    Refresh();
    EXPECT_TRUE(Ui(std::string(kScreen) + "/list/text")->activeSelf());
    for (int i = 0; i < 12; ++i) EXPECT_FALSE(Tile(i)->activeSelf()) << i;
}

// The cards are shown in the order they were added. Lightsaber is held with no copies and still
// gets a tile: being in the record is what counts.
TEST_F(CardScreen, ShowsOwnedCardsInTheRecordsOrder) {
    Own(T::Mjolnir, 1, 1);
    Own(T::Batarang, 2, 3);
    Own(T::Lightsaber, 1, 0);
    Refresh();
    Switch(EnumType::ScenesType::Card);
    driver.frames(3);
    EXPECT_FALSE(Ui(std::string(kScreen) + "/list/text")->activeSelf());
    const char* pictures[] = {"ui_card_mjolnir", "ui_card_batarang", "ui_card_lightsaber"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Tile(i)->activeSelf(), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(Picture(Tile(i)), pictures[i]) << i;
        }
    }
}

// The expected state of the single and the ten-card button for a number of gems held.
struct GemCase {
    const char* name;
    int gems;
    bool one, ten;
};
class DrawButtons : public CardScreen, public ::testing::WithParamInterface<GemCase> {};

TEST_P(DrawButtons, FollowTheGemsHeld) {
    GameData::userForeverData->currentGem = GetParam().gems;
    Refresh();
    EXPECT_EQ(Pressable(std::string(kScreen) + "/buyCard"), GetParam().one);
    EXPECT_EQ(Pressable(std::string(kScreen) + "/buyTenCard"), GetParam().ten);
}
// One card needs 100 gems and ten need 950, so 949 still allows a single draw but not ten.
INSTANTIATE_TEST_SUITE_P(Gems, DrawButtons,
                         ::testing::Values(GemCase{"TooFewForOne", 99, false, false},
                                           GemCase{"EnoughForOne", 100, true, false},
                                           GemCase{"OneShortOfTen", 949, true, false},
                                           GemCase{"EnoughForTen", 950, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// fill is the copies held over those needed for the next level, capped at 1; arrow tells whether
// the tile marks an upgrade as possible.
struct TileCase {
    const char* name;
    int level, num;
    float fill;
    const char* copies;
    bool arrow;
};
class Tiles : public CardScreen, public ::testing::WithParamInterface<TileCase> {};

TEST_P(Tiles, ShowProgressTowardsTheNextLevel) {
    const TileCase& c = GetParam();
    // The one card in the record, so it lands on tile 0.
    Own(T::Frostmourne, c.level, c.num);
    Refresh();
    auto* show = Tile(0)->getComponent<CardShowUI>();
    ASSERT_TRUE(show && show->fill && show->text && show->up && show->level);
    // Dividing 0 copies by 0 needed would give NaN; the "AboveTheTable" case guards against it.
    EXPECT_FALSE(std::isnan(show->fill->fillAmount));
    EXPECT_FLOAT_EQ(show->fill->fillAmount, c.fill);
    EXPECT_EQ(show->text->text, c.copies);
    EXPECT_EQ(show->up->activeSelf(), c.arrow);
    EXPECT_EQ(Tile(0)->find("level")->getComponent<eg::Text>()->text,
              L("card/level") + std::to_string(c.level));
}
// The copies needed are 2 at level 1, 5 at level 2, 8 at level 3 and 30 at level 8. So 4 of 8
// fills half, and 7 of 2 would be 3.5 but is capped at 1.
INSTANTIATE_TEST_SUITE_P(
    Copies, Tiles,
    ::testing::Values(TileCase{"Empty", 1, 0, 0.0f, "0/2", false},
                      TileCase{"Partway", 3, 4, 0.5f, "4/8", false},
                      TileCase{"ExactlyEnough", 2, 5, 1.0f, "5/5", true},
                      TileCase{"MoreThanEnough", 1, 7, 1.0f, "7/2", true},
                      // Cards stop rising at the top level: enough copies draw no arrow there.
                      TileCase{"TopLevel", 8, 30, 1.0f, "30/30", false},
                      // No copies are priced past the table: full, never NaN.
                      TileCase{"AboveTheTable", 9, 0, 1.0f, "0/0", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardScreen, ATilePressOpensItsDetailsWithoutArrowOrPressableTile) {
    // Level 2 with 5 of 5 copies would show the arrow on the card screen, so its absence in the
    // popup comes from the popup and not from missing copies.
    Own(T::Captainshield, 2, 5);
    Refresh();
    Switch(EnumType::ScenesType::Card);
    driver.frames(3);
    // The tile's path is built from its runtime name. It can be pressed because the switch above
    // has brought the card screen up.
    ASSERT_TRUE(driver.press("UI/scenes/card/list/scroll/" + Tile(0)->name()));
    driver.frames(2);
    ASSERT_TRUE(Active(kDetails));
    eg::Object* tile = Ui(std::string(kDetails) + "/main/cardShow");
    EXPECT_FALSE(tile->getComponent<eg::Button>()->enabled());
    EXPECT_FALSE(tile->find("up")->activeSelf());
    EXPECT_EQ(tile->getComponent<CardShowUI>()->text->text, "5/5");
    EXPECT_EQ(driver.text(std::string("UI/") + kDetails + "/main/title"), L("card/Captainshield"));
    EXPECT_EQ(driver.text(std::string("UI/") + kDetails + "/main/details"), L("card/AddHp") + "+10%");
}

TEST_F(CardScreen, DetailsRefuseTooFewCopiesAndSpendExactlyTheNeededOnes) {
    CardData& card = Own(T::Hidden_blade, 1, 1);
    // This shared_ptr shares ownership of the whole card record but points at the one entry. The
    // popup therefore edits the live card, and the entry is never deleted on its own.
    MsgManager::Instance()->Upgrades(std::shared_ptr<CardData>(GameData::userCardData, &card));
    driver.frames(3);
    EXPECT_FALSE(Pressable(std::string(kDetails) + "/main/btn"));
    // The result is not asserted, since a refused press is what is wanted; the unchanged level is
    // the proof.
    driver.press(std::string("UI/") + kDetails + "/main/btn");
    EXPECT_EQ(card.level, 1);
    MsgManager::Instance()->Close();
    driver.frames(2);

    // Exactly the 2 copies that level 1 needs: the upgrade must raise the level to 2 and leave 0.
    card.num = 2;
    MsgManager::Instance()->Upgrades(std::shared_ptr<CardData>(GameData::userCardData, &card));
    driver.frames(3);
    ASSERT_TRUE(Pressable(std::string(kDetails) + "/main/btn"));
    ASSERT_TRUE(driver.press(std::string("UI/") + kDetails + "/main/btn"));
    EXPECT_EQ(card.level, 2);
    EXPECT_EQ(card.num, 0);
    driver.seconds(0.5);
    EXPECT_FALSE(Active(kDetails)) << "the window closes after the upgrade";
    // The test never calls Refresh, so this text can come only from the redraw the upgrade
    // triggers. Level 2 asks for 5 copies.
    EXPECT_EQ(Tile(0)->getComponent<CardShowUI>()->text->text, "0/5") << "the card screen was redrawn";
}

TEST_F(CardScreen, DetailsAtTheTopLevelOfferNoUpgrade) {
    // 40 copies are more than the 30 shown as needed at the top level, so the refusal is due to
    // the level.
    CardData& card = Own(T::One_ring, CardSystem::MaxCardLevel, 40);
    MsgManager::Instance()->Upgrades(std::shared_ptr<CardData>(GameData::userCardData, &card));
    driver.frames(3);
    EXPECT_FALSE(Pressable(std::string(kDetails) + "/main/btn"));
    EXPECT_EQ(card.level, CardSystem::MaxCardLevel);
}

TEST_F(CardScreen, DrawResultsShowOnlyTheLatestDrawInOrder) {
    // Batarang and Lightsaber appear twice: repeated cards keep a tile each, in draw order, and
    // are not merged.
    const std::vector<Card> ten = {{T::Batarang, 1},    {T::Captainshield, 1}, {T::Frostmourne, 1},
                                   {T::Harrys_wand, 1}, {T::Hidden_blade, 1},  {T::Lightsaber, 1},
                                   {T::Mjolnir, 1},     {T::One_ring, 1},      {T::Batarang, 1},
                                   {T::Lightsaber, 1}};
    MsgManager::Instance()->GetCard(ten);
    driver.seconds(0.3);
    std::vector<eg::Object*> tiles = ActiveChildren(std::string(kDraws) + "/main/scroll");
    ASSERT_EQ(tiles.size(), 10u);
    for (size_t i = 0; i < ten.size(); ++i) {
        std::string kind = EnumType::ToString(ten[i].cardType);
        // The cast matters because tolower is undefined for negative char values. One_ring becomes
        // "ui_card_one_ring".
        for (char& ch : kind) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(Picture(tiles[i]), "ui_card_" + kind) << i;
    }

    // Closed with its button, then a single draw.
    ASSERT_TRUE(driver.press(std::string("UI/") + kDraws + "/main/ok"));
    driver.seconds(0.5);
    EXPECT_FALSE(Active(kDraws));
    MsgManager::Instance()->GetCard({{T::Mjolnir, 1}});
    driver.seconds(0.3);
    tiles = ActiveChildren(std::string(kDraws) + "/main/scroll");
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(Picture(tiles[0]), "ui_card_mjolnir");

    // Hidden by the popup layer instead of closed: the next draw still shows only its own cards.
    MsgManager::Instance()->Close();
    driver.frames(2);
    MsgManager::Instance()->GetCard({{T::One_ring, 1}, {T::Batarang, 1}});
    driver.frames(3);
    // Counts active tiles, while the check two frames later counts all children. The first shows
    // that old tiles are out of sight, the second that they are really removed and do not pile up.
    EXPECT_EQ(ActiveChildren(std::string(kDraws) + "/main/scroll").size(), 2u);
    driver.frames(2);
    EXPECT_EQ(Ui(std::string(kDraws) + "/main/scroll")->childCount(), 2) << "old tiles are removed";
}

// atk and hp are fractions, so 0.5 is shown as "50%".
struct BoostCase {
    const char* name;
    float atk, hp;
    const char* atkPercent;
    const char* hpPercent;
};
class TotalBoosts : public CardScreen, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(TotalBoosts, ShowPercentsBeforeTheirTexts) {
    MsgManager::Instance()->OpenShowTotalBoosts(GetParam().atk, GetParam().hp);
    driver.frames(3);
    ASSERT_TRUE(Active("msg/msg_totalboosts"));
    EXPECT_EQ(driver.text("UI/msg/msg_totalboosts/main/atk/text"),
              std::string(GetParam().atkPercent) + " " + L("card/unitDamage"));
    EXPECT_EQ(driver.text("UI/msg/msg_totalboosts/main/hp/text"),
              std::string(GetParam().hpPercent) + " " + L("card/unitHealth"));
}
// "Sum" needs rounding to read 30%, while "Tenths" shows that the rounding must keep one decimal:
// 0.125 is 12.5%, not 13%.
INSTANTIATE_TEST_SUITE_P(Sums, TotalBoosts,
                         ::testing::Values(BoostCase{"NoCards", 0, 0, "0%", "0%"},
                                           BoostCase{"Half", 0.5f, 0.04f, "50%", "4%"},
                                           // Float sums land just off whole percents.
                                           BoostCase{"Sum", 0.04f + 0.1f + 0.16f, 0.0f, "30%", "0%"},
                                           BoostCase{"Tenths", 0.125f, 0.0f, "12.5%", "0%"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through the real button instead of passing sums in, so it covers the adding up as well.
// Both cards hold no copies: the boost follows from the level alone.
TEST_F(CardScreen, TheTotalButtonSumsTheOwnedCards) {
    Own(T::Batarang, 2, 0);       // attack 10 %
    Own(T::Captainshield, 1, 0);  // health 4 %
    Refresh();
    Switch(EnumType::ScenesType::Card);
    driver.frames(3);
    ASSERT_TRUE(driver.press("UI/scenes/card/total"));
    driver.frames(3);
    EXPECT_EQ(driver.text("UI/msg/msg_totalboosts/main/atk/text"), "10% " + L("card/unitDamage"));
    EXPECT_EQ(driver.text("UI/msg/msg_totalboosts/main/hp/text"), "4% " + L("card/unitHealth"));
}

}  // namespace
}  // namespace ui_test
