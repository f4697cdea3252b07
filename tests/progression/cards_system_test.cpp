// Card draws, the draw level's experience, copies and card levels, and the bonuses they add up to.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/Formula.h"
#include "core/data/MiscData.h"
#include "progression/cards/CardSystem.h"
#include "progression/reddot/ReddotSystem.h"
#include "progression/cards_systems_fixture.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using cards_test::SystemsTest;

using CardType = EnumType::CardType;

// Tests card draws, draw-level experience, copies and upgrades in two ways. The static rules of
// CardSystem, such as the rare roll and the tile progress, run from parameter tables without an
// engine. Tests built on CardsTest run a live CardSystem against the global GameData records: they
// put gems, levels or entries straight into the record, call the system, then read back the
// record, the save file or the messages caught by the screen recorder. IsRare judges a drawn card
// by its kind, so those checks do not lean on the roll function under test.
bool IsRare(CardType type) { return type == CardType::Mjolnir || type == CardType::One_ring; }

class CardsTest : public SystemsTest {
  protected:
    CardSystem* cards = nullptr;
    // The base set-up goes first because it creates the `systems` object and resets the records;
    // before it, `systems` is null and no component can be added.
    void SetUp() override {
        SystemsTest::SetUp();
        systems->addComponent<ReddotSystem>();
        cards = systems->addComponent<CardSystem>();
    }
    // Looks the record up on every call instead of holding a reference, so it follows the global
    // pointer if that is replaced.
    UserCardData& record() { return *GameData::userCardData; }
};

// One draw level and how many of the rolls 1 to 100 must be rare there, which is the rare chance
// in percent.
struct RareShare {
    const char* name;
    int level;
    int rareRolls;  // of the hundred whole-number rolls
};

class CardRareShare : public ::testing::TestWithParam<RareShare> {};

// Counts over the whole roll range instead of sampling, so the result does not depend on the
// random generator.
TEST_P(CardRareShare, TheWholeNumberRollGivesTheTablesShareOfRareCards) {
    const auto [name, level, rareRolls] = GetParam();
    int rare = 0;
    for (int roll = 1; roll <= 100; ++roll) rare += CardSystem::IsRareRoll(level, roll) ? 1 : 0;
    EXPECT_EQ(rare, rareRolls);
}

