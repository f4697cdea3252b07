// Which graphic the pointer hits: across canvases, within one, and what lets it through.
#include <gtest/gtest.h>

#include <string>

#include "support/UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace {

using eg::Object;
using eg::Vec2;

// A graphic with a hole in its middle that lets the pointer through (as a spotlight does).
class HoleImage : public eg::Image {
  public:
    float holeRadius = 50;
    // A point exactly on the radius still falls through, since the comparison is strict. Outside
    // the hole the base class decides, so the image's own limits keep working.
    bool hitTest(Vec2 p) const override {
        const Vec2 c = object().worldRect().center();
        return (p - c).length() > holeRadius && eg::Image::hitTest(p);
    }
};

struct HitFixture : eg::test::UiFixture {
    template <class G = eg::Image>
    Object* image(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
        return &addGraphic<G>(parent, name, pos, size)->object();
    }
    // Turns a miss into a name of its own, so a failed check prints what was hit and never
    // dereferences null.
    std::string hitName(Vec2 p) {
        Object* o = eg::ui::hitObject(p);
        return o ? o->name() : "<none>";
    }
};

TEST_F(HitFixture, HigherSortOrderCanvasIsHitFirst) {
    Object* low = canvas("low", 0);
    Object* high = canvas("high", 10);
    image(low, "under", {100, 100}, {200, 200});
    Object* over = image(high, "over", {150, 150}, {200, 200});
    // The two images overlap from 150 to 300, so (200, 200) lies in both and only the canvas order
    // can decide.
    EXPECT_EQ(hitName({200, 200}), "over");
    EXPECT_EQ(hitName({120, 120}), "under");  // only the lower canvas has something there
    EXPECT_EQ(hitName({500, 500}), "<none>");

    // An image that isn't a raycast target lets the pointer through to the canvas below; switching
    // off the whole canvas, tried next, has the same effect.
    over->getComponent<eg::Image>()->raycastTarget = false;
    EXPECT_EQ(hitName({200, 200}), "under");
    over->getComponent<eg::Image>()->raycastTarget = true;
    high->getComponent<eg::Canvas>()->setEnabled(false);
    EXPECT_EQ(hitName({200, 200}), "under");
    high->getComponent<eg::Canvas>()->setEnabled(true);
    // Sort order decides, not creation order.
    low->getComponent<eg::Canvas>()->sortOrder = 20;
    EXPECT_EQ(hitName({200, 200}), "under");
}

TEST_F(HitFixture, EqualSortOrdersPutTheLaterEnabledCanvasOnTop) {
    Object* a = canvas("a", 3);
    Object* b = canvas("b", 3);
    image(a, "fromA", {0, 0}, {300, 300});
    image(b, "fromB", {0, 0}, {300, 300});
    EXPECT_EQ(hitName({10, 10}), "fromB");
    // Switching off and on enables the canvas anew, which makes it the latest one although it was
    // created first.
    a->setActive(false);
    a->setActive(true);
    EXPECT_EQ(hitName({10, 10}), "fromA");
}

TEST_F(HitFixture, WithinACanvasLaterSiblingsAndChildrenAreOnTop) {
    Object* ui = canvas("ui", 0);
    Object* back = image(ui, "back", {0, 0}, {400, 400});
    Object* first = image(ui, "first", {50, 50}, {200, 200});
    image(ui, "second", {100, 100}, {200, 200});
    image(back, "backChild", {250, 250}, {200, 200});
    // "first" covers 50 to 250 and "second" 100 to 300, so both contain this point and the later
    // sibling wins.
    EXPECT_EQ(hitName({150, 150}), "second");
    EXPECT_EQ(hitName({60, 60}), "first");
    EXPECT_EQ(hitName({10, 10}), "back");
    // A child of the back image is drawn before the later siblings, but over its parent.
    EXPECT_EQ(hitName({350, 350}), "backChild");
    // "backChild" starts at 250 and contains this point too, but "second" is drawn after the whole
    // subtree of "back".
    EXPECT_EQ(hitName({280, 280}), "second");
    first->setAsLastSibling();
    EXPECT_EQ(hitName({150, 150}), "first");
}

TEST_F(HitFixture, InactiveObjectsAndDisabledGraphicsAreSkipped) {
    Object* ui = canvas("ui", 0);
    image(ui, "back", {0, 0}, {400, 400});
    Object* panel = image(ui, "panel", {0, 0}, {400, 400});
    Object* inner = image(panel, "inner", {0, 0}, {100, 100});
    EXPECT_EQ(hitName({50, 50}), "inner");
    inner->setActive(false);
    EXPECT_EQ(hitName({50, 50}), "panel");
    panel->getComponent<eg::Image>()->setEnabled(false);
    EXPECT_EQ(hitName({50, 50}), "back");
    inner->setActive(true);
    EXPECT_EQ(hitName({50, 50}), "inner");  // a disabled parent graphic hides nothing below it
    // Unlike the disabled graphic, an inactive object takes its children with it, although "inner"
    // itself is still set active.
    panel->setActive(false);
    EXPECT_EQ(hitName({50, 50}), "back");
}

