// Balance formulas, the card-bonus sums and the race list.
//
// Every expected number below was worked out by hand from the formula and checked against a separate
// calculation that rounds each step to single precision (products, sums and quotients of floats,
// rounding half to even on the widened double); none is taken from the code under test. Where the
// float steps matter, the row says how the value comes about.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/data/CardData.h"
#include "core/data/Constant.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/UserCardData.h"
#include "core/framework/EnumType.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using CardType = EnumType::CardType;
using CardDataType = EnumType::CardDataType;
using Weapen = EnumType::Weapen;

constexpr float kInf = std::numeric_limits<float>::infinity();

// The formulas that price upgrades and ad coins read the live chapter and stage, so every row says
// which chapter and stage it runs in.
struct NumberCase {
    const char* name;
    double (*compute)();
    double expected;
    int timeline = 1;
    int currentLevel = 1;
};

class FormulaTable : public testing::TestWithParam<NumberCase> {
  protected:
    void SetUp() override {
        savedTimeline = GameData::userForeverData->timeline;
        savedCurrentLevel = GameData::userForeverData->currentLevel;
        GameData::userForeverData->timeline = GetParam().timeline;
        GameData::userForeverData->currentLevel = GetParam().currentLevel;
    }
    void TearDown() override {
        GameData::userForeverData->timeline = savedTimeline;
        GameData::userForeverData->currentLevel = savedCurrentLevel;
    }

  private:
    int savedTimeline = 1;
    int savedCurrentLevel = 1;
};

TEST_P(FormulaTable, GivesTheTabledValue) {
    // Exact comparison: float results widen to double without loss, so a value computed in double, or
    // rounded the other way, shows up as a difference.
    EXPECT_EQ(GetParam().compute(), GetParam().expected);
}

