// Opening level files on the battlefield: the layout, the failures that leave the map as it was,
// and the serialised loads.
#include <gtest/gtest.h>

#include <ostream>

#include "battle/map/MapGenerator.h"
#include "battle/map/TerrainSystem.h"
#include "battle/units/Controller.h"
#include "map_test_world.h"
#include "platform/scene/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using maptest::StageText;
using maptest::World;

// Builds a map and writes three levels before each test. Levels a, b and c have base levels 1, 2
// and 3 and share no decoration names, so the record, the decorations and the enemy's egg each
// tell which level landed.
class MapLoad : public ::testing::Test {
  protected:
    World world;
    // Not owned: the map lives in the world's engine and is gone with it.
    MapGenerator* map = nullptr;

    void SetUp() override {
        map = world.BuildMap();
        ASSERT_NE(map, nullptr);
        // Two rocks and one bush, so opening this level shows three decorations.
        world.WriteLevel("a", StageText(1, R"({"rock_1": ["1,2", "1.5,2.5"], "bush_1": ["-1,-3"]})"));
        world.WriteLevel("b", StageText(2, R"({"grass_1": ["0.5,-2"]})"));
        world.WriteLevel("c", StageText(3, R"({"shell": ["2,3"], "bones": ["-2,3"]})"));
    }
    std::string Label(eg::Object* o) {
        auto* t = o ? o->getComponentInChildren<eg::Text>(true) : nullptr;
        // A missing object or text gives a marker string, so the comparison fails with a readable
        // message and no null is followed.
        return t ? t->text : "<none>";
    }
};

TEST(MapTemplate, BuildsWithoutErrors) {
    World world;
    // A fresh capture drops the lines logged while the world started, so what is judged below
    // comes from building the map.
    world.log = eg::LogCapture();
    ASSERT_NE(world.BuildMap(), nullptr);
    for (const auto& line : world.log.lines()) EXPECT_EQ(line.level, eg::LogLevel::Info) << line.text;
}

TEST_F(MapLoad, TheTemplateSetsEveryReferenceTheBattleReads) {
    EXPECT_TRUE(map->egg1 && map->egg2 && map->war && map->dungeons && map->way && map->my && map->enemy);
    EXPECT_TRUE(map->myegghp && map->enemyhp && map->mylevevl && map->enemylevel && map->myTree);
    EXPECT_EQ(map->mypot1.size(), 2u);
    EXPECT_EQ(map->mypot2.size(), 2u);
    EXPECT_EQ(map->pot2.size(), 2u);
    EXPECT_GE(map->point.size(), 2u) << "taken on the first frame";
    EXPECT_NE(map->egg1->find("vfx"), nullptr);
    // Both bars need the same child names, because their parts are looked up by path.
    for (eg::Object* bar : {map->myegghp.get(), map->enemyhp.get()}) {
        ASSERT_NE(bar->find("fillcontroll"), nullptr);
        EXPECT_NE(bar->find("fillcontroll")->getComponent<eg::Slider>(), nullptr);
        ASSERT_NE(bar->find("hpcontroll"), nullptr);
        EXPECT_NE(bar->find("hpcontroll/white"), nullptr);
        EXPECT_NE(bar->find("text"), nullptr);
    }
    // Compares the objects themselves: a second bar of the same name would pass a lookup but leave
    // the egg and the map updating different bars.
    EXPECT_EQ(map->egg1->find("top/hp"), map->myegghp.get()) << "the egg updates the same bar";
}

