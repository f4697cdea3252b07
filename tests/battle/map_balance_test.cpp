// The shipped levels played headless: the first stages fall to a player without upgrades, and each
// rise of the enemy's level asks for the base level (and, in the last chapter, the soldier kinds)
// that the coins of the stages before pay for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "battle/war/WarManager.h"
#include "core/data/Formula.h"
#include "core/data/UserCardData.h"
#include "map_test_world.h"
#include "platform/core/Time.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// One battle on a shipped stage: the upgrades the save holds and the result expected. `level` is
// the map file's name without its extension, and its number after the underscore becomes the
// current stage.
struct Player {
    const char* name;
    const char* level;
    int chapter;
    int base;
    int food;
    // Levels of the second and third kinds; 0 buys the first kind only.
    int kind2;
    int kind3;
    bool wins;
};
// Lets the test framework print a failing case by its name.
void PrintTo(const Player& p, std::ostream* os) { *os << p.name; }

class Balance : public ::testing::TestWithParam<Player> {};

// Reads a map from the source tree. A file that cannot be opened yields an empty string, not an
// error at this point.
std::string LevelText(const std::string& name) {
    std::ifstream in(std::filesystem::path(EGGFRONT_TEST_SOURCE_DIR) / "resources/data/mapdata" /
                     (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_P(Balance, TheStageIsWonOnlyWithTheUpgradesItAsksFor) {
    const Player& p = GetParam();
    maptest::World world;
    ASSERT_NE(world.BuildMap(), nullptr);
    // A reference into the global save, so the assignments below change what the battle code
    // reads; they come before the level is opened and the war starts.
    auto& save = *GameData::userForeverData;
    save.timeline = p.chapter;
    save.mylevel = p.base;
    save.foodLevel = p.food;
    save.soldierLevel2 = p.kind2;
    save.soldierLevel3 = p.kind3;
    const std::string name = p.level;
    // "human_10" has its underscore at index 5, so the text from index 6, "10", gives stage 10. A
    // name with no number after the underscore would make `stoi` throw.
    save.currentLevel = std::stoi(name.substr(name.find('_') + 1));
    std::ifstream in(std::filesystem::path(EGGFRONT_TEST_SOURCE_DIR) / "resources/data/mapdata" /
                     (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    world.WriteLevel(name, text.str());
    world.Open(name);

    auto* war = world.engine().scene().findObject("[Manager]")->addComponent<WarManager>();
    war->GoWar();
    ASSERT_TRUE(war->isStart);
    // The player sends a soldier whenever the food allows, the kinds in turn.
    const int kinds[3] = {1, p.kind2 > 0 ? 2 : 1, p.kind3 > 0 ? 3 : 1};
    int turn = 0;
    double seconds = 0;
    // The limit of 400 counted seconds turns a battle that never finishes into a failed
    // expectation below instead of an endless loop.
    while (war->isStart && seconds < 400) {
        const int kind = kinds[turn % 3];
        const int level = kind == 1 ? p.base : kind == 2 ? p.kind2 : p.kind3;
        // The turn advances only after a soldier is sent. A kind that is too dear is therefore
        // waited for, not skipped, and at most one soldier is sent per frame.
        if (war->foodnum >= Formula::FoodNeed(level, kind)) {
            war->CraftMyIndex(level, kind);
            ++turn;
        }
        world.engine().frame();
        seconds += eg::Time::unscaledDeltaTime();
    }
    // Checked before the result, because `iswin` says little about a battle cut off by the time
    // limit.
    EXPECT_FALSE(war->isStart) << "the battle did not end";
    EXPECT_EQ(war->iswin, p.wins) << "after " << seconds << " s, " << war->currentSoldier << " enemies left";
}

// Cases on the same stage differ in their upgrades to show which one decides. Stage 4 is lost at
// base level 1 even with food level 10, yet won at base level 2 with food level 4. Stage 9 of the
// last chapter keeps base 3 and food 16 and turns from loss to win when the second and third kinds
// reach level 3. After a change to maps or formulas, a flipped result here means the balance has
// moved.
INSTANTIATE_TEST_SUITE_P(
    Levels, Balance,
    ::testing::Values(Player{"Stage1WithoutUpgrades", "human_1", 1, 1, 1, 0, 0, true},
                      Player{"Stage2WithoutUpgrades", "human_2", 1, 1, 1, 0, 0, true},
                      Player{"Stage3WithoutUpgrades", "human_3", 1, 1, 1, 0, 0, true},
                      Player{"Stage4OneBaseLevelShort", "human_4", 1, 1, 10, 0, 0, false},
                      Player{"Stage4AtBaseLevel2", "human_4", 1, 2, 4, 0, 0, true},
                      Player{"Stage7OneBaseLevelShortWithMuchFood", "human_7", 1, 2, 20, 0, 0, false},
                      Player{"Stage7AtBaseLevel3", "human_7", 1, 3, 10, 0, 0, true},
                      Player{"Stage10OneBaseLevelShort", "human_10", 1, 3, 30, 0, 0, false},
                      Player{"Stage10AtBaseLevel4", "human_10", 1, 4, 20, 0, 0, true},
                      Player{"LastChapterFirstStageWithoutUpgrades", "merfolk_1", 6, 1, 1, 0, 0, true},
                      Player{"LastChapterStage9WithTheFirstKindOnly", "merfolk_9", 6, 3, 16, 0, 0, false},
                      Player{"LastChapterStage9WithEveryKindUp", "merfolk_9", 6, 3, 16, 3, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One dungeon battle. It names no base or kind levels, since the dungeon's `level` is what the
// battle is started with; the cards are the only upgrade that varies.
struct Delver {
    const char* name;
    const char* dungeon;
    int level;
    // Level of one attack card and one health card; 0 for none.
    int cards;
    bool wins;
};
void PrintTo(const Delver& d, std::ostream* os) { *os << d.name; }

class DungeonBalance : public ::testing::TestWithParam<Delver> {};

TEST_P(DungeonBalance, TheDungeonGrowsHarderLevelByLevel) {
    const Delver& d = GetParam();
    maptest::World world;
    ASSERT_NE(world.BuildMap(), nullptr);
    // With 0 no card is added. With 3 the player owns one attack card and one health card, both at
    // level 3.
    if (d.cards > 0) {
        CardData attack;
        attack.cardType = EnumType::CardType::Batarang;
        attack.dataType = EnumType::CardDataType::AddAtk;
        attack.level = d.cards;
        // Copied to keep the same level; the card type must then change, because the record is
        // keyed by it and the second card would otherwise replace the first.
        CardData health = attack;
        health.cardType = EnumType::CardType::Mjolnir;
        health.dataType = EnumType::CardDataType::AddHp;
        GameData::userCardData->cardData[attack.cardType] = attack;
        GameData::userCardData->cardData[health.cardType] = health;
    }
    world.WriteLevel(d.dungeon, LevelText(d.dungeon));
    // The level and the race name given here must match those passed to `GoDungeons` below, so
    // that the opened map and the battle agree.
    world.Open(d.dungeon, d.level, "tomb");

    auto* war = world.engine().scene().findObject("[Manager]")->addComponent<WarManager>();
    war->GoDungeons(d.level, "tomb");
    ASSERT_TRUE(war->isStart);
    int turn = 0;
    double seconds = 0;
    while (war->isStart && seconds < 400) {
        // Turns 0, 1, 2, 3 give kinds 1, 2, 3, 1; here the three kinds take part whatever the save
        // says.
        const int kind = turn % 3 + 1;
        // The price follows the level the war manager holds, not a number of the test, and the
        // dungeon call accordingly takes the kind alone.
        if (war->foodnum >= Formula::FoodNeed(war->mylevel, kind)) {
            war->CraftMyIndexDungeons(kind);
            ++turn;
        }
        world.engine().frame();
        seconds += eg::Time::unscaledDeltaTime();
    }
    EXPECT_FALSE(war->isStart) << "the battle did not end";
    EXPECT_EQ(war->iswin, d.wins) << "after " << seconds << " s, " << war->currentSoldier << " enemies left";
}

// In both dungeons level 10 is lost without cards and won with the two cards at level 3, while
// level 1 needs none. The first dungeon's level 8, also won without cards, places the rise in
// difficulty between 8 and 10.
INSTANTIATE_TEST_SUITE_P(
    Dungeons, DungeonBalance,
    ::testing::Values(Delver{"FirstDungeonFirstLevel", "dungenon_1", 1, 0, true},
                      Delver{"FirstDungeonEighthLevel", "dungenon_1", 8, 0, true},
                      Delver{"FirstDungeonLastLevelWithoutCards", "dungenon_1", 10, 0, false},
                      Delver{"FirstDungeonLastLevelWithCards", "dungenon_1", 10, 3, true},
                      Delver{"SecondDungeonFirstLevel", "dungenon_2", 1, 0, true},
                      Delver{"SecondDungeonLastLevelWithoutCards", "dungenon_2", 10, 0, false},
                      Delver{"SecondDungeonLastLevelWithCards", "dungenon_2", 10, 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
