// The level editor's grid components: what a template gives them and what the grid overlay shows.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "battle/map/AdjustableGrid.h"
#include "battle/map/GridEditor.h"
#include "battle/map/Point.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace {

// gtest builds a new fixture for each test, so the tests share neither a directory nor a driver.
class EditorGrid : public ::testing::Test {
  protected:
    eg::test::TempDir dir;
    // Members are built in declaration order and destroyed in reverse. The directory must stay
    // declared first, because its path is read here and it has to outlive the driver.
    eg::test::TestDriver driver{eg::test::DriverOptions::WithResources(dir.path)};
};

TEST_F(EditorGrid, AGridWithoutValuesIsOneCellAtTheOrigin) {
    eg::Object* o = eg::instantiateNode(
        nlohmann::json::parse(
            R"({"name": "grid", "components": [{"type": "AdjustableGrid"}, {"type": "Point"}]})"),
        nullptr, "test/grid");
    ASSERT_NE(o, nullptr);
    auto* grid = o->getComponent<AdjustableGrid>();
    ASSERT_NE(grid, nullptr);
    // The template names just the component types, so these values are the component's own
    // defaults.
    EXPECT_EQ(grid->width, 1);
    EXPECT_EQ(grid->length, 1);
    EXPECT_EQ(grid->xPos, 0);
    EXPECT_EQ(grid->yPos, 0);
    EXPECT_NE(o->getComponent<Point>(), nullptr);
}

TEST_F(EditorGrid, TemplateValuesReachTheGrid) {
    eg::Object* o = eg::instantiateNode(nlohmann::json::parse(R"({"name": "grid", "components": [
        {"type": "AdjustableGrid", "width": 4, "length": 12.5, "xPos": -2, "yPos": 0.5}]})"),
                                        nullptr, "test/grid");
    ASSERT_NE(o, nullptr);
    auto* grid = o->getComponent<AdjustableGrid>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->width, 4);
    // 12.5 and 0.5 have exact float forms, so plain equality holds without a tolerance.
    EXPECT_EQ(grid->length, 12.5f);
    EXPECT_EQ(grid->xPos, -2);
    EXPECT_EQ(grid->yPos, 0.5f);
}

TEST_F(EditorGrid, TheOverlayShowsAndHidesItsMarker) {
    // The child starts inactive, so showing it has to change something and can't pass by accident.
    eg::Object* o = eg::instantiateNode(nlohmann::json::parse(R"({"name": "editor",
        "components": [{"type": "GridEditor", "available": {"ref": "free"}}],
        "children": [{"name": "free", "active": false}]})"),
                                        nullptr, "test/editor");
    ASSERT_NE(o, nullptr);
    auto* editor = o->getComponent<GridEditor>();
    ASSERT_NE(editor, nullptr);
    // The ref has to resolve to the child node itself, although the template lists the child after
    // the component that names it.
    ASSERT_EQ(editor->available.get(), o->find("free"));
    editor->IsShowAvailable(true);
    EXPECT_TRUE(o->find("free")->activeSelf());
    editor->IsShowAvailable(false);
    EXPECT_FALSE(o->find("free")->activeSelf());
}

TEST_F(EditorGrid, AnOverlayWithoutMarkerDoesNothing) {
    eg::Object* o = eg::instantiateNode(
        nlohmann::json::parse(R"({"name": "editor", "components": [{"type": "GridEditor"}]})"), nullptr,
        "test/editor");
    ASSERT_NE(o, nullptr);
    // With no marker set, the call must neither crash nor fall back to switching the editor's own
    // object.
    o->getComponent<GridEditor>()->IsShowAvailable(true);
    EXPECT_TRUE(o->activeSelf());
}

}  // namespace