TEST_F(MapLoad, OpeningLaysOutTheBattlefield) {
    world.Open("a");
    ASSERT_NE(map->mapData, nullptr);
    EXPECT_EQ(map->mapData->baseLevel, 1);
    EXPECT_EQ(world.camera->backgroundColor, (eg::Color{0.2f, 0.4f, 0.6f, 1}));
    auto shown = world.ShownDecorations();
    // Sorted because the order in which decorations are listed is no part of the promise; rock_1
    // appears twice, once for each position.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"bush_1", "rock_1", "rock_1"}));
    EXPECT_EQ(Controller::TerrainSystem, map->terrainSystem);
    // Chapter 1: the player leads tomb against human.
    auto& res = world.engine().resources();
    EXPECT_EQ(map->egg1->getComponent<eg::SpriteRenderer>()->sprite,
              res.sprite("Local/Sprites/tomb/home/lv1_home"));
    EXPECT_EQ(map->egg2->getComponent<eg::SpriteRenderer>()->sprite,
              res.sprite("Local/Sprites/human/home/lv1_home"));
    for (int i = 0; i < map->way->childCount(); ++i)
        EXPECT_EQ(World::SpriteOf(map->way->child(i)), "human_road");
    EXPECT_EQ(World::SpriteOf(map->myTree->child(0)), "tree_oak");
    EXPECT_EQ(World::SpriteOf(map->war->find("enemy_tree")->child(0)), "tree_oak");
    EXPECT_TRUE(map->war->activeSelf());
    EXPECT_FALSE(map->dungeons->activeSelf());
    std::string why;
    EXPECT_TRUE(map->CanFightWar(&why)) << why;
}

TEST_F(MapLoad, AnEggThatSankStandsAgainAtItsFirstPosition) {
    // Taken before the first opening, so it is the position the template gave the egg.
    const eg::Vec3 start = map->egg1->position();
    world.Open("a");
    // Stands in for a lost battle, which leaves the egg lowered and hidden.
    map->egg1->setPosition(start + eg::Vec3{0, -2, 0});
    map->egg1->setActive(false);
    world.Open("a");
    // The map has to go back to the remembered position. Taking the current one as the start would
    // let the egg drift lower with each battle.
    EXPECT_EQ(map->egg1->position(), start);
    EXPECT_TRUE(map->egg1->activeSelf());
}

TEST_F(MapLoad, LabelsAndBarsFollowTheView) {
    world.Open("b");
    // The player's level comes from this argument, the enemy's from the base level of the opened
    // file, which is 2 for b.
    map->ShowLevevl(3);
    EXPECT_EQ(Label(map->mylevevl.get()), "Lv.3");
    EXPECT_EQ(Label(map->enemylevel.get()), "Lv.2");
    map->ConcealHp();
    EXPECT_FALSE(map->myegghp->activeSelf());
    EXPECT_TRUE(map->enemylevel->activeSelf());
    // The reverse of ConcealHp: the bars come back and the level labels go. The arguments are the
    // two healths, player first; 7 is written as it is, while 1500 is shortened to 1.5K.
    map->WarInin(7, 1500);
    EXPECT_TRUE(map->enemyhp->activeSelf());
    EXPECT_FALSE(map->mylevevl->activeSelf());
    EXPECT_EQ(Label(map->myegghp->find("text")), "7");
    EXPECT_EQ(Label(map->enemyhp->find("text")), "1.5K");
    EXPECT_FLOAT_EQ(map->enemyhp->find("fillcontroll")->getComponent<eg::Slider>()->value, 1);
    map->Tutorial();
    EXPECT_FALSE(map->egg1->activeSelf());
    EXPECT_FALSE(map->egg2->activeSelf());
}

TEST_F(MapLoad, AWrongNumberOfColourPartsGivesTheFallbackColourAndOneError) {
    // Three colour parts are readable and pass the layout check, so the opening goes on and the
    // camera gets the fallback colour.
    world.WriteLevel("three",
                     StageText(1, "{}", R"([{"time": 1, "index": 1, "num": 1}])", "\"0.2&0.4&0.6\""));
    world.log = eg::LogCapture();
    world.Open("three");
    EXPECT_EQ(world.log.count("Invalid color array length."), 1);
    EXPECT_EQ(world.camera->backgroundColor, (eg::Color{41.0f / 255, 154.0f / 255, 137.0f / 255, 1}));
    EXPECT_TRUE(world.ShownDecorations().empty());
    EXPECT_TRUE(map->CanFightWar());
}

