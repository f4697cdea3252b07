// Placing a level's decorations and clearing them.
#include <gtest/gtest.h>

#include "battle/map/TerrainSystem.h"
#include "battle/map/TerrainView.h"
#include "map_test_world.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using maptest::World;

// Builds the list in the form the level reader gives it. Entries keep the order in which they are
// written, and the tests below index the placed objects by that order.
MapFileData::TerrainData Terrain(
    std::initializer_list<std::pair<const char*, std::vector<std::string>>> entries) {
    MapFileData::TerrainData out;
    for (const auto& [name, positions] : entries) out.emplace_back(name, positions);
    return out;
}

class TerrainPlacing : public ::testing::Test {
  protected:
    World world;
    // A plain object to hang the terrain on, so the terrain is tested without a whole map.
    eg::Object* parent = nullptr;

    void SetUp() override { parent = world.engine().scene().createObject("map"); }

    // Runs the world until the placing has ended, well or badly, and hands back the finished task
    // so that the caller can ask whether it failed.
    eg::Task<void> Place(TerrainSystem& terrain, MapFileData::TerrainData data) {
        auto task = terrain.CreateTerrain(std::move(data));
        world.RunUntil([&] { return task.done(); });
        return task;
    }
    // Lists only the active children, since closed decorations stay under the same object as
    // inactive ones. Before anything was placed the object may be absent, and the list is then
    // empty.
    std::vector<eg::Object*> Shown() const {
        std::vector<eg::Object*> out;
        eg::Object* placed = parent->find("Terrain/terrain");
        for (int i = 0; placed && i < placed->childCount(); ++i)
            if (placed->child(i)->activeSelf()) out.push_back(placed->child(i));
        return out;
    }
};

TEST_F(TerrainPlacing, PlacesEverySpriteAtItsPositionOnTheTerrainLayer) {
    TerrainSystem terrain(parent);
    // The blanks around -1 and 4.25 must not matter. Three positions in two entries give three
    // objects.
    auto task = Place(terrain, Terrain({{"rock_1", {"1.5,-2", "0,3"}}, {"shell", {" -1 , 4.25 "}}}));
    EXPECT_FALSE(task.failed());
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->position(), (eg::Vec3{1.5f, -2, 0}));
    // Index 2 is the shell, as both rocks come before it. The position has two parts, and z is set
    // to 0.
    EXPECT_EQ(shown[2]->position(), (eg::Vec3{-1, 4.25f, 0}));
    auto* r = shown[2]->getComponent<eg::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->sprite, nullptr);
    EXPECT_EQ(r->sprite->name, "shell");
    EXPECT_EQ(r->sortingLayerName(), "terrain");
}

TEST_F(TerrainPlacing, CloseReturnsEverythingAndTheNextMapReusesTheObjects) {
    TerrainSystem first(parent);
    Place(first, Terrain({{"rock_1", {"1,1", "2,2", "3,3"}}}));
    // Closing hides the objects and keeps them: three children remain, and the first is now named
    // n_pool.
    first.Close();
    EXPECT_TRUE(Shown().empty());
    eg::Object* placed = parent->find("Terrain/terrain");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->childCount(), 3);
    EXPECT_EQ(placed->child(0)->name(), "n_pool");

    TerrainSystem second(parent);
    // Two systems on one parent share a view, and with it the pool. This is what lets the second
    // map use objects that the first one made.
    EXPECT_EQ(second.terrainView.get(), first.terrainView.get()) << "one view for every map";
    Place(second, Terrain({{"bones", {"-1,-1", "-2,-2"}}}));
    EXPECT_EQ(Shown().size(), 2u);
    // Two bones take two of the three pooled objects, and the third stays inactive.
    EXPECT_EQ(placed->childCount(), 3) << "no new objects were made";
}

TEST_F(TerrainPlacing, AnEmptyOrAbsentListPlacesNothing) {
    TerrainSystem terrain(parent);
    EXPECT_FALSE(Place(terrain, {}).failed());
    // An absent list is finished at once, without a frame being run, so nothing has to wait for
    // it.
    auto absent = terrain.CreateTerrain(std::nullopt);
    EXPECT_TRUE(absent.done());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TerrainPlacing, ABadPositionFailsThereAndPlacesNothingAfterIt) {
    TerrainSystem terrain(parent);
    // The second position has one part only. The first rock is already placed and stays, the
    // second fails the task, and the third is not tried, which leaves one object.
    auto task = Place(terrain, Terrain({{"rock_1", {"1,1", "2", "3,3"}}}));
    EXPECT_TRUE(task.failed());
    EXPECT_THROW(task.result(), std::runtime_error);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(TerrainPlacing, AClosedPlacementStillWaitingForItsSpriteNeverShows) {
    GameAsset::spriteAtlaDict.clear();  // the first sprite waits for the atlas's load
    TerrainSystem terrain(parent);
    auto task = terrain.CreateTerrain(Terrain({{"rock_1", {"1,1"}}}));
    // Closes while the placement still waits for its sprite. The task must nevertheless end, and
    // the sprite's arrival must not bring the decoration back.
    terrain.Close();
    world.RunUntil([&] { return task.done(); });
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TerrainPlacing, ASpriteTheAtlasLacksLeavesTheObjectWithoutAPicture) {
    TerrainSystem terrain(parent);
    auto task = Place(terrain, Terrain({{"no_such_sprite", {"1,1"}}, {"rock_1", {"2,2"}}}));
    // A missing sprite is no failure of the task: its object is placed with a null sprite, and the
    // entries after it are still placed.
    EXPECT_FALSE(task.failed());
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->getComponent<eg::SpriteRenderer>()->sprite, nullptr);
}

}  // namespace
