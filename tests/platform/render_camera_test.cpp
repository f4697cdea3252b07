// Camera projection and choice of the main camera, sprite draw order, mirrored sprite bounds.
#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/TestDriver.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

namespace fs = std::filesystem;

using eg::test::TempDir;

// A headless engine on the resources under `dir` and a screen of that size.
std::unique_ptr<eg::test::TestDriver> makeDriver(const TempDir& dir, eg::Vec2 screen) {
    // The directory is the caller's and has to outlive the driver, which is why the tests declare
    // it first.
    auto options = eg::test::DriverOptions::WithResources(dir.path);
    options.screen = screen;
    return std::make_unique<eg::test::TestDriver>(options);
}

// The tolerance is absolute and serves both pixels and world units; the label tells which
// direction of the mapping failed.
void expectNear(eg::Vec3 a, eg::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// --- projection ---

struct ProjectionCase {
    const char* name;
    eg::Vec2 screen;
    // Half the visible height in world units, so pixels per unit are the screen height divided by
    // twice this value.
    float size;
    eg::Vec3 camera;
    eg::Vec3 world;
    eg::Vec3 expected;  // screen pixels, z = distance in front of the camera
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

// For the portrait case the scale is 960 / 10 = 96, so (1, 2) lands at 270 + 96 = 366 and 480 +
// 192 = 672. The depth is 0 - (-10) = 10.
TEST_P(CameraProjection, MapsWorldToScreenAndBack) {
    const ProjectionCase& c = GetParam();
    TempDir dir;
    auto driver = makeDriver(dir, c.screen);
    eg::Engine* engine = &driver->engine();
    eg::Object* o = engine->scene().createObject("Main Camera");
    o->setPosition(c.camera);
    auto* cam = o->addComponent<eg::Camera>();
    cam->orthographicSize = c.size;
    EXPECT_FLOAT_EQ(cam->aspect(), c.screen.x / c.screen.y);
    expectNear(cam->worldToScreen(c.world), c.expected, "world to screen");
    // The way back needs the depth in z, since x and y alone do not say how far in front of the
    // camera the point lies.
    expectNear(cam->screenToWorld(c.expected), c.world, "screen to world");
    // The camera's centre is the screen's centre, and the visible height is twice the size.
    expectNear(cam->worldToScreen(c.camera + eg::Vec3{0, c.size, 10}), {c.screen.x / 2, c.screen.y, 10},
               "top edge");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjection,
    ::testing::Values(
        // Portrait: 96 pixels per unit.
        ProjectionCase{"Portrait", {540, 960}, 5, {0, 0, -10}, {1, 2, 0}, {366, 672, 10}},
        // Landscape, camera moved: 108 pixels per unit, width does not change the scale.
        ProjectionCase{"LandscapeMoved", {1920, 1080}, 5, {3, -1, -10}, {4, 0, 0}, {1068, 648, 10}},
        ProjectionCase{
            "LowerLeftCorner", {1920, 1080}, 2.5f, {0, 0, -10}, {-40.0f / 9, -2.5f, 0}, {0, 0, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// A camera qualifies by its object's name or by its mark. The steps take candidates away and give
// them back one at a time, so each check has a single cause.
TEST(CameraMain, IsTheFirstEnabledMainCamera) {
    TempDir dir;
    auto driver = makeDriver(dir, {540, 960});
    eg::Engine* engine = &driver->engine();
    auto& scene = engine->scene();
    EXPECT_EQ(eg::Camera::main(), nullptr);
    scene.createObject("Side Camera")->addComponent<eg::Camera>();
    EXPECT_EQ(eg::Camera::main(), nullptr) << "neither named nor marked";
    eg::Object* hidden = scene.createObject("Main Camera");
    // Qualifies by the object's name alone, with no mark set.
    auto* first = hidden->addComponent<eg::Camera>();
    auto* marked = scene.createObject("Battle")->addComponent<eg::Camera>();
    marked->isMainCamera = true;
    // Both qualify now, and the one created earlier wins; the mark does not outrank the name.
    EXPECT_EQ(eg::Camera::main(), first);
    hidden->setActive(false);
    EXPECT_EQ(eg::Camera::main(), marked);
    // The object comes back before the component is disabled, so the next check tests the
    // component's own switch.
    hidden->setActive(true);
    first->setEnabled(false);
    EXPECT_EQ(eg::Camera::main(), marked);
    scene.destroy(&marked->object());
    EXPECT_EQ(eg::Camera::main(), marked) << "destruction waits for the end of the frame";
    engine->frame();
    // The marked camera is gone and the named one is still disabled, so no candidate is left. The
    // pointer marked must not be used after the frame above.
    EXPECT_EQ(eg::Camera::main(), nullptr);
    first->setEnabled(true);
    EXPECT_EQ(eg::Camera::main(), first);
}

// --- draw order ---

struct OrderCase {
    const char* name;
    // Each key reads layer, order, depth; its place in the list stands for the order of creation.
    std::vector<eg::SpriteSortKey> keys;
    // Indices into keys, first drawn first, so later entries end up on top.
    std::vector<size_t> expected;
};

class SpriteOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SpriteOrder, SortsByLayerOrderDepthThenCreation) {
    // In the mixed case layer 0 goes first, with index 3 at depth 1 before index 1 at depth 0. In
    // layer 1 order -1 puts index 2 ahead, and the tied 0 and 4 keep their order: 3, 1, 2, 0, 4.
    EXPECT_EQ(eg::spriteDrawOrder(GetParam().keys), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteOrder,
    ::testing::Values(
        OrderCase{"LayerBeatsOrder", {{2, 0, 0}, {1, 100, 0}}, {1, 0}},
        OrderCase{"OrderBeatsDepth", {{0, 5, -1}, {0, 1, 9}}, {1, 0}},
        OrderCase{"FurtherFirst", {{0, 0, -2}, {0, 0, 3}, {0, 0, 0}}, {1, 2, 0}},
        OrderCase{"TiesKeepCreation", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2}},
        OrderCase{"Mixed", {{1, 0, 0}, {0, 0, 0}, {1, -1, 0}, {0, 0, 1}, {1, 0, 0}}, {3, 1, 2, 0, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteOrder, SceneSpritesFollowTheirLayersAndUnknownLayersSortAsDefault) {
    TempDir dir;
    // Written before the driver starts, so the engine finds the layers when it comes up.
    dir.write("config/sorting_layers.json", R"({"layers": ["Default", "terrain", "soldier", "UI"]})");
    auto driver = makeDriver(dir, {540, 960});
    eg::Engine* engine = &driver->engine();
    auto& scene = engine->scene();
    auto sprite = std::make_shared<eg::Sprite>();
    sprite->w = sprite->h = 10;
    // All renderers share one sprite, so they can differ in draw order by layer, order and
    // creation alone.
    auto add = [&](const std::string& name, const std::string& layer, int order) {
        auto* r = scene.createObject(name)->addComponent<eg::SpriteRenderer>();
        r->sprite = sprite;
        r->setSortingLayerName(layer);
        r->sortingOrder = order;
        return r;
    };
    // Must exist before the stray sprite is added, because naming the unknown layer is what logs
    // the message.
    eg::LogCapture log;
    auto* soldier = add("soldier", "soldier", 100);
    auto* terrain = add("terrain", "terrain", 0);
    auto* stray = add("stray", "Nowhere", 1);
    auto* ground = add("ground", "Default", 0);
    add("hidden", "UI", 0)->setEnabled(false);
    scene.createObject("empty")->addComponent<eg::SpriteRenderer>();  // no sprite: nothing to draw
    EXPECT_TRUE(log.contains("unknown sorting layer \"Nowhere\""));
    // The name is kept as given while the index falls back to the default layer.
    EXPECT_EQ(stray->sortingLayerName(), "Nowhere");
    EXPECT_EQ(stray->sortingLayer(), eg::sortingLayerIndex("Default"));
    EXPECT_LT(eg::sortingLayerIndex("terrain"), eg::sortingLayerIndex("soldier"));
    // The stray sprite sorts within the default layer: its order 1 puts it after ground with order
    // 0, although it was created first. The disabled and the empty renderer are left out.
    const std::vector<eg::SpriteRenderer*> expected = {ground, stray, terrain, soldier};
    EXPECT_EQ(eg::spritesInDrawOrder(scene), expected);
}

// --- bounds ---

struct BoundsCase {
    const char* name;
    eg::Vec3 scale;
    eg::Vec3 euler;
    bool flipX;
    // World rectangle around the sprite, with x and y at its lower left and sizes that stay
    // positive when the sprite is mirrored.
    eg::Rect bounds;
    float lowerLeftX;  // where the sprite's own lower-left pixel lands
};

class SpriteBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(SpriteBounds, FollowTheMirroredTransform) {
    const BoundsCase& c = GetParam();
    TempDir dir;
    auto driver = makeDriver(dir, {540, 960});
    eg::Engine* engine = &driver->engine();
    eg::Object* o = engine->scene().createObject("unit");
    o->setPosition({1, 0, 0});
    o->setLocalScale(c.scale);
    o->setLocalEuler(c.euler);
    auto* r = o->addComponent<eg::SpriteRenderer>();
    auto sprite = std::make_shared<eg::Sprite>();
    sprite->w = 200, sprite->h = 100;  // 2 x 1 world units
    sprite->pivot = {0.25f, 0};
    r->sprite = sprite;
    r->flipX = c.flipX;
    const eg::Rect b = r->bounds();
    EXPECT_NEAR(b.x, c.bounds.x, 1e-4f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-4f);
    EXPECT_NEAR(b.w, c.bounds.w, 1e-4f);
    EXPECT_NEAR(b.h, c.bounds.h, 1e-4f);
    eg::Vec3 corners[4];
    r->worldCorners(corners);
    // Corner 0 belongs to the sprite, not to the rectangle: bounds alone could not tell a mirrored
    // sprite from a shifted one. In the quarter turn the corner (-1, 0) becomes (0, -1), which
    // gives x 1.
    EXPECT_NEAR(corners[0].x, c.lowerLeftX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteBounds,
    ::testing::Values(
        BoundsCase{"Plain", {1, 1, 1}, {0, 0, 0}, false, {0.5f, 0, 2, 1}, 0.5f},
        BoundsCase{"NegativeScale", {-1, 1, 1}, {0, 0, 0}, false, {-0.5f, 0, 2, 1}, 1.5f},
        BoundsCase{"HalfTurnAboutY", {1, 1, 1}, {0, 180, 0}, false, {-0.5f, 0, 2, 1}, 1.5f},
        BoundsCase{"FlipX", {1, 1, 1}, {0, 0, 0}, true, {-0.5f, 0, 2, 1}, 1.5f},
        BoundsCase{"TurnAndNegativeScaleCancel", {-1, 1, 1}, {0, 180, 0}, false, {0.5f, 0, 2, 1}, 0.5f},
        BoundsCase{"ScaledQuarterTurn", {2, 2, 1}, {0, 0, 90}, false, {-1, -1, 2, 4}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