// Levels outside 1 to 10 are not refused: 25, 0 and -3 all give the share of level 10, which is
// 20.
INSTANTIATE_TEST_SUITE_P(ByDrawLevel, CardRareShare,
                         ::testing::Values(RareShare{"Level1", 1, 0}, RareShare{"Level2", 2, 0},
                                           RareShare{"Level3", 3, 1}, RareShare{"Level4", 4, 1},
                                           RareShare{"Level5", 5, 1}, RareShare{"Level6", 6, 2},
                                           RareShare{"Level7", 7, 3}, RareShare{"Level8", 8, 9},
                                           RareShare{"Level9", 9, 14}, RareShare{"Level10", 10, 20},
                                           RareShare{"Level25", 25, 20}, RareShare{"Level0", 0, 20},
                                           RareShare{"LevelMinus3", -3, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single roll at a single level; the share test counts rare rolls but cannot tell which ones
// they are.
struct Boundary {
    const char* name;
    int level;
    int roll;
    bool rare;
};

class CardRollBoundary : public ::testing::TestWithParam<Boundary> {};

TEST_P(CardRollBoundary, RollsAtTheThresholds) {
    const Boundary& b = GetParam();
    EXPECT_EQ(CardSystem::IsRareRoll(b.level, b.roll), b.rare);
}

// The thresholds agree with the counts above: level 8 turns rare at 92, and 92 to 100 is nine
// rolls; level 10 turns rare at 81, which leaves twenty. A higher roll is not always rarer: at
// level 5 roll 99 is rare and 100 is common.
INSTANTIATE_TEST_SUITE_P(
    FixedRolls, CardRollBoundary,
    ::testing::Values(
        Boundary{"LevelOneTop", 1, 100, false}, Boundary{"LevelTwoTop", 2, 100, false},
        Boundary{"LevelThreeBelowRare", 3, 99, false}, Boundary{"LevelThreeTop", 3, 100, true},
        Boundary{"LevelFourTopReachesTheSum", 4, 100, true}, Boundary{"LevelFiveOnlyRoll99", 5, 99, true},
        Boundary{"LevelFiveTopAboveSum", 5, 100, false}, Boundary{"LevelSixFirstRare", 6, 98, true},
        Boundary{"LevelSixTopAboveSum", 6, 100, false}, Boundary{"LevelSevenTopInD", 7, 100, true},
        Boundary{"LevelEightLastCommon", 8, 91, false}, Boundary{"LevelEightFirstRare", 8, 92, true},
        Boundary{"LevelTenLastCommon", 10, 80, false}, Boundary{"LevelTenFirstRare", 10, 81, true},
        Boundary{"LevelTenBottom", 10, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExpStep {
    const char* name;
    int level, exp, add;
    int wantLevel, wantExp;
};

// CardsTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CardExperience : public CardsTest, public ::testing::WithParamInterface<ExpStep> {};

// The record is set directly, so each case starts from its own level and experience whatever a
// fresh record holds.
TEST_P(CardExperience, RisesOnlyPastTenTimesTheLevel) {
    const ExpStep& s = GetParam();
    record().cardLevel = s.level;
    record().cardExp = s.exp;
    cards->GetExp(s.add);
    EXPECT_EQ(record().cardLevel, s.wantLevel);
    EXPECT_EQ(record().cardExp, s.wantExp);
}

// A level rises when experience exceeds ten times the level, and that amount is then taken off. A
// gain of 100 at level 1 pays 10, 20 and 30, which leaves 40 at level 4; 40 is not more than 40,
// so the rise stops there.
INSTANTIATE_TEST_SUITE_P(Steps, CardExperience,
                         ::testing::Values(ExpStep{"TenDrawsAtLevelOneStay", 1, 0, 10, 1, 10},
                                           ExpStep{"OneMoreRises", 1, 10, 1, 2, 1},
                                           ExpStep{"ElevenAtOnce", 1, 0, 11, 2, 1},
                                           ExpStep{"LevelTwoNeedsTwentyOne", 2, 0, 20, 2, 20},
                                           ExpStep{"SeveralLevelsInOneGain", 1, 0, 100, 4, 40},
                                           ExpStep{"NoCapAtTen", 10, 100, 1, 11, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A fresh record is at draw level 1, where none of the hundred rolls is rare, so one rare card in
// 200 is already a failure.
TEST_F(CardsTest, AtDrawLevelOneEveryCardIsCommon) {
    const std::vector<Card> drawn = cards->RandomCard(200);
    ASSERT_EQ(drawn.size(), 200u);
    for (const Card& card : drawn) {
        EXPECT_FALSE(IsRare(card.cardType)) << EnumType::ToString(card.cardType);
        EXPECT_EQ(card.num, 1);
    }
}

// The fixture seeds the generator, so the same 500 cards come up on each run; about 100 of them
// are expected to be rare.
TEST_F(CardsTest, AtDrawLevelTenRareKindsComeUp) {
    record().cardLevel = 10;
    int rare = 0;
    for (const Card& card : cards->RandomCard(500)) rare += IsRare(card.cardType) ? 1 : 0;
    // One in five on average; the bounds only catch a roll that never or always gives rare cards.
    EXPECT_GT(rare, 50);
    EXPECT_LT(rare, 200);
}

TEST_F(CardsTest, ATenCardDrawUsesTheDrawLevelFromBeforeItsExperience) {
    // Level 2 never gives a rare card; the draw's experience lifts it to level 3, which can.
    forever().currentGem = 100 * CardSystem::TenCardPrice;
    // At level 3 one roll in a hundred is rare, so a draw that wrongly used the new level would
    // show about ten rare cards among these thousand. One draw of ten could easily miss it.
    for (int i = 0; i < 100; ++i) {
        // Emptied each time so that the check below sees the cards of this draw alone.
        record().cardData.clear();
        record().cardLevel = 2;
        // Level 2 rises above 20 experience, so the ten points of this draw make 30 and reach
        // level 3.
        record().cardExp = 20;
        cards->BuyCardTen();
        ASSERT_EQ(record().cardLevel, 3);
        for (const auto& [type, card] : record().cardData) ASSERT_FALSE(IsRare(type)) << "draw " << i;
    }
}

TEST_F(CardsTest, ATenCardDrawSpendsTheGemsAddsTheCardsAndSaves) {
    forever().currentGem = 1000;
    cards->BuyCardTen();
    // Ten cards cost 950, taken from 1000.
    EXPECT_EQ(forever().currentGem, 50);
    EXPECT_EQ(record().cardExp, 10);
    EXPECT_EQ(record().cardLevel, 1);
    int copies = 0;
    // Cards of one kind share an entry, so the copies are added up; the number of entries may be
    // below ten.
    for (const auto& [type, card] : record().cardData) {
        EXPECT_EQ(card.level, 1);
        copies += card.num;
    }
    EXPECT_EQ(copies, 10);

    // Read back from the disk, which shows that the draw itself wrote the file: the test never
    // asks for a save.
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userCardData && saved->userForeverData);
    EXPECT_EQ(saved->userCardData->cardData, record().cardData);
    EXPECT_EQ(saved->userCardData->cardExp, 10);
    EXPECT_EQ(saved->userForeverData->currentGem, 50);
}

struct Short {
    const char* name;
    int gems;
    bool ten;
};

// A refused draw must leave gems, cards and experience alone; 949 is one gem short of the price of
// ten.
class CardsTooFewGems : public CardsTest, public ::testing::WithParamInterface<Short> {};

TEST_P(CardsTooFewGems, DrawsNothing) {
    const Short& s = GetParam();
    forever().currentGem = s.gems;
    s.ten ? cards->BuyCardTen() : cards->BuyCard();
    EXPECT_EQ(forever().currentGem, s.gems);
    EXPECT_TRUE(record().cardData.empty());
    EXPECT_EQ(record().cardExp, 0);
}

INSTANTIATE_TEST_SUITE_P(Prices, CardsTooFewGems,
                         ::testing::Values(Short{"OneFor99", 99, false}, Short{"TenFor949", 949, true},
                                           Short{"OneForNone", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first copy creates the entry at level 1 and also counts towards the rise to level 2, which
// costs two copies.
TEST_F(CardsTest, CopiesOfAKindStackAndPayForTheNextLevel) {
    cards->GetCard(std::vector{Card(CardType::Frostmourne, 1)});
    // A reference into the record, so the later checks see what GetCard and Upgrade do to this
    // same entry.
    CardData& card = record().cardData[CardType::Frostmourne];
    EXPECT_EQ(card.level, 1);
    EXPECT_EQ(card.num, 1) << "the first copy is a spare copy";
    EXPECT_EQ(card.index, static_cast<int>(CardType::Frostmourne));
    EXPECT_FALSE(CardSystem::CanUpgrade(card));

    cards->GetCard(std::vector{Card(CardType::Frostmourne, 1)});
    EXPECT_EQ(card.num, 2);
    ASSERT_TRUE(CardSystem::CanUpgrade(card));
    cards->Upgrade(card);
    EXPECT_EQ(card.level, 2);
    EXPECT_EQ(card.num, 0);
    // The second copy went into the existing entry instead of making another.
    EXPECT_EQ(record().cardData.size(), 1u);

    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userCardData);
    EXPECT_EQ(saved->userCardData->cardData[CardType::Frostmourne].level, 2) << "the rise is saved";
    ASSERT_FALSE(screens->cards.empty()) << "the card screen is redrawn";
    EXPECT_EQ(screens->cards.back()->userCardData, GameData::userCardData);
}

// A starting level and copy count, whether the card may rise, and what remains.
struct Rise {
    const char* name;
    int level, num;
    bool rises;
    int left;  // copies after the attempt
};

class CardUpgrade : public CardsTest, public ::testing::WithParamInterface<Rise> {};

TEST_P(CardUpgrade, RisesOnlyWithEnoughCopiesAndBelowTheCap) {
    const Rise& r = GetParam();
    // The entry is replaced and then edited through the returned reference, so Upgrade works on
    // the card in the record and not on a copy.
    CardData& card =
        record().cardData.insert_or_assign(CardType::Batarang, CardData(Card(CardType::Batarang, 0)));
    card.level = r.level;
    card.num = r.num;
    EXPECT_EQ(CardSystem::CanUpgrade(card), r.rises);
    cards->Upgrade(card);
    EXPECT_EQ(card.level, r.rises ? r.level + 1 : r.level);
    EXPECT_EQ(card.num, r.left);
    // The save folder starts out empty for each test, so a file can be there only if Upgrade wrote
    // it.
    EXPECT_EQ(Saved() != nullptr, r.rises) << "only a rise saves";
}

// The cost depends on the level: 2 copies at level 1, 8 at level 3 (11 leaves 3) and 25 at level
// 7. At level 8, above it and at level 0 no number of copies helps, and none are taken.
INSTANTIATE_TEST_SUITE_P(
    Copies, CardUpgrade,
    ::testing::Values(Rise{"OneShort", 1, 1, false, 1}, Rise{"Exactly", 1, 2, true, 0},
                      Rise{"SpareLeft", 3, 11, true, 3}, Rise{"SevenToEight", 7, 25, true, 0},
                      Rise{"EightIsTheCap", 8, 30, false, 30}, Rise{"EightWithPlenty", 8, 500, false, 500},
                      Rise{"AboveTheTable", 9, 50, false, 50}, Rise{"DamagedLevel", 0, 50, false, 50}),
    [](const auto& info) { return std::string(info.param.name); });

struct Progress {
    const char* name;
    int level, num;
    float shown;
};

class CardTileProgress : public ::testing::TestWithParam<Progress> {};

// Where no copies are needed a plain division would be by zero, hence the check for a finite
// value.
TEST_P(CardTileProgress, IsCopiesOverNeededAndFullWhereNoneAreNeeded) {
    const Progress& p = GetParam();
    CardData card(Card(CardType::Lightsaber, p.num));
    card.level = p.level;
    const float shown = CardSystem::UpgradeProgress(card);
    EXPECT_TRUE(std::isfinite(shown));
    EXPECT_FLOAT_EQ(shown, p.shown);
}

// The value is not clamped: 3 copies of the 2 needed show 1.5. Level 8 with no copies shows empty
// although it cannot rise, while level 9 shows full with or without copies.
INSTANTIATE_TEST_SUITE_P(Tiles, CardTileProgress,
                         ::testing::Values(Progress{"Half", 1, 1, 0.5f}, Progress{"Full", 2, 5, 1.0f},
                                           Progress{"Over", 1, 3, 1.5f}, Progress{"Empty", 8, 0, 0.0f},
                                           Progress{"NoneNeededWithCopies", 9, 3, 1.0f},
                                           Progress{"NoneNeededNoCopies", 9, 0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each kind counts once by its level, not by its copies: two Batarangs at level 1 still give 0.04.
TEST_F(CardsTest, BonusesAreSummedByKindAfterEveryDrawAndRise) {
    cards->GetCard(std::vector{Card(CardType::Batarang, 1), Card(CardType::Captainshield, 1),
                               Card(CardType::Batarang, 1)});
    EXPECT_FLOAT_EQ(MiscData::AddAtk, 0.04f);
    EXPECT_FLOAT_EQ(MiscData::AddHp, 0.04f);

    // Uses up the two copies drawn above; level 2 is worth 0.1 in place of 0.04.
    cards->Upgrade(record().cardData[CardType::Batarang]);
    EXPECT_FLOAT_EQ(MiscData::AddAtk, 0.1f);
    EXPECT_FLOAT_EQ(MiscData::AddHp, 0.04f);

    // Written past the system, so the bonuses do not change yet.
    for (CardType type : {CardType::Batarang, CardType::Frostmourne, CardType::Mjolnir}) {
        CardData& card = record().cardData.insert_or_assign(type, CardData(Card(type, 0)));
        card.level = 8;
    }
    // An empty draw adds no card but still sums the bonuses again. The total is rebuilt from the
    // record: 3 times 0.6 is 1.8, with nothing left of the earlier 0.1.
    cards->GetCard(std::vector<Card>{});
    EXPECT_NEAR(MiscData::AddAtk, 1.8f, 1e-6f) << "three attack cards at level 8";
}

// While locked, the call must neither switch the scene nor refresh the card screen.
TEST_F(CardsTest, TheCardScreenOpensOnlyOnceUnlocked) {
    cards->OpenCardUI();
    EXPECT_TRUE(screens->scenes.empty());
    EXPECT_TRUE(screens->cards.empty());

    // Set by hand so that its clearing can be seen at the end.
    ReddotSystem::Instance()->carddot = true;
    cards->Unlock();
    EXPECT_TRUE(forever().isUnlockCard);
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_TRUE(saved->userForeverData->isUnlockCard);

    cards->OpenCardUI();
    // Exactly one message also shows that Unlock did not refresh the screen by itself.
    ASSERT_EQ(screens->cards.size(), 1u) << "refreshed before the switch";
    EXPECT_EQ(screens->scenes, std::vector{EnumType::ScenesType::Card});
    EXPECT_FALSE(ReddotSystem::Instance()->carddot);
}

}  // namespace