TEST_F(HitFixture, GroupThatDoesNotBlockLetsThePointerThrough) {
    Object* ui = canvas("ui", 0);
    image(ui, "back", {0, 0}, {400, 400});
    Object* popup = image(ui, "popup", {0, 0}, {400, 400});
    image(popup, "button", {0, 0}, {100, 100});
    auto* group = popup->addComponent<eg::CanvasGroup>();
    EXPECT_EQ(hitName({50, 50}), "button");
    group->interactable = false;  // still catches the pointer
    EXPECT_EQ(hitName({50, 50}), "button");
    // Applies to the group's whole subtree: (50, 50) passes through both the button and the popup,
    // (300, 300) through the popup alone.
    group->blocksRaycasts = false;
    EXPECT_EQ(hitName({50, 50}), "back");
    EXPECT_EQ(hitName({300, 300}), "back");
    // A disabled group has no say, even though its blocksRaycasts is still false.
    group->setEnabled(false);
    EXPECT_EQ(hitName({50, 50}), "button");
}

TEST_F(HitFixture, MaskHidesWhatLiesOutsideIt) {
    Object* ui = canvas("ui", 0);
    image(ui, "back", {0, 0}, {1000, 1000});
    Object* viewport = image(ui, "viewport", {100, 100}, {200, 200});
    viewport->addComponent<eg::RectMask>();
    // The content spans 100 to 700 and the mask only 100 to 300, so (500, 500) tells the two
    // apart.
    image(viewport, "content", {100, 100}, {600, 600});
    EXPECT_EQ(hitName({150, 150}), "content");
    EXPECT_EQ(hitName({500, 500}), "back");  // inside the content, outside the mask
    viewport->getComponent<eg::RectMask>()->setEnabled(false);
    EXPECT_EQ(hitName({500, 500}), "content");
}

TEST_F(HitFixture, NothingOutsideTheScreenIsHitEvenWhatReachesPastItsEdge) {
    // The screen is 1080 x 1920; the image reaches 200 past its left and bottom edges and 300 past
    // its right and top ones.
    Object* ui = canvas("ui", 0);
    // -200 + 1580 = 1380 is 300 past the width of 1080, and -200 + 2420 = 2220 is 300 past the
    // height of 1920. Every miss below is therefore due to the screen's limits and not the
    // image's.
    image(ui, "wide", {-200, -200}, {1580, 2420});
    EXPECT_EQ(hitName({1000, 1000}), "wide");
    EXPECT_EQ(hitName({0, 1920}), "wide");  // the screen's own corner
    EXPECT_EQ(hitName({1100, 1000}), "<none>");
    EXPECT_EQ(hitName({-10, 500}), "<none>");
    EXPECT_EQ(hitName({500, 1930}), "<none>");
    EXPECT_EQ(hitName({500, -1}), "<none>");
}

TEST_F(HitFixture, HitFilterOfAGraphicHasTheLastWord) {
    Object* ui = canvas("ui", 0);
    image(ui, "back", {0, 0}, {1000, 1000});
    image<HoleImage>(ui, "spotlight", {0, 0}, {1000, 1000});
    EXPECT_EQ(hitName({500, 500}), "back");  // the hole's centre
    // About 566 from the centre at (500, 500), far outside the radius of 50.
    EXPECT_EQ(hitName({100, 100}), "spotlight");
}

TEST_F(HitFixture, MirroredElementKeepsItsArea) {
    Object* ui = canvas("ui", 0);
    Object* icon = image(ui, "icon", {100, 100}, {200, 100});
    // With the pivot in the middle, (200, 150) is the centre of the same area as before, 100 to
    // 300 by 100 to 200. The half turn about y then flips the icon in place; about a corner pivot
    // it would swing to the other side.
    icon->ensureRect().pivot = {0.5f, 0.5f};
    icon->setPosition({200, 150, 0});
    icon->setLocalEuler({0, 180, 0});
    EXPECT_EQ(hitName({110, 110}), "icon");
    EXPECT_EQ(hitName({290, 190}), "icon");
    EXPECT_EQ(hitName({310, 150}), "<none>");
}

TEST_F(HitFixture, WorldCanvasIsHitThroughTheMainCameraUnderTheOverlays) {
    Object* cam = scene.createObject("Main Camera");
    cam->addComponent<eg::Camera>()->orthographicSize = 5;  // 1920 pixels show 10 units: 192 per unit
    Object* world = scene.createObject("UIWorld");
    world->setActive(false);  // configured before it first lays out, as a template does
    world->ensureRect().sizeDelta = {4, 2};
    world->addComponent<eg::Canvas>()->worldSpace = true;
    world->setActive(true);
    Object* sign = scene.createObject("sign", world);
    auto& rd = sign->ensureRect();
    rd.sizeDelta = {1, 1};
    sign->setAnchoredPosition({1, 0});
    sign->addComponent<eg::Image>();
    // The sizes and the anchored position have to be worked out before the sign's screen point is
    // read.
    eg::ui::layoutNow();

    const Vec2 p = eg::ui::screenPointOf(*sign);
    // The sign is one unit right of the canvas centre, which the camera shows at the middle of the
    // screen: 540 + 192 = 732.
    EXPECT_NEAR(p.x, 540 + 192, 0.5f);
    EXPECT_NEAR(p.y, 960, 0.5f);
    EXPECT_EQ(hitName(p), "sign");
    // Still on the canvas, which reaches two units (384 pixels) to each side, but there is no
    // graphic here and a canvas alone catches nothing.
    EXPECT_EQ(hitName({540 - 192, 960}), "<none>");
    Object* ui = canvas("ui", 0);
    image(ui, "overlay", {0, 0}, {1080, 1920});
    // A screen canvas covers the world canvas even at sort order 0.
    EXPECT_EQ(hitName(p), "overlay");
}

}  // namespace
