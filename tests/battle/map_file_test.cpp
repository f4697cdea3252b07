// Reading level texts into level records, and the checks of the values that reach paths and tables.
#include <gtest/gtest.h>

#include <ostream>

#include <clocale>
#include <functional>
#include <string>

#include "battle/map/MapFileData.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

// One row of the reading table. When reads is false, FromJson has to refuse the text and check is
// not used; otherwise check looks at the record that came out.
struct ReadCase {
    const char* name;
    const char* text;
    bool reads;
    // May be empty: the refused rows pass nullptr, and the test asks before calling it.
    std::function<void(const MapFileData&)> check;
};
// Prints the row's name, since the text and the function object say little in a failure message.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class Reading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Reading, FollowsTheLenientRules) {
    const ReadCase& c = GetParam();
    if (!c.reads) {
        // The type matters: an exception of an unrelated type, such as one let through from a JSON
        // parser, fails the row.
        EXPECT_THROW(MapFileData::FromJson(c.text), MapFileError);
        return;
    }
    // Declared outside the macro, which runs its statement in a block of its own; a record
    // declared in there would be gone before check could see it.
    MapFileData data;
    ASSERT_NO_THROW(data = MapFileData::FromJson(c.text));
    if (c.check) c.check(data);
}

// The accepted rows show where reading is lenient: absent or unknown keys, null for a string,
// array or object, and 3.0 for an integer. The refused rows show where it is strict: a value of
// another type, a fraction or null for an integer, and 10000000000, which is past the 32-bit limit
// of 2147483647. A null entry inside the timeline is refused too, although a null timeline counts
// as absent.
INSTANTIATE_TEST_SUITE_P(
    LevelText, Reading,
    ::testing::Values(
        ReadCase{"AbsentKeysKeepTheirDefaults", R"({})", true,
                 [](const MapFileData& d) {
                     // Both of these can tell absent from empty, which the layout check needs to
                     // report a missing key while an empty terrain object passes.
                     EXPECT_FALSE(d.bgColor);
                     EXPECT_FALSE(d.terrainData);
                     EXPECT_EQ(d.baseLevel, 0);
                     EXPECT_TRUE(d.timeline.empty());
                     EXPECT_EQ(d.dungeonsData, nullptr);
                     EXPECT_FALSE(d.isDungeons);
                 }},
        ReadCase{"UnknownKeysAreIgnored", R"({"baseLevel": 2, "weather": "rain", "extra": [1, 2]})", true,
                 [](const MapFileData& d) { EXPECT_EQ(d.baseLevel, 2); }},
        ReadCase{
            "NullStringsArraysAndObjectsReadAsAbsent",
            R"({"bgColor": null, "treeName": null, "timeline": null, "terrainData": null, "dungeonsData": null})",
            true,
            [](const MapFileData& d) {
                EXPECT_FALSE(d.bgColor);
                // Unlike bgColor, an absent tree name has no state of its own and reads as the
                // empty string.
                EXPECT_EQ(d.treeName, "");
                EXPECT_FALSE(d.terrainData);
                EXPECT_EQ(d.dungeonsData, nullptr);
            }},
        ReadCase{"DungeonPartDefaultsComeFromItsRecord",
                 R"({"isDungeons": true, "dungeonsData": {"level": 3}})", true,
                 [](const MapFileData& d) {
                     ASSERT_NE(d.dungeonsData, nullptr);
                     // The part gives just the level; the food speed of 1 and the health of 2 are
                     // the record's defaults.
                     EXPECT_EQ(d.dungeonsData->level, 3);
                     EXPECT_FLOAT_EQ(d.dungeonsData->foodspeed, 1);
                     EXPECT_EQ(d.dungeonsData->hp, 2);
                 }},
        ReadCase{"WholeNumberWithAFractionPartIsAnInteger", R"({"baseLevel": 3.0})", true,
                 [](const MapFileData& d) { EXPECT_EQ(d.baseLevel, 3); }},
        ReadCase{"TerrainKeepsTheFileOrder", R"({"terrainData": {"zeta": ["1,1"], "alpha": ["2,2", "3,3"]}})",
                 true,
                 [](const MapFileData& d) {
                     ASSERT_TRUE(d.terrainData);
                     ASSERT_EQ(d.terrainData->size(), 2u);
                     // The keys are written out of alphabetical order on purpose: a container that
                     // sorts them would put alpha first and fail here.
                     EXPECT_EQ((*d.terrainData)[0].first, "zeta");
                     EXPECT_EQ((*d.terrainData)[1].second.size(), 2u);
                 }},
        ReadCase{"ScheduleEntriesKeepTheirOrder",
                 R"({"timeline": [{"time": 1.5, "index": 2, "num": 3}, {"time": 0.5}]})", true,
                 [](const MapFileData& d) {
                     ASSERT_EQ(d.timeline.size(), 2u);
                     EXPECT_FLOAT_EQ(d.timeline[0].time, 1.5f);
                     EXPECT_EQ(d.timeline[0].num, 3);
                     // The second entry gives just a time, so its index falls back to 0. Reading
                     // accepts that; CheckStage is what refuses a kind of 0.
                     EXPECT_EQ(d.timeline[1].index, 0);
                 }},
        ReadCase{"NotJson", R"({"baseLevel": )", false, nullptr},
        ReadCase{"NotAnObject", R"([1, 2, 3])", false, nullptr},
        ReadCase{"NumberAsString", R"({"baseLevel": "3"})", false, nullptr},
        ReadCase{"FractionForAnInteger", R"({"baseLevel": 2.5})", false, nullptr},
        ReadCase{"IntegerPast32Bits", R"({"baseLevel": 10000000000})", false, nullptr},
        ReadCase{"NumberForABool", R"({"isDungeons": 1})", false, nullptr},
        ReadCase{"ObjectForASchedule", R"({"timeline": {"time": 1}})", false, nullptr},
        ReadCase{"NullScheduleEntry", R"({"timeline": [null]})", false, nullptr},
        ReadCase{"StringForATime", R"({"timeline": [{"time": "5"}]})", false, nullptr},
        ReadCase{"ArrayForTerrain", R"({"terrainData": [["1,1"]]})", false, nullptr},
        ReadCase{"NumberForAPosition", R"({"terrainData": {"rock_1": [1.5]}})", false, nullptr},
        ReadCase{"NullForAnInteger", R"({"baseLevel": null})", false, nullptr},
        ReadCase{"StringForFoodSpeed", R"({"dungeonsData": {"foodspeed": "2"}})", false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the checks of values that reach resource paths and tables ---

struct CheckCase {
    const char* name;
    // Must be readable by FromJson, since these rows are about values and not about the form of
    // the text.
    const char* text;
    // Which check: "layout", "stage" or "dungeon" (with `dungeonLevel`).
    const char* check;
    // Counted from 1, and read by the dungeon check alone; the other rows pass 0.
    int dungeonLevel;
    // A fragment of the reason, or "" when the check passes.
    const char* reason;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Checking : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checking, NamesWhatIsWrong) {
    const CheckCase& c = GetParam();
    // Not wrapped in a throw check: a text that can't be read ends the row as a failure before a
    // check runs.
    const MapFileData d = MapFileData::FromJson(c.text);
    const std::string check = c.check;
    // A name other than "layout" and "stage" selects the dungeon check.
    const std::string why = check == "layout"  ? d.CheckLayout()
                            : check == "stage" ? d.CheckStage()
                                               : d.CheckDungeon(c.dungeonLevel);
    // Needs its own branch: searching for an empty fragment succeeds in any string, so a row meant
    // to pass would also accept a complaint.
    if (std::string(c.reason).empty())
        EXPECT_EQ(why, "");
    else
        EXPECT_NE(why.find(c.reason), std::string::npos) << "reason: " << why;
}

// A stage text whose own values pass the check. The argument is joined on by literal
// concatenation, so it has to be a string literal, either empty or starting with a comma.
#define STAGE(extra) "{\"baseLevel\": 2, \"timeline\": [{\"time\": 1, \"index\": 1, \"num\": 2}]" extra "}"
// Both arguments are raw JSON, so a colour brings its own escaped quotes and the terrain its own
// braces.
#define LAYOUT(color, terrain) "{\"baseLevel\": 1, \"bgColor\": " color ", \"terrainData\": " terrain "}"
// A dungeon part with two enemy kinds and two schedules, so dungeon levels 1 and 2 exist. The
// argument comes last inside dungeonsData, and rows override a value by naming its key again: the
// later of two equal keys is the one read. With ", \"hp\": 0" the part holds hp 5 and then hp 0,
// and the check sees 0.
#define DUNGEON(part)                                                                                   \
    "{\"isDungeons\": true, \"dungeonsData\": {\"level\": 3, \"foodspeed\": 2, \"hp\": 5, "             \
    "\"enemySoldier\": [{\"name\": \"goblin_1_2\"}, {\"name\": \"goblin_3_4\"}], "                      \
    "\"timelines\": [[{\"time\": 1, \"index\": 1, \"num\": 1}], [{\"time\": 2, \"index\": 2, \"num\": " \
    "2}]]" part "}}"

// Each failing row breaks one rule and expects a fragment that names the value. NegativeCount has
// counts 2 and -1, whose sum is still positive, so the entries have to be checked one by one. An
// enemy name splits into race, kind and level: tomb_4_2 fails on kind 4, tomb_1_7 on level 7.
// EntryNamingNoEnemyKind lists one enemy, so index 2 is outside 1 to 1. Three colour parts pass
// the layout check because the opening has a fallback colour for them.
INSTANTIATE_TEST_SUITE_P(
    LevelValues, Checking,
    ::testing::Values(
        CheckCase{"StagePasses", STAGE(""), "stage", 0, ""},
        CheckCase{"BaseLevelZero",
                  "{\"baseLevel\": 0, \"timeline\": [{\"time\": 1, \"index\": 1, \"num\": 1}]}", "stage", 0,
                  "baseLevel 0"},
        CheckCase{"BaseLevelPastTheTables",
                  "{\"baseLevel\": 7, \"timeline\": [{\"time\": 1, \"index\": 1, \"num\": 1}]}", "stage", 0,
                  "baseLevel 7"},
        CheckCase{"NoSchedule", "{\"baseLevel\": 1}", "stage", 0, "timeline is empty"},
        CheckCase{"ScheduleOfNobody",
                  "{\"baseLevel\": 1, \"timeline\": [{\"time\": 1, \"index\": 1, \"num\": 0}]}", "stage", 0,
                  "spawns no soldier"},
        CheckCase{"KindFour", "{\"baseLevel\": 1, \"timeline\": [{\"time\": 1, \"index\": 4, \"num\": 1}]}",
                  "stage", 0, "index 4"},
        CheckCase{"NegativeCount",
                  "{\"baseLevel\": 1, \"timeline\": [{\"time\": 1, \"index\": 1, \"num\": 2}, {\"time\": 2, "
                  "\"index\": 1, \"num\": -1}]}",
                  "stage", 0, "num -1"},
        CheckCase{"DungeonFileIsNoStage", DUNGEON(""), "stage", 0, "dungeon level"},
        CheckCase{"LayoutPasses", LAYOUT("\"0.2&0.4&0.6&1\"", "{\"rock_1\": [\"1.5,-2\", \"0,0,9\"]}"),
                  "layout", 0, ""},
        CheckCase{"WrongColourCountIsLaidOutWithTheFallback", LAYOUT("\"0.2&0.4&0.6\"", "{}"), "layout", 0,
                  ""},
        CheckCase{"NoColour", "{\"baseLevel\": 1, \"terrainData\": {}}", "layout", 0, "bgColor is missing"},
        CheckCase{"ColourPartNoNumber", LAYOUT("\"0.2&x&0.6&1\"", "{}"), "layout", 0, "bgColor part 2"},
        CheckCase{"DecimalCommaColourIsNoNumber", LAYOUT("\"0,2&0.4&0.6&1\"", "{}"), "layout", 0,
                  "bgColor part 1"},
        CheckCase{"NoTerrain", "{\"baseLevel\": 1, \"bgColor\": \"1&1&1&1\"}", "layout", 0,
                  "terrainData is missing"},
        CheckCase{"PositionOfOnePart", LAYOUT("\"1&1&1&1\"", "{\"rock_1\": [\"1.5\"]}"), "layout", 0,
                  "is not two numbers"},
        CheckCase{"PositionNoNumber", LAYOUT("\"1&1&1&1\"", "{\"rock_1\": [\"1,up\"]}"), "layout", 0,
                  "is not two numbers"},
        CheckCase{"StageEggLevelOutsideTheArt",
                  "{\"baseLevel\": 9, \"bgColor\": \"1&1&1&1\", \"terrainData\": {}}", "layout", 0,
                  "baseLevel 9"},
        CheckCase{"DungeonPasses", DUNGEON(""), "dungeon", 2, ""},
        CheckCase{"DungeonLevelBelowTheList", DUNGEON(""), "dungeon", 0, "outside the 2 schedules"},
        CheckCase{"DungeonLevelPastTheList", DUNGEON(""), "dungeon", 3, "outside the 2 schedules"},
        CheckCase{"StageFileIsNoDungeon", STAGE(""), "dungeon", 1, "not a dungeon level"},
        CheckCase{"NoDungeonPart", "{\"isDungeons\": true}", "dungeon", 1, "dungeonsData is missing"},
        CheckCase{"FoodSpeedZero", DUNGEON(", \"foodspeed\": 0"), "dungeon", 1, "foodspeed"},
        CheckCase{"FoodSpeedNegative", DUNGEON(", \"foodspeed\": -1"), "dungeon", 1, "foodspeed"},
        CheckCase{"EggHealthZero", DUNGEON(", \"hp\": 0"), "dungeon", 1, "hp 0"},
        CheckCase{"PlayerLevelPastTheFoodTable", DUNGEON(", \"level\": 7"), "dungeon", 1, "level 7"},
        CheckCase{"UnknownRace", DUNGEON(", \"enemySoldier\": [{\"name\": \"orc_1_2\"}]"), "dungeon", 1,
                  "no known race"},
        CheckCase{"KindOutsideThree", DUNGEON(", \"enemySoldier\": [{\"name\": \"tomb_4_2\"}]"), "dungeon", 1,
                  "kind outside 1 to 3"},
        CheckCase{"EnemyLevelOutsideSix", DUNGEON(", \"enemySoldier\": [{\"name\": \"tomb_1_7\"}]"),
                  "dungeon", 1, "level outside 1 to 6"},
        CheckCase{"NameOfTwoParts", DUNGEON(", \"enemySoldier\": [{\"name\": \"tomb_1\"}]"), "dungeon", 1,
                  "race_kind_level"},
        CheckCase{"NameWithoutNumbers", DUNGEON(", \"enemySoldier\": [{\"name\": \"tomb_a_b\"}]"), "dungeon",
                  1, "race_kind_level"},
        CheckCase{"EntryNamingNoEnemyKind",
                  DUNGEON(", \"enemySoldier\": [{\"name\": \"tomb_1_1\"}], \"timelines\": [[{\"time\": 1, "
                          "\"index\": 2, \"num\": 1}]]"),
                  "dungeon", 1, "index 2 is outside 1 to 1"},
        CheckCase{"EmptyDungeonSchedule", DUNGEON(", \"timelines\": [[]]"), "dungeon", 1, "is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelValues, AKindOfZeroIsRefused) {
    // The entry leaves out its index, so the default of 0 reaches the check and must be reported,
    // not taken for a first kind.
    const auto d = MapFileData::FromJson(R"({"baseLevel": 1, "timeline": [{"time": 1, "num": 1}]})");
    EXPECT_NE(d.CheckStage().find("index 0"), std::string::npos);
}

TEST(LevelNumbers, ReadTheInvariantFormWhateverTheLocale) {
    // A process whose locale writes decimal commas must still read points.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string behind the returned
    // pointer.
    const std::string saved = previous ? previous : "C";
    // Returns null and changes nothing when the locale isn't installed. The readings below are
    // checked either way.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    float v = 0;
    EXPECT_TRUE(MapFileData::ReadNumber("1.5", v));
    EXPECT_FLOAT_EQ(v, 1.5f);
    // Spaces around the number and an exponent are accepted: -2.25 times 10 is -22.5.
    EXPECT_TRUE(MapFileData::ReadNumber(" -2.25e1 ", v));
    EXPECT_FLOAT_EQ(v, -22.5f);
    EXPECT_TRUE(MapFileData::ReadNumber("+.5", v));
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Under a decimal-comma locale the C library's own conversion would take this for one and a
    // half.
    EXPECT_FALSE(MapFileData::ReadNumber("1,5", v));
    EXPECT_FALSE(MapFileData::ReadNumber("", v));
    // Words that common number parsers accept are refused, so a value that isn't finite can't
    // become a coordinate this way.
    EXPECT_FALSE(MapFileData::ReadNumber("nan", v));
    EXPECT_FALSE(MapFileData::ReadNumber("inf", v));
    // One sign at most: skipping a plus and then parsing "-1" would wrongly succeed.
    EXPECT_FALSE(MapFileData::ReadNumber("+-1", v));
    eg::Vec2 at;
    EXPECT_TRUE(MapFileData::ReadPosition("1.25,-3.5,99", at)) << "a third part is ignored";
    EXPECT_EQ(at, (eg::Vec2{1.25f, -3.5f}));
    // The locale belongs to the whole process, so it is put back for the tests that follow. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!comma) GTEST_LOG_(INFO) << "no decimal-comma locale installed; read in the default locale only";
}

TEST(LevelNumbers, ColourPartsKeepEmptyParts) {
    EXPECT_EQ(MapFileData::SplitColor("0.2&0.4&0.6&1").size(), 4u);
    // The parts are "0.2", "", "0.6", "1" and "". Dropping the empty ones would leave three and
    // hide that a number was left out.
    EXPECT_EQ(MapFileData::SplitColor("0.2&&0.6&1&").size(), 5u);
    // An empty text is one empty part, not zero parts.
    EXPECT_EQ(MapFileData::SplitColor("").size(), 1u);
}

}  // namespace
