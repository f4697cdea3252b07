// The battle camera: the road's width fills the screen's, and a shake always comes back home.
#include <gtest/gtest.h>

#include <memory>

#include "battle/map/CameraManager.h"
#include "platform/core/Time.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "support/TestDriver.h"

namespace {

// The fixture starts empty: a test must call Build before it uses the driver, camera or manager,
// because the screen size is fixed when the driver is made.
class CameraFit : public ::testing::Test {
  protected:
    std::unique_ptr<eg::test::TestDriver> driver;
    eg::Camera* camera = nullptr;
    CameraManager* manager = nullptr;
    // A Ref rather than a plain pointer, so a test can still ask whether the object exists after
    // it was destroyed.
    eg::Ref<eg::Object> road;

    /// A camera, a road sprite `width` units wide and the manager, on a screen of `screen` pixels.
    void Build(eg::Vec2 screen, float width, bool withRoad = true) {
        driver = std::make_unique<eg::test::TestDriver>(screen);
        auto& scene = driver->engine().scene();
        eg::Object* cam = scene.createObject("Main Camera");
        cam->setPosition({1, 2, -10});
        camera = cam->addComponent<eg::Camera>();
        // A starting size that no fit in these tests produces, so reading 7 later proves that no
        // fit took place.
        camera->orthographicSize = 7;
        eg::Object* owner = scene.createObject("CameraManager");
        manager = owner->addComponent<CameraManager>();
        if (withRoad) {
            eg::Object* way = scene.createObject("way");
            auto* renderer = way->addComponent<eg::SpriteRenderer>();
            auto sprite = std::make_shared<eg::Sprite>();
            // Sprite sizes are in pixels, 100 to a unit: a road 10 units wide becomes 1000 pixels.
            sprite->w = static_cast<int>(width * 100);
            sprite->h = 50;
            renderer->sprite = sprite;
            manager->wayRenderer = eg::Ref<eg::SpriteRenderer>(renderer);
            road = eg::Ref<eg::Object>(way);
        }
    }
};

TEST_F(CameraFit, TheRoadsWidthFillsTheScreenAndTheSizingSpriteGoes) {
    Build({1000, 500}, 10);
    driver->frames(2);
    // Half the visible height is the road's width over twice the aspect: 10 / (2 x 2) = 2.5.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    EXPECT_EQ(manager->mainCamera.get(), camera) << "the scene's main camera when none was set";
    EXPECT_EQ(manager->originalPosition, (eg::Vec3{1, 2, -10}));
    EXPECT_FALSE(road);
}

TEST_F(CameraFit, APortraitScreenShowsTheSameWidth) {
    Build({540, 960}, 6);
    driver->frames(2);
    // Size x 2 is the visible height, and times the aspect the visible width. Here the aspect is
    // 540 / 960 = 0.5625, which gives a size of about 5.33.
    EXPECT_NEAR(camera->orthographicSize * 2 * camera->aspect(), 6.0f, 1e-5f);
}

// The sizing sprite is already gone when the screen changes, so the manager has to keep the road's
// width from the first fit.
TEST_F(CameraFit, TheRoadStillFillsTheWidthWhenTheScreensShapeChanges) {
    Build({1000, 500}, 10);
    driver->frames(2);
    ASSERT_FLOAT_EQ(camera->orthographicSize, 2.5f);
    auto& screen = static_cast<eg::HeadlessBackend&>(driver->engine().backend());
    screen.setScreenSize({500, 1000});
    driver->frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 10.0f);  // half of 10 over an aspect of 0.5
    // Fewer pixels than at the start but again an aspect of 2, so the size returns to 2.5: only
    // the shape counts.
    screen.setScreenSize({800, 400});
    driver->frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2.5f);
}

TEST_F(CameraFit, WithoutTheSizingSpriteTheSizeStaysAndShakesStillWork) {
    Build({1000, 500}, 0, false);
    driver->frames(2);
    EXPECT_TRUE(driver->log().contains("Way Renderer not assigned!"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7);
    static_cast<eg::HeadlessBackend&>(driver->engine().backend()).setScreenSize({500, 1000});
    driver->frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7) << "nothing to fit to";
    manager->TriggerShake();
    // No frame has run since the trigger, so the first displacement must come from the call
    // itself.
    EXPECT_NE(camera->object().position(), manager->originalPosition);
    driver->frames(8);
    EXPECT_EQ(camera->object().position(), manager->originalPosition);
}

TEST_F(CameraFit, OverlappingShakesStayWithinTheirReachAndEndAtTheFirstFramePosition) {
    Build({1000, 500}, 10);
    driver->frames(2);
    const eg::Vec3 home = manager->originalPosition;
    manager->TriggerShake();
    driver->frames(1);
    // The second shake begins while the camera may be displaced. Taking that position as home
    // would widen the reach and end the shake in the wrong place.
    manager->TriggerShake();
    for (int i = 0; i < 6; ++i) {
        const eg::Vec3 d = camera->object().position() - home;
        EXPECT_GE(d.x, 0.0f);
        EXPECT_GE(d.y, 0.0f);
        // Offsets go from 0 to 0.06 on x and y, and never along z; the 1e-6 allows for float
        // rounding.
        EXPECT_LE(d.x, 0.06f + 1e-6f);
        EXPECT_LE(d.y, 0.06f + 1e-6f);
        EXPECT_FLOAT_EQ(d.z, 0.0f);
        driver->frames(1);
    }
    driver->frames(4);
    EXPECT_EQ(camera->object().position(), home);
}

TEST_F(CameraFit, AShakeLastsSixFramesWhateverTheTimeScale) {
    Build({1000, 500}, 10);
    driver->frames(2);
    // A shake timed on game time would take ten times as many frames at this scale.
    eg::Time::setTimeScale(0.1f);
    manager->TriggerShake();
    int moved = 0;
    // The limit of 20 ends the loop if the camera never returns; the count then fails the check
    // below.
    while (camera->object().position() != manager->originalPosition && moved < 20) {
        driver->frames(1);
        ++moved;
    }
    EXPECT_EQ(moved, 6);
}

}  // namespace