const NumberCase kNumberCases[] = {
    // Food per second: round((level - 1) * 0.02 + 0.3) * 100) / 100, no cap either way.
    {"FoodShowLevel0", [] { return double(Formula::GetFoodSppedShow(0)); }, 0.28f},
    {"FoodShowLevel1", [] { return double(Formula::GetFoodSppedShow(1)); }, 0.3f},
    {"FoodShowLevel2", [] { return double(Formula::GetFoodSppedShow(2)); }, 0.32f},
    {"FoodShowLevel11", [] { return double(Formula::GetFoodSppedShow(11)); }, 0.5f},
    {"FoodShowLevel30", [] { return double(Formula::GetFoodSppedShow(30)); }, 0.88f},
    {"FoodShowLevel1000NoCap", [] { return double(Formula::GetFoodSppedShow(1000)); }, 20.28f},

    // Seconds per food: 1 / shown rate, rounded to hundredths half to even.
    {"FoodSpeedLevel1", [] { return double(Formula::GetFoodSpeed(1)); }, 3.33f},
    // 1 / 0.32f is exactly 3.125f; 312.5 rounds to the even 312.
    {"FoodSpeedLevel2TieToEven", [] { return double(Formula::GetFoodSpeed(2)); }, 3.12f},
    {"FoodSpeedLevel6", [] { return double(Formula::GetFoodSpeed(6)); }, 2.5f},
    {"FoodSpeedLevel11", [] { return double(Formula::GetFoodSpeed(11)); }, 2.0f},
    // 1 / 0.88f = 1.13636..., 113.64 rounds to 114.
    {"FoodSpeedLevel30", [] { return double(Formula::GetFoodSpeed(30)); }, 1.14f},
    {"FoodSpeedLevel1000NoFloor", [] { return double(Formula::GetFoodSpeed(1000)); }, 0.05f},

    // Food from the food ad: shown rate * 30, truncated (0.3f * 30 is 9.0f, 0.88f * 30 is 26.4f).
    {"FoodAdLevel1", [] { return double(Formula::GetFood(1)); }, 9},
    {"FoodAdLevel2", [] { return double(Formula::GetFood(2)); }, 9},
    {"FoodAdLevel3", [] { return double(Formula::GetFood(3)); }, 10},
    {"FoodAdLevel11", [] { return double(Formula::GetFood(11)); }, 15},
    {"FoodAdLevel30", [] { return double(Formula::GetFood(30)); }, 26},

    // Food to send a soldier: 3, 5, 7 by kind; nothing for a locked kind.
    {"FoodNeedLevel0Kind1", [] { return double(Formula::FoodNeed(0, 1)); }, 0},
    {"FoodNeedLevel0Kind3", [] { return double(Formula::FoodNeed(0, 3)); }, 0},
    {"FoodNeedLevel1Kind1", [] { return double(Formula::FoodNeed(1, 1)); }, 3},
    {"FoodNeedLevel1Kind2", [] { return double(Formula::FoodNeed(1, 2)); }, 5},
    {"FoodNeedLevel1Kind3", [] { return double(Formula::FoodNeed(1, 3)); }, 7},
    {"FoodNeedLevel6Kind3", [] { return double(Formula::FoodNeed(6, 3)); }, 7},
    {"FoodNeedLevel7ReadsLastRow", [] { return double(Formula::FoodNeed(7, 2)); }, 5},
    {"FoodNeedNegativeLevelIsLocked", [] { return double(Formula::FoodNeed(-1, 2)); }, 0},
    {"FoodNeedKind0ReadsKind1", [] { return double(Formula::FoodNeed(1, 0)); }, 3},
    {"FoodNeedKind4ReadsKind3", [] { return double(Formula::FoodNeed(1, 4)); }, 7},

    // Player egg health: level * (level + 1) / 2 + 1.
    {"EggHpLevel0", [] { return double(Formula::GetEggHp(0)); }, 1},
    {"EggHpLevel1", [] { return double(Formula::GetEggHp(1)); }, 2},
    {"EggHpLevel2", [] { return double(Formula::GetEggHp(2)); }, 4},
    {"EggHpLevel3", [] { return double(Formula::GetEggHp(3)); }, 7},
    {"EggHpLevel4", [] { return double(Formula::GetEggHp(4)); }, 11},
    {"EggHpLevel10", [] { return double(Formula::GetEggHp(10)); }, 56},
    // 100000 * 100001 / 2 + 1 = 5000050001 does not fit an int: it saturates, never wraps negative.
    {"EggHpHugeLevelSaturates", [] { return double(Formula::GetEggHp(100000)); },
     double(std::numeric_limits<int>::max())},

    // Enemy egg health by stage, 18 entries.
    {"EnemyEggHpStage1", [] { return double(Formula::GeteggHp(1)); }, 25},
    {"EnemyEggHpStage3", [] { return double(Formula::GeteggHp(3)); }, 100},
    {"EnemyEggHpStage10", [] { return double(Formula::GeteggHp(10)); }, 4500},
    {"EnemyEggHpStage18", [] { return double(Formula::GeteggHp(18)); }, 80000},
    {"EnemyEggHpStage0ReadsStage1", [] { return double(Formula::GeteggHp(0)); }, 25},
    {"EnemyEggHpStage19ReadsStage18", [] { return double(Formula::GeteggHp(19)); }, 80000},

    // Egg-health price: 20 raised by 1.2f level times, rounded half to even, plus 200.
    {"HpCoinLevel0", [] { return double(Formula::GetHpCoin(0)); }, 220},
    {"HpCoinLevel1", [] { return double(Formula::GetHpCoin(1)); }, 224},
    {"HpCoinLevel2", [] { return double(Formula::GetHpCoin(2)); }, 229},
    {"HpCoinLevel5", [] { return double(Formula::GetHpCoin(5)); }, 250},
    {"HpCoinLevel10", [] { return double(Formula::GetHpCoin(10)); }, 324},
    {"HpCoinLevel20", [] { return double(Formula::GetHpCoin(20)); }, 967},
    // 30 float products give 4747.6..., rounded 4748.
    {"HpCoinLevel30", [] { return double(Formula::GetHpCoin(30)); }, 4948},
    {"HpCoinNegativeLevel", [] { return double(Formula::GetHpCoin(-3)); }, 220},
    // A damaged level ends at infinity (and at once) rather than wrapping or looping for seconds.
    {"HpCoinHugeLevel", [] { return double(Formula::GetHpCoin(2000000000)); }, kInf},

    // Food-rate price: 8 raised by 1.19f level times, rounded half to even.
    {"FoodSpeedCoinLevel0", [] { return double(Formula::GetFoodSpeedCoin(0)); }, 8},
    {"FoodSpeedCoinLevel1", [] { return double(Formula::GetFoodSpeedCoin(1)); }, 10},
    {"FoodSpeedCoinLevel2", [] { return double(Formula::GetFoodSpeedCoin(2)); }, 11},
    {"FoodSpeedCoinLevel5", [] { return double(Formula::GetFoodSpeedCoin(5)); }, 19},
    {"FoodSpeedCoinLevel10", [] { return double(Formula::GetFoodSpeedCoin(10)); }, 46},
    {"FoodSpeedCoinLevel20", [] { return double(Formula::GetFoodSpeedCoin(20)); }, 259},
    // 30 float products give 1477.4..., rounded 1477.
    {"FoodSpeedCoinLevel30", [] { return double(Formula::GetFoodSpeedCoin(30)); }, 1477},

    // Soldier-kind and base-level prices: base times 10 per level above 1, halved in chapter 1.
    {"UpgradeKind2Level1Chapter1", [] { return double(Formula::GetUpgraedCoin(1, 2)); }, 50, 1},
    {"UpgradeKind3Level1Chapter1", [] { return double(Formula::GetUpgraedCoin(1, 3)); }, 100, 1},
    {"UpgradeBaseLevel1Chapter1", [] { return double(Formula::GetUpgraedCoin(1, 4)); }, 750, 1},
    {"UpgradeBaseLevel2Chapter1", [] { return double(Formula::GetUpgraedCoin(2, 4)); }, 7500, 1},
    {"UpgradeKind3Level3Chapter1", [] { return double(Formula::GetUpgraedCoin(3, 3)); }, 10000, 1},
    {"UpgradeOtherIndexChapter1", [] { return double(Formula::GetUpgraedCoin(1, 1)); }, 40, 1},
    {"UpgradeLevel0NoFactorChapter1", [] { return double(Formula::GetUpgraedCoin(0, 2)); }, 50, 1},
    {"UpgradeBaseLevel1Chapter2", [] { return double(Formula::GetUpgraedCoin(1, 4)); }, 1500, 2},
    {"UpgradeKind2Level2Chapter2", [] { return double(Formula::GetUpgraedCoin(2, 2)); }, 1000, 2},
    {"UpgradeBaseLevel3Chapter2", [] { return double(Formula::GetUpgraedCoin(3, 4)); }, 150000, 2},
    {"UpgradeOtherIndexChapter6", [] { return double(Formula::GetUpgraedCoin(1, 5)); }, 80, 6},
    // A damaged chapter of 0 counts as chapter 1; one above 6, or negative, as chapter 6.
    {"UpgradeBaseLevel1Chapter0IsChapter1", [] { return double(Formula::GetUpgraedCoin(1, 4)); }, 750, 0},
    {"UpgradeBaseLevel1Chapter9IsChapter6", [] { return double(Formula::GetUpgraedCoin(1, 4)); }, 1500, 9},
    {"UpgradeBaseLevel1ChapterNegative", [] { return double(Formula::GetUpgraedCoin(1, 4)); }, 1500, -1},
    {"UpgradeHugeLevel", [] { return double(Formula::GetUpgraedCoin(2000000000, 4)); }, kInf, 2},

    // Soldier health: 6, 2.5, 14 (2 otherwise), doubled per level above 1.
    {"SoldierHpKind1Level1", [] { return double(Formula::GetSoldierhp(1, 1)); }, 6},
    {"SoldierHpKind2Level1", [] { return double(Formula::GetSoldierhp(2, 1)); }, 2.5},
    {"SoldierHpKind3Level1", [] { return double(Formula::GetSoldierhp(3, 1)); }, 14},
    {"SoldierHpKind3Level4", [] { return double(Formula::GetSoldierhp(3, 4)); }, 112},
    {"SoldierHpKind2Level3", [] { return double(Formula::GetSoldierhp(2, 3)); }, 10},
    {"SoldierHpOtherKind", [] { return double(Formula::GetSoldierhp(0, 1)); }, 2},
    {"SoldierHpLevel0NoDoubling", [] { return double(Formula::GetSoldierhp(1, 0)); }, 6},
    {"SoldierHpHugeLevel", [] { return double(Formula::GetSoldierhp(1, 2000000000)); }, kInf},

    // Damage per hit: 75 (120 for kind 3), doubled per level above 1, then * interval / 60.
    {"AttackKind1Level1", [] { return double(Formula::GetAttack(1, 1, 1.0f)); }, 1.25},
    {"AttackKind2Level1", [] { return double(Formula::GetAttack(2, 1, 1.0f)); }, 1.25},
    {"AttackKind3Level1", [] { return double(Formula::GetAttack(3, 1, 1.0f)); }, 2},
    {"AttackKind1Level2", [] { return double(Formula::GetAttack(1, 2, 1.0f)); }, 2.5},
    {"AttackKind3Level3", [] { return double(Formula::GetAttack(3, 3, 1.0f)); }, 8},
    {"AttackInterval1Point5", [] { return double(Formula::GetAttack(1, 1, 1.5f)); }, 1.875},
    // 75 * 0.3f / 60 is exactly 0.375; dividing the interval first would give 0.37500003.
    {"AttackMultipliesBeforeDividing", [] { return double(Formula::GetAttack(1, 1, 0.3f)); }, 0.375},
    {"AttackKind2Level2Interval1Point1", [] { return double(Formula::GetAttack(2, 2, 1.1f)); }, 2.75},

    // Kill reward: 12, 16, 20 (12 otherwise), raised by 12 per level above 1.
    {"SoldierCoinKind1Level1", [] { return double(Formula::GetSoloierCoin(1, 1)); }, 12},
    {"SoldierCoinKind2Level1", [] { return double(Formula::GetSoloierCoin(2, 1)); }, 16},
    {"SoldierCoinKind3Level1", [] { return double(Formula::GetSoloierCoin(3, 1)); }, 20},
    {"SoldierCoinKind3Level2", [] { return double(Formula::GetSoloierCoin(3, 2)); }, 240},
    {"SoldierCoinKind2Level3", [] { return double(Formula::GetSoloierCoin(2, 3)); }, 2304},
    {"SoldierCoinOtherKind", [] { return double(Formula::GetSoloierCoin(0, 2)); }, 144},

    // Coins per point of damage on an egg, by base level 1 to 6.
    {"EggCoinLevel1", [] { return double(Formula::GetCoin(1)); }, 2},
    {"EggCoinLevel4", [] { return double(Formula::GetCoin(4)); }, 56},
    {"EggCoinLevel6", [] { return double(Formula::GetCoin(6)); }, 340},
    {"EggCoinLevel0ReadsLevel1", [] { return double(Formula::GetCoin(0)); }, 2},
    {"EggCoinLevel7ReadsLevel6", [] { return double(Formula::GetCoin(7)); }, 340},

    // First-win bonus: 600 at stage 3 only.
    {"FirstWinStage1", [] { return double(Formula::GetEgg(1)); }, 0},
    {"FirstWinStage2", [] { return double(Formula::GetEgg(2)); }, 0},
    {"FirstWinStage3", [] { return double(Formula::GetEgg(3)); }, 600},
    {"FirstWinStage4", [] { return double(Formula::GetEgg(4)); }, 0},
    {"FirstWinStage19", [] { return double(Formula::GetEgg(19)); }, 0},
    {"FirstWinStage0", [] { return double(Formula::GetEgg(0)); }, 0},
    {"FirstWinStage20", [] { return double(Formula::GetEgg(20)); }, 0},

    // Ad coins: 20 raised by 8 per stage above 1, times 10.
    {"AdCoinStage0", [] { return double(Formula::GetAdCoin()); }, 200, 1, 0},
    {"AdCoinStage1", [] { return double(Formula::GetAdCoin()); }, 200, 1, 1},
    {"AdCoinStage2", [] { return double(Formula::GetAdCoin()); }, 1600, 1, 2},
    {"AdCoinStage3", [] { return double(Formula::GetAdCoin()); }, 12800, 1, 3},
    // 200 * 8^9 = 25 * 2^30, past the int range and exact in a float.
    {"AdCoinStage10", [] { return double(Formula::GetAdCoin()); }, 26843545600.0, 1, 10},

    // Copies for the next card level.
    {"CardUpgradeLevel0", [] { return double(Formula::GetCardUpgradeNum(0)); }, 0},
    {"CardUpgradeLevel1", [] { return double(Formula::GetCardUpgradeNum(1)); }, 2},
    {"CardUpgradeLevel4", [] { return double(Formula::GetCardUpgradeNum(4)); }, 12},
    {"CardUpgradeLevel8", [] { return double(Formula::GetCardUpgradeNum(8)); }, 30},
    {"CardUpgradeLevel9", [] { return double(Formula::GetCardUpgradeNum(9)); }, 0},

    // Card bonus fractions, the same for attack and health cards.
    {"CardBonusAtkLevel1", [] { return double(Formula::GetCardDataFlost(CardDataType::AddAtk, 1)); }, 0.04f},
    {"CardBonusHpLevel1", [] { return double(Formula::GetCardDataFlost(CardDataType::AddHp, 1)); }, 0.04f},
    {"CardBonusAtkLevel5", [] { return double(Formula::GetCardDataFlost(CardDataType::AddAtk, 5)); }, 0.3f},
    {"CardBonusHpLevel8", [] { return double(Formula::GetCardDataFlost(CardDataType::AddHp, 8)); }, 0.6f},
    {"CardBonusAtkLevel9", [] { return double(Formula::GetCardDataFlost(CardDataType::AddAtk, 9)); }, 0},
    {"CardBonusHpLevel0", [] { return double(Formula::GetCardDataFlost(CardDataType::AddHp, 0)); }, 0},
    {"CardBonusUnknownType",
     [] { return double(Formula::GetCardDataFlost(static_cast<CardDataType>(2), 1)); }, 0},
};