TEST_F(MapLoad, LeadingByteOrderMarksAreIgnored) {
    // Two marks in a row, so a single leading mark is not the limit of what is skipped.
    world.WriteLevel("bom", "\xEF\xBB\xBF\xEF\xBB\xBF" + StageText(2));
    world.Open("bom");
    ASSERT_NE(map->mapData, nullptr);
    EXPECT_EQ(map->mapData->baseLevel, 2);
}

// One level file that can't be opened. The fragment in logged is looked for both in the
// exception's message and in the log.
struct BadLevel {
    const char* name;
    const char* text;  // null: no file at all
    const char* logged;
};
void PrintTo(const BadLevel& c, std::ostream* os) { *os << c.name; }

// Takes the map and its levels from MapLoad. WithParamInterface adds just the parameter;
// TestWithParam would bring in a second ::testing::Test base.
class BadLevels : public MapLoad, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(BadLevels, KeepTheRecordResetTheMapFailTheOpeningAndRefuseTheBattle) {
    const BadLevel& c = GetParam();
    // A good level comes first, so there is a record to keep and terrain to close when the bad one
    // fails.
    world.Open("a");
    const auto before = map->mapData;
    ASSERT_FALSE(world.ShownDecorations().empty());
    // The last battle sank the enemy's egg.
    const eg::Vec3 start = map->egg2->position();
    map->egg2->setPosition(start + eg::Vec3{0, -3, 0});
    map->egg2->setActive(false);
    // For the null row nothing is written, and the name "bad" then leads to no file.
    if (c.text) world.WriteLevel("bad", c.text);
    world.log = eg::LogCapture();
    // Called directly, since the test needs the handle to see that the opening failed.
    auto opening = map->OpenMap("bad", 0, "");
    world.RunUntil([&] { return opening.done(); });
    ASSERT_TRUE(opening.failed()) << "the caller that awaits the opening learns it failed";
    try {
        // Rethrows the failure. An exception of another type isn't caught here and fails the test.
        opening.result();
    } catch (const MapOpenError& e) {
        EXPECT_NE(std::string(e.what()).find(c.logged), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("data/mapdata/bad"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(world.log.contains(c.logged)) << "expected a line with: " << c.logged;
    EXPECT_TRUE(world.log.contains("data/mapdata/bad")) << "the error names the file";
    EXPECT_EQ(map->mapData, before) << "the record opened before stays the record";
    EXPECT_TRUE(world.ShownDecorations().empty()) << "the old terrain is closed";
    EXPECT_EQ(map->egg2->position(), start) << "the sunk egg stands again";
    EXPECT_TRUE(map->egg2->activeSelf());
    EXPECT_TRUE(map->egg1->activeSelf());
    std::string why;
    // The record of level a is still held, but the map no longer shows it. Allowing the battle
    // would fight a's schedule on a reset map.
    EXPECT_FALSE(map->CanFightWar(&why));
    EXPECT_NE(why.find("bad"), std::string::npos) << why;
    EXPECT_FALSE(MapGenerator::IsLoading()) << "a failed opening ends the load";
    // The next good level opens as usual.
    world.Open("b");
    // A failure doesn't stick: the refusal ends with the next opening that succeeds.
    EXPECT_TRUE(map->CanFightWar());
}

// The rows fail at successive steps: finding the file, finding text in it, reading it as a level,
// and checking its layout. EggLevelPastTheArt carries a usable schedule, so its base level of 12
// is the one thing left to refuse.
INSTANTIATE_TEST_SUITE_P(
    Opening, BadLevels,
    ::testing::Values(
        BadLevel{"Missing", nullptr, "is missing"}, BadLevel{"Blank", "  \n\t ", "is blank"},
        BadLevel{"NotJson", "{\"baseLevel\": ", "cannot be read"},
        BadLevel{"WrongType", "{\"baseLevel\": \"two\"}", "cannot be read"},
        BadLevel{"NoColour", "{\"baseLevel\": 1, \"terrainData\": {}}", "bgColor is missing"},
        BadLevel{"NoTerrain", "{\"baseLevel\": 1, \"bgColor\": \"1&1&1&1\"}", "terrainData is missing"},
        BadLevel{"BadPosition",
                 "{\"baseLevel\": 1, \"bgColor\": \"1&1&1&1\", \"terrainData\": {\"rock_1\": [\"1;2\"]}}",
                 "is not two numbers"},
        BadLevel{"EggLevelPastTheArt",
                 "{\"baseLevel\": 12, \"bgColor\": \"1&1&1&1\", \"terrainData\": {}, \"timeline\": "
                 "[{\"time\": 1, \"index\": 1, \"num\": 1}]}",
                 "baseLevel 12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapLoad, ALevelThatCanBeShownButNotFoughtSaysSoBeforeTheBattle) {
    // An empty schedule passes the layout check but not the stage check, so the opening succeeds
    // and the problem is logged as a line of its own.
    world.WriteLevel("empty", StageText(1, "{}", "[]"));
    world.Open("empty");
    EXPECT_TRUE(world.log.contains("cannot be fought: timeline is empty"));
    std::string why;
    EXPECT_FALSE(map->CanFightWar(&why));
    EXPECT_NE(why.find("timeline is empty"), std::string::npos);
}

TEST_F(MapLoad, TooFewSpawnPointsRefuseTheBattle) {
    world.Open("a");
    // Cut down after the opening, so the spawn points have to be counted when the battle is asked
    // for and not just once at load.
    map->pot2.resize(1);
    std::string why;
    EXPECT_FALSE(map->CanFightWar(&why));
    EXPECT_NE(why.find("two spawn points"), std::string::npos);
}

TEST_F(MapLoad, ADungeonRedrawsOnlyThePlayersEggAndChecksTheChosenLevel) {
    world.Open("a");
    // Remembered from the stage, because a dungeon must leave the enemy's egg as it was.
    const std::string enemyEgg = World::SpriteOf(map->egg2.get());
    world.WriteLevel("dungenon_9", R"({"bgColor": "0&0&0&1", "treeName": "tree_dead", "baseLevel": 3,
        "terrainData": {}, "isDungeons": true, "dungeonsData": {"level": 3, "foodspeed": 2, "hp": 5,
        "enemySoldier": [{"name": "goblin_1_2"}],
        "timelines": [[{"time": 1, "index": 1, "num": 2}], [{"time": 1, "index": 1, "num": 3}]]}})");
    // The player's egg follows these arguments, giving slime at level 7, and not the level of 3
    // written in the file.
    world.Open("dungenon_9", 7, "slime");
    EXPECT_EQ(map->egg1->getComponent<eg::SpriteRenderer>()->sprite,
              world.engine().resources().sprite("Local/Sprites/slime/home/lv7_home"));
    EXPECT_EQ(World::SpriteOf(map->egg2.get()), enemyEgg);
    EXPECT_FALSE(map->war->activeSelf());
    EXPECT_TRUE(map->dungeons->activeSelf());
    EXPECT_EQ(World::SpriteOf(map->dungeons->find("enemy_tree")->child(0)), "tree_dead");
    // The file has two schedules, so 2 is the last level that can be fought and 3 is the first one
    // outside.
    EXPECT_TRUE(map->CanFightDungeons(2));
    EXPECT_FALSE(map->CanFightDungeons(3)) << "a dungeon level outside its list";
    EXPECT_FALSE(map->CanFightWar()) << "a dungeon file has no stage schedule";
}

// --- serialised loads ---

TEST_F(MapLoad, TheLastOfSeveralRequestsWins) {
    // Three requests without a frame between them, so the later two arrive before the first has
    // had a frame to run.
    auto first = map->OpenMap("a", 0, "");
    auto second = map->OpenMap("b", 0, "");
    auto third = map->OpenMap("c", 0, "");
    EXPECT_TRUE(MapGenerator::IsLoading());
    // Overtaken openings must finish as well; a caller that awaits one would otherwise wait for
    // good.
    world.RunUntil([&] { return first.done() && second.done() && third.done(); });
    // Extra frames give leftover work of the overtaken loads time to show itself before the map is
    // inspected.
    world.Frames(10);
    EXPECT_FALSE(MapGenerator::IsLoading());
    ASSERT_NE(map->mapData, nullptr);
    EXPECT_EQ(map->mapData->baseLevel, 3);
    auto shown = world.ShownDecorations();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"bones", "shell"})) << "nothing of the overtaken loads shows";
    EXPECT_EQ(World::SpriteOf(map->egg2.get()), "lv3_home");
}

TEST_F(MapLoad, ARequestDuringALoadWaitsAndOvertakesIt) {
    auto first = map->OpenMap("a", 0, "");
    // Unlike requests made in one go, this lets the first load get under way, so it has to be
    // overtaken in the middle of its work.
    world.Frames(1);  // "a" is waiting for the atlas
    auto second = map->OpenMap("b", 0, "");
    world.RunUntil([&] { return first.done() && second.done(); });
    world.Frames(10);
    EXPECT_EQ(map->mapData->baseLevel, 2);
    EXPECT_EQ(world.ShownDecorations(), (std::vector<std::string>{"grass_1"}));
    EXPECT_EQ(World::SpriteOf(map->egg2.get()), "lv2_home") << "the overtaken dressing never lands";
}

TEST_F(MapLoad, NoBattleWhileAMapLoads) {
    world.Open("a");
    // No frame is run before the question below: the refusal starts with the request itself, while
    // level a is still in place.
    auto again = map->OpenMap("b", 0, "");
    std::string why;
    EXPECT_FALSE(map->CanFightWar(&why));
    EXPECT_NE(why.find("still loading"), std::string::npos);
    world.RunUntil([&] { return again.done(); });
    EXPECT_FALSE(MapGenerator::IsLoading()) << "base-level and chapter changes may go ahead again";
    EXPECT_TRUE(map->CanFightWar());
}

TEST_F(MapLoad, TheTerrainOfTheLevelBeforeIsAlwaysClosedFirst) {
    world.Open("a");
    EXPECT_EQ(world.ShownDecorations().size(), 3u);
    // Nobody closed the terrain: the load does it itself.
    world.Open("b");
    EXPECT_EQ(world.ShownDecorations(), (std::vector<std::string>{"grass_1"}));
    world.Open("a");
    EXPECT_EQ(world.ShownDecorations().size(), 3u);
    // The three openings show 3, 1 and 3 decorations. Creating new objects each time would give 7;
    // reuse keeps the number at the largest level's 3.
    EXPECT_EQ(world.DecorationObjects(), 3) << "the pooled decorations are used again";
}

TEST_F(MapLoad, ReopeningTheSameLevelGivesItsWholeSchedule) {
    world.WriteLevel(
        "long",
        StageText(1, "{}", R"([{"time": 1, "index": 1, "num": 2}, {"time": 5, "index": 2, "num": 1}])"));
    world.Open("long");
    // A copy of the first opening's schedule, so nothing done to the record later can change what
    // the second one is compared with.
    const auto schedule = map->mapData->timeline;
    world.Open("long");
    // Entries used up or lost between the openings would show here as a shorter list.
    ASSERT_EQ(map->mapData->timeline.size(), schedule.size());
    EXPECT_EQ(map->mapData->timeline[1].index, 2);
}

// The loads hold the map only weakly: once its engine is gone nothing of it is left to reach
// (a load's handle to the map that was released twice once freed the handle's bookkeeping early).
TEST(MapLifetime, NothingOfTheMapOutlivesItsEngine) {
    {
        // The inner scope ends the world, and its engine with it, while the last opening may still
        // be running.
        World world;
        ASSERT_NE(world.BuildMap(), nullptr);
        world.WriteLevel("a", StageText(1));
        world.Open("a");
        auto pending = world.map->OpenMap("a", 0, "");
        // One frame lets the load start, so the teardown meets work in progress and not just a
        // queued request.
        world.Frames(1);
    }
    // Instance must report null here; a pointer kept past the engine would lead to freed memory.
    EXPECT_EQ(MapGenerator::Instance(), nullptr);
    EXPECT_EQ(VFXManager::Instance(), nullptr);
}

}  // namespace
