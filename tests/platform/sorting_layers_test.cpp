// The sorting layers come from the resource file "config/sorting_layers.json": its order is the
// draw order, and a missing or broken file leaves every sprite drawn on "Default".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::test::DriverOptions;
using eg::test::TempDir;
using eg::test::TestDriver;
using Names = std::vector<std::string>;

int Errors(const eg::LogCapture& log) {
    int n = 0;
    // The comparison adds 1 for an error line and 0 for one of another level.
    for (const auto& line : log.lines()) n += line.level == eg::LogLevel::Error;
    return n;
}

// Names the object after the layer and gives it a small sprite to draw. The layer name is looked
// up among the loaded layers, so the driver must be running before this is called.
eg::SpriteRenderer* AddSprite(eg::Scene& scene, const std::string& layer) {
    auto sprite = std::make_shared<eg::Sprite>();
    sprite->w = sprite->h = 10;
    auto* r = scene.createObject(layer)->addComponent<eg::SpriteRenderer>();
    r->sprite = sprite;
    r->setSortingLayerName(layer);
    return r;
}

TEST(SortingLayers, TheFileOrdersTheLayersBackToFront) {
    TempDir res;
    // The directory is filled before the driver starts, because the layers are read at start. It
    // is also declared first, so it outlives the driver.
    res.write("config/sorting_layers.json", R"({"layers": ["soldier", "Default", "terrain"]})");
    TestDriver driver(DriverOptions::WithResources(res.path));
    EXPECT_EQ(eg::sortingLayerNames(), (Names{"soldier", "Default", "terrain"}));
    EXPECT_EQ(Errors(driver.log()), 0);

    auto& scene = driver.engine().scene();
    // Added in an order other than the expected one, so that creation order alone cannot pass the
    // check.
    auto* terrain = AddSprite(scene, "terrain");
    auto* stray = AddSprite(scene, "Map");  // not in this file: drawn as "Default"
    auto* soldier = AddSprite(scene, "soldier");
    // "Default" is second in this file, so the fallback is 1 here and not a fixed 0. The draw
    // order follows the indices: soldier 0, stray 1, terrain 2.
    EXPECT_EQ(stray->sortingLayer(), 1);
    EXPECT_EQ(eg::spritesInDrawOrder(scene), (std::vector<eg::SpriteRenderer*>{soldier, stray, terrain}));
}

TEST(SortingLayers, TheGameDrawsSoldiersOverTheTerrain) {
    TestDriver driver;
    // The flags tell a listed layer from a fallback, since an unknown name also yields a usable
    // index.
    bool terrainKnown = false, soldierKnown = false;
    const int terrain = eg::sortingLayerIndex("terrain", &terrainKnown);
    const int soldier = eg::sortingLayerIndex("soldier", &soldierKnown);
    EXPECT_TRUE(terrainKnown);
    EXPECT_TRUE(soldierKnown);
    EXPECT_LT(terrain, soldier);
    EXPECT_EQ(Errors(driver.log()), 0);
}

struct BrokenCase {
    const char* name;
    const char* text;  // null: no file at all
};

class BrokenSortingLayers : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSortingLayers, LogOneErrorAndDrawEverySpriteOnDefault) {
    TempDir res;
    // With a null text the directory stays empty, which is the "Missing" case.
    if (GetParam().text) res.write("config/sorting_layers.json", GetParam().text);
    TestDriver driver(DriverOptions::WithResources(res.path));
    EXPECT_EQ(Errors(driver.log()), 1);
    EXPECT_TRUE(driver.log().contains("sorting layers \"config/sorting_layers.json\""));
    // A bad entry discards the whole list, not just itself: in "ARepeatedName" soldier is listed,
    // yet only "Default" remains and soldier is unknown below.
    EXPECT_EQ(eg::sortingLayerNames(), Names{"Default"});
    // Starts as true, so the check fails unless the lookup itself clears it.
    bool known = true;
    EXPECT_EQ(eg::sortingLayerIndex("soldier", &known), 0);
    EXPECT_FALSE(known);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenSortingLayers,
    ::testing::Values(BrokenCase{"Missing", nullptr}, BrokenCase{"NotJson", R"({"layers": ["Default", )"},
                      BrokenCase{"NoLayers", R"({"names": ["Default"]})"},
                      BrokenCase{"LayersNotAList", R"({"layers": "Default"})"},
                      BrokenCase{"ANumber", R"({"layers": ["Default", 3]})"},
                      BrokenCase{"AnEmptyName", R"({"layers": ["Default", ""]})"},
                      BrokenCase{"ARepeatedName", R"({"layers": ["Default", "soldier", "soldier"]})"},
                      BrokenCase{"NoDefault", R"({"layers": ["terrain", "soldier"]})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
