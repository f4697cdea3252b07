// The world-space canvas on the real scene: its next-level buttons sit at world positions, are
// pressed through the battle camera wherever it looks, run their action once and go; its clean-up
// empties both containers and takes the hit effects back.
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "battle/map/CameraManager.h"
#include "core/framework/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "ui/world/UIWorld.h"

namespace ui_test {
namespace {

using WorldCanvas = UiScene;

// Checks the world-space canvas on the live scene: its identity, the buttons it places at world
// positions, and its clean-up. The tests reach it through UIWorld::Instance(), which must exist
// once the fixture is up. The singleton has to be the object named "[UIWorld]", since the button
// presses find their targets by a path starting with that name. Presses and clean-up are followed
// by one frame before the results are read.
TEST_F(WorldCanvas, IsAWorldSpaceCanvasNamedForTheScene) {
    ASSERT_NE(UIWorld::Instance(), nullptr);
    eg::Object* world = driver.find("[UIWorld]");
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world, &UIWorld::Instance()->object());
    auto* canvas = world->getComponent<eg::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->worldSpace);
}

TEST_F(WorldCanvas, ANextLevelButtonFollowsTheCameraAndRunsItsActionOnce) {
    ASSERT_NE(CameraManager::Instance(), nullptr);
    eg::Camera* camera = CameraManager::Instance()->mainCamera.get();
    ASSERT_NE(camera, nullptr);
    // Separate counters show that a press reaches only its own button.
    int runs = 0, otherRuns = 0;
    eg::Object* button = UIWorld::Instance()->nextLevelUI({1.5f, -2, 0}, [&] { ++runs; });
    eg::Object* other = UIWorld::Instance()->nextLevelUI({-1.5f, 3, 0}, [&] { ++otherRuns; });
    ASSERT_TRUE(button && other);
    EXPECT_EQ(button->parent(), &UIWorld::Instance()->object());
    EXPECT_NEAR(button->position().x, 1.5f, 1e-4);
    EXPECT_NEAR(button->position().y, -2, 1e-4);

    // The battle camera pans: the button's place on the screen moves with the world.
    const eg::Vec3 before = camera->worldToScreen(button->position());
    eg::Vec3 cam = camera->object().position();
    // Moving the camera one unit to the right leaves the button's world position alone, so its
    // screen x must fall.
    camera->object().setPosition({cam.x + 1, cam.y, cam.z});
    driver.frames(1);
    const eg::Vec3 after = camera->worldToScreen(button->position());
    EXPECT_LT(after.x, before.x);

    // The reference is taken before the press because it turns false when the object is destroyed,
    // while the raw pointer would dangle.
    eg::Ref<eg::Object> pressed(button);
    // The camera is still panned here, so the press must land using the current view.
    ASSERT_TRUE(driver.press("[UIWorld]/" + button->name()));
    driver.frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(pressed) << "the button removes itself";
    EXPECT_EQ(otherRuns, 0);
    eg::Ref<eg::Object> second(other);
    ASSERT_TRUE(driver.press("[UIWorld]/" + other->name()));
    driver.frames(1);
    EXPECT_EQ(otherRuns, 1);
    EXPECT_FALSE(second);
}

TEST_F(WorldCanvas, ClearEmptiesBothContainers) {
    UIWorld& world = *UIWorld::Instance();
    ASSERT_TRUE(world.counter && world.other);
    eg::Scene& scene = driver.engine().scene();
    scene.createObject("a", world.counter.get());
    scene.createObject("b", world.counter.get());
    scene.createObject("c", world.other.get());
    auto hit = std::make_shared<eg::Template>();
    hit->path = "hit";
    hit->root = std::make_shared<const nlohmann::json>(nlohmann::json{{"name", "hit"}});
    // Neither hit is returned to the pool by the test, so both are active when Clear runs and it
    // has to find them itself.
    eg::Object* a = PoolManager::Instance()->GetObject("hit", hit);
    eg::Object* b = PoolManager::Instance()->GetObject("hit", hit);
    ASSERT_TRUE(a && b && a->activeSelf() && b->activeSelf());
    world.Clear();
    driver.frames(1);
    EXPECT_EQ(world.counter->childCount(), 0);
    EXPECT_EQ(world.other->childCount(), 0);
    // The hits are still read through raw pointers, so Clear must deactivate them and not destroy
    // them, unlike the containers' children.
    EXPECT_FALSE(a->activeSelf()) << "handed back to its pool";
    EXPECT_FALSE(b->activeSelf());
}

}  // namespace
}  // namespace ui_test
