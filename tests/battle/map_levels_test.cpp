// Every level file the game ships: present, readable, and within the ranges the battle relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "battle/map/MapFileData.h"
#include "core/assets/GameAsset.h"
#include "core/data/Constant.h"
#include "core/data/Utility.h"

namespace {

namespace fs = std::filesystem;

// The root comes from a macro set at compile time, so the level files are looked up under that
// folder and not relative to wherever the test is started.
fs::path LevelFolder() { return fs::path(EGGFRONT_TEST_SOURCE_DIR) / "resources" / "data" / "mapdata"; }

// Reads the bytes unchanged and strips leading byte order marks before parsing. A missing file is
// recorded as a failure that names it, but does not stop here: the empty text still goes to
// FromJson, which is why the loops below wrap the call in ASSERT_NO_THROW.
MapFileData Load(const std::string& name) {
    std::ifstream in(LevelFolder() / (name + ".json"), std::ios::binary);
    EXPECT_TRUE(in.good()) << name << " is missing";
    std::stringstream text;
    text << in.rdbuf();
    return MapFileData::FromJson(GameAsset::StripByteOrderMarks(text.str()));
}

// Comparing two whole sets catches a level that is missing as well as a stray or misnamed file.
TEST(LevelFiles, TheFolderHoldsSixtyStagesAndTwoDungeons) {
    // The spelling dungenon is the real stem of the files and has to match them letter for letter.
    std::set<std::string> expected = {"dungenon_1", "dungenon_2"};
    for (int chapter = 1; chapter <= Constant::MaxTimeLine; ++chapter)
        for (int stage = 1; stage <= Constant::MaxMapLevel; ++stage)
            expected.insert(Utility::GetRace(chapter, false) + "_" + std::to_string(stage));
    // A set, because a directory is listed in no particular order. Files with another extension
    // are not counted.
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(LevelFolder()))
        if (entry.path().extension() == ".json") found.insert(entry.path().stem().string());
    EXPECT_EQ(found, expected);
}

TEST(LevelFiles, EveryStageCanBeShownAndFought) {
    for (int chapter = 1; chapter <= Constant::MaxTimeLine; ++chapter) {
        // Starts again for each chapter, so the level may drop from the last stage of one chapter
        // to the first of the next.
        int previousLevel = 0;
        for (int stage = 1; stage <= Constant::MaxMapLevel; ++stage) {
            const std::string name = Utility::GetRace(chapter, false) + "_" + std::to_string(stage);
            // Adds the level's name to each failure below, since the loop runs them all inside one
            // test.
            SCOPED_TRACE(name);
            MapFileData d;
            ASSERT_NO_THROW(d = Load(name));
            EXPECT_FALSE(d.isDungeons);
            EXPECT_EQ(d.CheckLayout(), "");
            EXPECT_EQ(d.CheckStage(), "");
            // The enemy never gets weaker later in a chapter, and stays within the four base levels
            // a player can reach in it.
            EXPECT_GE(d.baseLevel, previousLevel);
            EXPECT_LE(d.baseLevel, Constant::MaxBaseLevel);
            previousLevel = d.baseLevel;
            EXPECT_FALSE(d.treeName.empty());
            ASSERT_TRUE(d.terrainData);
            EXPECT_FALSE(d.terrainData->empty());
            // By rising time: the battle reads the last entry's time as the schedule's length.
            for (size_t i = 1; i < d.timeline.size(); ++i)
                EXPECT_LE(d.timeline[i - 1].time, d.timeline[i].time);
            EXPECT_GT(d.timeline.front().time, 0) << "the first enemy comes after the player's first food";
        }
        // Holds the last stage's level by now. Together with the checks in the loop this makes a
        // chapter climb without a step back and end exactly at the maximum.
        EXPECT_EQ(previousLevel, Constant::MaxBaseLevel) << "the last stage asks for the highest base level";
    }
}

TEST(LevelFiles, TheFirstStagesAreSparse) {
    // Won without any upgrade: few enemies, one at a time, of the first kind only.
    const MapFileData d = Load("human_1");
    // Adds up soldiers, not entries. The two agree here, as each entry must have a num of 1.
    int count = 0;
    for (const auto& e : d.timeline) {
        EXPECT_EQ(e.index, 1);
        EXPECT_EQ(e.num, 1);
        count += e.num;
    }
    EXPECT_LE(count, 4);
    EXPECT_EQ(d.baseLevel, 1);
}

TEST(LevelFiles, EveryDungeonLevelCanBeFought) {
    const auto races = Constant::RaceList();
    for (const char* name : {"dungenon_1", "dungenon_2"}) {
        SCOPED_TRACE(name);
        MapFileData d;
        ASSERT_NO_THROW(d = Load(name));
        EXPECT_TRUE(d.isDungeons);
        EXPECT_EQ(d.CheckLayout(), "");
        // Fatal, because the schedules and the soldiers are read through this pointer.
        ASSERT_NE(d.dungeonsData, nullptr);
        EXPECT_EQ(d.dungeonsData->timelines.size(), 10u) << "one schedule per dungeon level";
        for (int level = 1; level <= 10; ++level) EXPECT_EQ(d.CheckDungeon(level), "") << "level " << level;
        // Compares the whole message, which pins down its wording along with the upper bound: ten
        // schedules make 11 the first level refused.
        EXPECT_EQ(d.CheckDungeon(11), "dungeon level 11 is outside the 10 schedules");
        for (const auto& soldier : d.dungeonsData->enemySoldier) {
            std::string race;
            int kind = 0, level = 0;
            // Splits a name at its underscores, so goblin_1_2 gives race goblin, kind 1 and level
            // 2. Only the race is compared, with the list the game itself uses.
            ASSERT_TRUE(MapFileData::SplitSoldierName(soldier.name, race, kind, level));
            EXPECT_NE(std::find(races.begin(), races.end(), race), races.end()) << soldier.name;
        }
    }
}

}  // namespace
