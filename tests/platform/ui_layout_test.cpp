// UI rectangles under a scaled canvas, layout groups and the slider's fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestDriver.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::Object;
using eg::Rect;
using eg::Vec2;

// Tolerance in screen pixels, wide enough for float rounding but far below one pixel.
constexpr float kEps = 0.01f;

// It has no members or overrides, so the nested canvas test can add and destroy it to check that
// removing an unrelated component leaves the canvas relations alone.
struct Plain : eg::Component {};

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
    EXPECT_NEAR(got.w, want.w, kEps);
    EXPECT_NEAR(got.h, want.h, kEps);
}

// A match of 0 scales by the screen's width and 1 by its height. It is written before layoutNow so
// that the first layout already uses it. That layout also lets a test read rectangles straight
// away, before it has run a frame.
Object* makeCanvas(eg::Scene& scene, float match = 0) {
    Object* root = scene.createObject("UI");
    root->addComponent<eg::Canvas>();
    auto* scaler = root->addComponent<eg::CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    eg::ui::layoutNow();
    return root;
}

// With the default anchors, both at the parent's centre, size is the element's own size. When the
// anchors are apart, size is added to the span between them, so {0, 0} covers that span and
// negative values inset it. pos moves the pivot away from the anchor point.
Object* element(Object* parent, const std::string& name, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}, Vec2 pos = {}) {
    Object* o = parent->scene().createObject(name, parent);
    auto& rd = o->ensureRect();
    rd.anchorMin = anchorMin;
    rd.anchorMax = anchorMax;
    rd.pivot = pivot;
    rd.sizeDelta = size;
    o->setAnchoredPosition(pos);
    return o;
}

// --- rectangles at the reference resolution (scale 1) ---

struct RectCase {
    const char* name;
    // Anchors and pivot are fractions of the parent and of the element, from the lower left; pos
    // and size are in canvas units.
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect world;
};

class RectMath : public ::testing::TestWithParam<RectCase> {};

// Take the middle band: the anchors at 0.25 and 0.75 of 1080 span 270 to 810, so the width is 540
// + 0. The left pivot puts x at 270, and a height of 100 centred on 960 puts y at 910.
TEST_P(RectMath, WorldRectFollowsAnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    eg::test::TestDriver driver(Vec2{1080, 1920});
    Object* root = makeCanvas(driver.engine().scene());
    Object* o = element(root, "e", c.size, c.anchorMin, c.anchorMax, c.pivot, c.pos);
    // Read before a frame has run, so the rectangle must already follow from the element's data
    // and the layout that makeCanvas ran.
    expectRect(o->worldRect(), c.world);
    driver.frames(1);  // the Layout phase keeps it where it is
    expectRect(o->worldRect(), c.world);
}