INSTANTIATE_TEST_SUITE_P(Rows, FormulaTable, testing::ValuesIn(kNumberCases),
                         [](const testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

struct TextCase {
    const char* name;
    std::string (*compute)();
    const char* expected;
};

class FormulaTextTable : public testing::TestWithParam<TextCase> {};

TEST_P(FormulaTextTable, GivesTheExactText) { EXPECT_EQ(GetParam().compute(), GetParam().expected); }

const TextCase kTextCases[] = {
    {"CardDataAtkLevel1", [] { return Formula::GetCardData(CardDataType::AddAtk, 1); }, "4%"},
    {"CardDataHpLevel4", [] { return Formula::GetCardData(CardDataType::AddHp, 4); }, "22%"},
    {"CardDataAtkLevel8", [] { return Formula::GetCardData(CardDataType::AddAtk, 8); }, "60%"},
    {"CardDataLevel9", [] { return Formula::GetCardData(CardDataType::AddAtk, 9); }, ""},
    {"CardDataLevel0", [] { return Formula::GetCardData(CardDataType::AddHp, 0); }, ""},
    {"CardDataUnknownType", [] { return Formula::GetCardData(static_cast<CardDataType>(7), 1); }, ""},
    {"CardNameBatarang", [] { return Formula::GetCardName(CardType::Batarang); }, "card/Batarang"},
    {"CardNameCaptainshield", [] { return Formula::GetCardName(CardType::Captainshield); },
     "card/Captainshield"},
    {"CardNameFrostmourne", [] { return Formula::GetCardName(CardType::Frostmourne); }, "card/Frostmourne"},
    {"CardNameHarrysWand", [] { return Formula::GetCardName(CardType::Harrys_wand); }, "card/Harrys_wand"},
    {"CardNameHiddenBlade", [] { return Formula::GetCardName(CardType::Hidden_blade); }, "card/Hidden_blade"},
    {"CardNameLightsaber", [] { return Formula::GetCardName(CardType::Lightsaber); }, "card/Lightsaber"},
    {"CardNameMjolnir", [] { return Formula::GetCardName(CardType::Mjolnir); }, "card/Mjolnir"},
    {"CardNameOneRing", [] { return Formula::GetCardName(CardType::One_ring); }, "card/One_ring"},
    {"CardNameUnknown", [] { return Formula::GetCardName(static_cast<CardType>(8)); }, "卡牌名字"},
    {"CardNameNegative", [] { return Formula::GetCardName(static_cast<CardType>(-1)); }, "卡牌名字"},
    {"SimpleEffectAtk", [] { return Formula::GetSimpleEffect(CardDataType::AddAtk); }, "card/AddAtk"},
    {"SimpleEffectHp", [] { return Formula::GetSimpleEffect(CardDataType::AddHp); }, "card/AddHp"},
    {"SimpleEffectUnknown", [] { return Formula::GetSimpleEffect(static_cast<CardDataType>(2)); },
     "卡牌简易效果"},
    {"SoldierNameHuman2", [] { return Formula::GetSoldierName("human", 2); }, "soldier/human2"},
    {"SoldierNameDemon3", [] { return Formula::GetSoldierName(Constant::RACE_DEMON, 3); }, "soldier/demon3"},
    {"SoldierNameKind10", [] { return Formula::GetSoldierName("tomb", 10); }, "soldier/tomb10"},
    {"DungeonsName0", [] { return Formula::GetDungeonsName(0); }, "Dungeons/GBRQ"},
    {"DungeonsName1", [] { return Formula::GetDungeonsName(1); }, "Dungeons/XJZB"},
    {"DungeonsName2", [] { return Formula::GetDungeonsName(2); }, ""},
    {"DungeonsNameNegative", [] { return Formula::GetDungeonsName(-1); }, ""},
    {"WeapenStone", [] { return Formula::GetWeapenName(Weapen::Stone); }, "stone"},
    {"WeapenBow", [] { return Formula::GetWeapenName(Weapen::Bow); }, "bow"},
    {"WeapenTombmagic", [] { return Formula::GetWeapenName(Weapen::Tombmagic); }, "tombmagic"},
    {"WeapenJumpHit", [] { return Formula::GetWeapenName(Weapen::JumpHit); }, "jumphit"},
    {"WeapenJumpBite", [] { return Formula::GetWeapenName(Weapen::JumpBite); }, "jumpbite"},
    {"WeapenUnknownReadsAsNumber", [] { return Formula::GetWeapenName(static_cast<Weapen>(16)); }, "16"},
};

INSTANTIATE_TEST_SUITE_P(Rows, FormulaTextTable, testing::ValuesIn(kTextCases),
                         [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The card bonuses are summed from the live card record; each test starts from an empty one and
// puts the player's real record back afterwards.
class CardBonusTest : public testing::Test {
  protected:
    void SetUp() override {
        savedCards = GameData::userCardData;
        GameData::userCardData = std::make_shared<UserCardData>();
    }
    void TearDown() override {
        GameData::userCardData = savedCards;
        MiscData::AddAtk = 0.0f;
        MiscData::AddHp = 0.0f;
    }

    static void Own(CardType type, CardDataType dataType, int level) {
        CardData card;
        card.index = static_cast<int>(type);
        card.cardType = type;
        card.dataType = dataType;
        card.level = level;
        GameData::userCardData->cardData.insert_or_assign(type, card);
    }

  private:
    std::shared_ptr<UserCardData> savedCards;
};

TEST_F(CardBonusTest, LoadCardSumsEachBonusKindSeparately) {
    Own(CardType::Batarang, CardDataType::AddAtk, 1);
    Own(CardType::Captainshield, CardDataType::AddHp, 8);
    Own(CardType::Hidden_blade, CardDataType::AddAtk, 8);
    Own(CardType::One_ring, CardDataType::AddHp, 2);

    MiscData::LoadCard();

    // One float addition each: 0.04f + 0.6f is 0.64000005f, 0.6f + 0.1f is 0.70000005f.
    EXPECT_EQ(MiscData::AddAtk, 0.04f + 0.6f);
    EXPECT_EQ(MiscData::AddHp, 0.6f + 0.1f);
}

TEST_F(CardBonusTest, TheSavedDataTypeDecidesWhichSumACardRaises) {
    // A hand-edited save may give a card kind the other bonus; the entry's own data type counts.
    Own(CardType::Batarang, CardDataType::AddHp, 3);

    MiscData::LoadCard();

    EXPECT_EQ(MiscData::AddAtk, 0.0f);
    EXPECT_EQ(MiscData::AddHp, 0.16f);
}

TEST_F(CardBonusTest, CardsOutsideTheBonusTableAddNothing) {
    Own(CardType::Frostmourne, CardDataType::AddAtk, 9);      // above the top level
    Own(CardType::Lightsaber, CardDataType::AddAtk, 0);       // an entry read without "level"
    Own(CardType::Mjolnir, static_cast<CardDataType>(5), 4);  // an unknown bonus kind
    Own(CardType::Harrys_wand, CardDataType::AddAtk, 2);

    MiscData::LoadCard();

    EXPECT_EQ(MiscData::AddAtk, 0.1f);
    EXPECT_EQ(MiscData::AddHp, 0.0f);
}

TEST_F(CardBonusTest, LoadCardReplacesEarlierSums) {
    Own(CardType::Batarang, CardDataType::AddAtk, 1);
    MiscData::AddAtk = 9.0f;
    MiscData::AddHp = 9.0f;

    MiscData::LoadCard();

    EXPECT_EQ(MiscData::AddAtk, 0.04f);
    EXPECT_EQ(MiscData::AddHp, 0.0f);
}

TEST_F(CardBonusTest, LoadDataWithNoCardsClearsBothSums) {
    MiscData::AddAtk = 0.5f;
    MiscData::AddHp = 0.5f;

    MiscData::LoadData();

    EXPECT_EQ(MiscData::AddAtk, 0.0f);
    EXPECT_EQ(MiscData::AddHp, 0.0f);
}

TEST_F(CardBonusTest, LoadDataSumsTheOwnedCards) {
    Own(CardType::Captainshield, CardDataType::AddHp, 5);
    Own(CardType::Lightsaber, CardDataType::AddAtk, 6);

    MiscData::LoadData();

    EXPECT_EQ(MiscData::AddAtk, 0.4f);
    EXPECT_EQ(MiscData::AddHp, 0.3f);
}

TEST(ConstantTest, RaceListHoldsTheSevenRacesInIndexOrder) {
    const std::vector<std::string> expected = {"human", "tomb",    "goblin", "zombie",
                                               "slime", "merfolk", "demon"};
    EXPECT_EQ(Constant::RaceList(), expected);
}

TEST(ConstantTest, RaceListIsANewListEachTime) {
    std::vector<std::string> first = Constant::RaceList();
    first[0] = "changed";
    first.clear();
    EXPECT_EQ(Constant::RaceList().size(), 7u);
    EXPECT_EQ(Constant::RaceList()[0], "human");
}

}  // namespace