// In UpperRightCorner the pivot lands at (1080 - 10, 1920 - 20) = (1070, 1900), and taking off the
// size gives (970, 1850). In BottomStrip the width is 1080 - 20 = 1060 around x 540, which gives x
// 10, while the height is simply 200 because both anchors have y 0.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectMath,
    ::testing::Values(
        RectCase{"Centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        RectCase{"LowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        RectCase{"UpperRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        RectCase{
            "StretchedWithInsets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
        RectCase{"BottomStrip", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-20, 200}, {10, 30, 1060, 200}},
        RectCase{"StretchedMiddleBandLeftPivot",
                 {.25f, .5f},
                 {.75f, .5f},
                 {0, .5f},
                 {0, 0},
                 {0, 100},
                 {270, 910, 540, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fill is 20 smaller than the panel on both axes and centred in it, so it stays 10 inside each
// edge: 400 x 300 gives 380 x 280, and 200 x 100 gives 180 x 80. No frame runs between the resize
// and the second check, so a child's rectangle must not be a stale copy from the last layout.
TEST(RectMath, NestedStretchFollowsTheParentsSize) {
    eg::test::TestDriver driver(Vec2{1080, 1920});
    Object* root = makeCanvas(driver.engine().scene());
    Object* panel = element(root, "panel", {400, 300}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    Object* fill = element(panel, "fill", {-20, -20}, {0, 0}, {1, 1});
    expectRect(fill->worldRect(), {110, 110, 380, 280});
    panel->setSizeDelta({200, 100});
    expectRect(fill->worldRect(), {110, 110, 180, 80});
}

// --- canvas scaling ---

struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    // Screen pixels per canvas unit.
    float scale;
    // The screen size divided by the scale, in canvas units.
    Vec2 rootSize;
    Rect corner;  // a 100 x 100 element 10 units in from the upper-right corner
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

// The expected figures take 1080 x 1920 as the reference size. A 540-wide screen matched by width
// has scale 540 / 1080 = 0.5, so the corner element is 50 pixels wide and its inset is 5, which
// puts x at 540 - 5 - 50 = 485.
TEST_P(CanvasScaling, RootCoversTheScreenInReferenceUnits) {
    const ScaleCase& c = GetParam();
    eg::test::TestDriver driver(c.screen);
    Object* root = makeCanvas(driver.engine().scene(), c.match);
    Object* corner = element(root, "corner", {100, 100}, {1, 1}, {1, 1}, {1, 1}, {-10, -10});
    driver.frames(1);
    auto* canvas = root->getComponent<eg::Canvas>();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The wider tolerance here and for the corner leaves room for the rounded figures of the
    // blended case.
    EXPECT_NEAR(root->rectSize().x, c.rootSize.x, 0.05f);
    EXPECT_NEAR(root->rectSize().y, c.rootSize.y, 0.05f);
    // rectSize is in canvas units, but worldRect is in screen pixels, so the root's world
    // rectangle is the screen itself whatever the scale.
    expectRect(root->worldRect(), {0, 0, c.screen.x, c.screen.y});
    const Rect r = corner->worldRect();
    EXPECT_NEAR(r.x, c.corner.x, 0.05f);
    EXPECT_NEAR(r.y, c.corner.y, 0.05f);
    EXPECT_NEAR(r.w, c.corner.w, 0.05f);
    EXPECT_NEAR(r.h, c.corner.h, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(
        ScaleCase{"HalfSizePhone", {540, 960}, 0, 0.5f, {1080, 1920}, {485, 905, 50, 50}},
        ScaleCase{"TallPhoneMatchWidth", {1080, 2400}, 0, 1, {1080, 2400}, {970, 2290, 100, 100}},
        ScaleCase{"WideScreenMatchHeight", {1440, 1920}, 1, 1, {1440, 1920}, {1330, 1810, 100, 100}},
        ScaleCase{"HalfwayBlend",
                  {2160, 1920},
                  0.5f,
                  1.414214f,
                  {1527.35f, 1357.65f},
                  {2160 - 14.1421f - 141.421f, 1920 - 14.1421f - 141.421f, 141.421f, 141.421f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The scale goes from 0.5 to 1 with the same canvas and element, so a scale worked out once at
// creation would fail the second half.
TEST(CanvasScaling, FollowsAScreenResizeAtTheNextLayout) {
    eg::test::TestDriver driver(Vec2{540, 960});
    Object* root = makeCanvas(driver.engine().scene());
    Object* corner = element(root, "corner", {100, 100}, {1, 1}, {1, 1}, {1, 1}, {-10, -10});
    driver.frames(1);
    expectRect(corner->worldRect(), {485, 905, 50, 50});
    // The cast is unchecked and relies on the driver's engine running on the headless backend.
    static_cast<eg::HeadlessBackend&>(driver.engine().backend()).setScreenSize({1080, 1920});
    driver.frames(1);
    expectRect(corner->worldRect(), {970, 1810, 100, 100});
    EXPECT_NEAR(root->getComponent<eg::Canvas>()->scaleFactor(), 1, 1e-5f);
}

// --- layout groups ---

// Where a child sits relative to its parent's upper-left corner (x right, y down), and its size.
Rect fromTopLeft(const Object& child) {
    // World y grows upwards, so the distance down is the parent's top edge minus the child's. With
    // the panel at y 810 and 300 high, a child at y 940 and 40 high gives 1110 - 980 = 130.
    const Rect p = child.parent()->worldRect(), c = child.worldRect();
    return {c.x - p.x, (p.y + p.h) - (c.y + c.h), c.w, c.h};
}

// The members are initialised in the order they are declared, and each needs the one before it:
// the driver supplies the scene for the root, and the root is the panel's parent. Keep that order
// when adding members.
struct LayoutFixture : ::testing::Test {
    eg::test::TestDriver driver{Vec2{1080, 1920}};
    Object* root = makeCanvas(driver.engine().scene());
    Object* panel = element(root, "panel", {500, 300});
    // In creation order, so kids[i] is the object named "k" followed by i.
    std::vector<Object*> kids;
    void addKids(const std::vector<Vec2>& sizes) {
        for (size_t i = 0; i < sizes.size(); ++i)
            kids.push_back(element(panel, "k" + std::to_string(i), sizes[i]));
    }
};

// Kid 3 shows the skipping: without kid 2 it starts at 10 + 100 + 20 + 50 + 20 = 200, and with kid
// 2 counted it would start 100 further right.
TEST_F(LayoutFixture, HorizontalRowSkipsInactiveChildrenAndCentresAcross) {
    auto* h = panel->addComponent<eg::HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 20;
    h->childAlignment = eg::Alignment::MiddleLeft;
    addKids({{100, 40}, {50, 60}, {80, 80}, {30, 20}});
    kids[2]->setActive(false);
    driver.frames(1);
    // Height 300 minus padding 10 leaves 290; a child of height h sits (290 - h) / 2 below the top padding.
    expectRect(fromTopLeft(*kids[0]), {10, 5 + 125, 100, 40});
    expectRect(fromTopLeft(*kids[1]), {130, 5 + 115, 50, 60});
    expectRect(fromTopLeft(*kids[3]), {200, 5 + 135, 30, 20});

    // A plain field write, so the new alignment is looked for after the next frame.
    h->childAlignment = eg::Alignment::LowerRight;
    driver.frames(1);
    // The row is 220 wide; it ends at the right padding.
    expectRect(fromTopLeft(*kids[0]), {500 - 10 - 220, 300 - 5 - 40, 100, 40});
    expectRect(fromTopLeft(*kids[3]), {500 - 10 - 30, 300 - 5 - 20, 30, 20});

    // The row grows by 80 + 20 to 320. Kid 3 still ends at the right padding and kid 2 sits just
    // left of it, so a reactivated child returns to its sibling position and is not appended.
    kids[2]->setActive(true);  // takes its place again
    driver.frames(1);
    expectRect(fromTopLeft(*kids[3]), {500 - 10 - 30, 300 - 5 - 20, 30, 20});
    expectRect(fromTopLeft(*kids[2]), {500 - 10 - 30 - 20 - 80, 300 - 5 - 80, 80, 80});
}

TEST_F(LayoutFixture, VerticalColumnRunsDownFromTheTop) {
    auto* v = panel->addComponent<eg::VerticalLayoutGroup>();
    // The order is left, right, top, bottom. All four differ so that a mixed-up side shows in the
    // expected positions.
    v->padding = {4, 6, 8, 2};
    v->spacing = 10;
    v->childAlignment = eg::Alignment::UpperCenter;
    addKids({{100, 40}, {200, 60}});
    driver.frames(1);
    // Width 500 minus padding 10 leaves 490: a child of width w sits (490 - w) / 2 right of the left padding.
    expectRect(fromTopLeft(*kids[0]), {4 + 195, 8, 100, 40});
    // The second child starts at 8 + 40 + 10 = 58: top padding, first child, spacing.
    expectRect(fromTopLeft(*kids[1]), {4 + 145, 58, 200, 60});
}

struct GridCase {
    const char* name;
    eg::GridLayoutGroup::Constraint constraint;
    // Columns or rows, depending on the constraint; the flexible case passes 0.
    int count;
    // The length of this list is also the number of children the test makes.
    std::vector<Vec2> cells;  // upper-left corners, from the panel's upper-left
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

// The children are made 7 x 9, so finding them at 100 x 50 shows that the group sets their size as
// well as their place. Neighbouring cells start 100 + 10 = 110 apart across and 50 + 5 = 55 apart
// down.
TEST_P(GridLayout, PlacesCellsRowByRow) {
    const GridCase& c = GetParam();
    eg::test::TestDriver driver(Vec2{1080, 1920});
    Object* root = makeCanvas(driver.engine().scene());
    Object* panel = element(root, "panel", {330, 300});
    auto* g = panel->addComponent<eg::GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    std::vector<Object*> kids;
    for (size_t i = 0; i < c.cells.size(); ++i)
        kids.push_back(element(panel, "k" + std::to_string(i), {7, 9}));
    driver.frames(1);
    for (size_t i = 0; i < kids.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        expectRect(fromTopLeft(*kids[i]), {c.cells[i].x, c.cells[i].y, 100, 50});
    }
}

// All three cases place five children. FixedTwoColumns needs a third row although the panel has
// room for a third column. FixedTwoRows needs three columns for five children and still fills the
// first row before the second.
INSTANTIATE_TEST_SUITE_P(Constraints, GridLayout,
                         ::testing::Values(
                             // 330 wide fits exactly three 100-wide cells with 10 between them.
                             GridCase{"FlexibleFillsTheWidth",
                                      eg::GridLayoutGroup::Constraint::Flexible,
                                      0,
                                      {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
                             GridCase{"FixedTwoColumns",
                                      eg::GridLayoutGroup::Constraint::FixedColumnCount,
                                      2,
                                      {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
                             GridCase{"FixedTwoRows",
                                      eg::GridLayoutGroup::Constraint::FixedRowCount,
                                      2,
                                      {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- slider ---

struct SliderCase {
    const char* name;
    float min, max, value;
    float shown;  // the fill's share of the bar
};

class SliderFill : public ::testing::TestWithParam<SliderCase> {};

// The fill is stretched over the bar with no size of its own, so it would cover all 400 units
// until the slider narrows it. For the range 10 to 20, a value of 15 gives (15 - 10) / (20 - 10) =
// 0.5, a width of 200.
TEST_P(SliderFill, FillWidthFollowsTheValue) {
    const SliderCase& c = GetParam();
    eg::test::TestDriver driver(Vec2{1080, 1920});
    Object* root = makeCanvas(driver.engine().scene());
    Object* bar = element(root, "bar", {400, 20});
    Object* fill = element(bar, "fill", {0, 0}, {0, 0}, {1, 1});
    auto* s = bar->addComponent<eg::Slider>();
    s->fillRect = eg::Ref<Object>(fill);
    s->minValue = c.min;
    s->maxValue = c.max;
    // Called after the fill and the range are set, so that it works with both. The checks follow
    // without a frame, so setValue must update the fill itself.
    s->setValue(c.value);
    EXPECT_NEAR(fill->worldRect().w, 400 * c.shown, kEps);
    // The left edge stays on the bar's, so the fill shrinks from the right and not towards its
    // centre.
    EXPECT_NEAR(fill->worldRect().x, bar->worldRect().x, kEps);
    EXPECT_NEAR(s->normalizedValue(), c.shown, 1e-6f);
}

// The empty range has maximum minus minimum equal to 0, so the share cannot come from a plain
// division; the expected result is 0.
INSTANTIATE_TEST_SUITE_P(Values, SliderFill,
                         ::testing::Values(SliderCase{"Quarter", 0, 1, 0.25f, 0.25f},
                                           SliderCase{"OffsetRange", 10, 20, 15, 0.5f},
                                           SliderCase{"AboveTheMaximumIsClamped", 0, 1, 5, 1},
                                           SliderCase{"BelowTheMinimumIsClamped", 0, 1, -2, 0},
                                           SliderCase{"EmptyRangeShowsNothing", 3, 3, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderFill, ValueWrittenDirectlyShowsAfterTheNextLayout) {
    eg::test::TestDriver driver(Vec2{1080, 1920});
    Object* root = makeCanvas(driver.engine().scene());
    Object* bar = element(root, "bar", {400, 20});
    Object* fill = element(bar, "fill", {0, 0}, {0, 0}, {1, 1});
    auto* s = bar->addComponent<eg::Slider>();
    s->fillRect = eg::Ref<Object>(fill);
    // This writes the field and bypasses setValue, so the fill has to catch up during the frame.
    // The range keeps its defaults, under which 0.75 fills 300 of the 400 units.
    s->value = 0.75f;
    driver.frames(1);
    EXPECT_NEAR(fill->worldRect().w, 300, kEps);
}

// --- canvases inside canvases ---

TEST(NestedCanvas, FollowsTheNearestCanvasAboveAsCanvasesComeAndGo) {
    eg::test::TestDriver driver(Vec2{1080, 1920});
    eg::Scene& scene = driver.engine().scene();
    Object* root = makeCanvas(scene);
    Object* panel = element(root, "panel", {400, 20});
    Object* fill = element(panel, "fill", {0, 0}, {0, 0}, {1, 1});
    Object* inner = element(panel, "inner", {10, 10});
    auto* innerCanvas = inner->addComponent<eg::Canvas>();
    // Checked without a frame: adding a canvas settles at once whether it is a root. The canvas
    // above is two levels up, past a panel that has none yet.
    EXPECT_FALSE(innerCanvas->isRootCanvas());

    // The panel gets a slider and a canvas of its own; the slider and a component with no layout
    // job go again, the canvas stays.
    auto* plain = panel->addComponent<Plain>();
    auto* slider = panel->addComponent<eg::Slider>();
    slider->fillRect = eg::Ref<Object>(fill);
    auto* panelCanvas = panel->addComponent<eg::Canvas>();
    // Inner now has the panel's canvas as its nearest one, so it stays nested while the panel's
    // becomes a root. Each destroy in this test is followed by a frame before its effect is
    // checked.
    scene.destroy(root->getComponent<eg::Canvas>());
    driver.frames(1);
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    EXPECT_TRUE(panelCanvas->isRootCanvas());
    slider->value = 0.5f;
    driver.frames(1);
    EXPECT_NEAR(fill->worldRect().w, panel->worldRect().w / 2, kEps);  // the layout still meets the slider
    // The slider shares its object with the panel's canvas, and removing it must not make inner
    // lose that canvas.
    scene.destroy(slider);
    driver.frames(1);
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    scene.destroy(plain);
    driver.frames(1);
    EXPECT_FALSE(innerCanvas->isRootCanvas());

    // No canvas is left above inner, so it becomes a root.
    scene.destroy(panelCanvas);
    driver.frames(1);
    EXPECT_TRUE(innerCanvas->isRootCanvas());
    // Added two levels above an existing canvas, and inner must notice without a frame.
    root->addComponent<eg::Canvas>();
    EXPECT_FALSE(innerCanvas->isRootCanvas());
}

}  // namespace
