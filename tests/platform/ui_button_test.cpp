// Pointer routing to buttons and pointer handlers, click rules, press handlers, scroll dragging.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestDriver.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::Object;
using eg::PointerPhase;
using eg::Vec2;

// Records the pointer events it gets in a list that outlives it.
class PointerProbe : public eg::Component, public eg::PointerHandler {
  public:
    // Held by shared pointer so that a test can keep its own reference and still read the events
    // after the probe's object has been destroyed.
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
    void onPointerDown(const eg::PointerEvent&) override { seen->push_back("down"); }
    void onPointerUp(const eg::PointerEvent&) override { seen->push_back("up"); }
};

// A component whose method a template binds to a button.
class ClickCounter : public eg::Component {
  public:
    int count = 0;
    void Count() { ++count; }
};

// Registers the method under the string "Count", which the JSON template in the bindings test uses
// to name it. The two spellings must match.
EG_COMPONENT(ClickCounter) { type.method("Count", &ClickCounter::Count); }

// Scene shared by the button tests: a full-size backdrop, a button with a probe beside it on the
// same object, and a label as the button's child. googletest builds a new fixture for each test,
// so state changed by one test does not reach the next.
struct ButtonFixture : ::testing::Test {
    eg::test::TestDriver driver{Vec2{1080, 1920}};
    // Initialised from driver, so it must stay declared after it: members are initialised in
    // declaration order.
    eg::Scene& scene = driver.engine().scene();
    Object* ui = nullptr;
    Object* back = nullptr;
    Object* btn = nullptr;
    eg::Button* button = nullptr;
    PointerProbe* probe = nullptr;
    // Second owner of the probe's list. Tests read this rather than going through probe, which
    // dangles once btn is destroyed.
    std::shared_ptr<std::vector<std::string>> seen;
    int clicks = 0;

    // The backdrop fills the whole 1080 by 1920 area, so a pointer away from the button still
    // lands on an element, one with no button or handler of its own.
    void SetUp() override {
        ui = scene.createObject("UI");
        ui->addComponent<eg::Canvas>();
        ui->addComponent<eg::CanvasScaler>();
        back = element(ui, "back", {0, 0}, {1080, 1920});
        btn = element(ui, "btn", {100, 100}, {200, 100});
        button = btn->addComponent<eg::Button>();
        probe = btn->addComponent<PointerProbe>();
        seen = probe->seen;
        element(btn, "label", {110, 110}, {180, 80});  // a label over the button routes to it
        button->onClick.add([this] { ++clicks; });
    }
    // With both anchors and the pivot at {0, 0}, sizeDelta is the full size and pos is the lower
    // left corner. The button at {100, 100} sized {200, 100} thus spans x 100 to 300 and y 100 to
    // 200, which puts the {150, 150} used by the tests inside it.
    Object* element(Object* parent, const std::string& name, Vec2 pos, Vec2 size) {
        Object* o = scene.createObject(name, parent);
        auto& rd = o->ensureRect();
        rd.anchorMin = rd.anchorMax = rd.pivot = {0, 0};
        rd.sizeDelta = size;
        o->addComponent<eg::Image>();
        o->setPosition({pos.x, pos.y, 0});
        return o;
    }
    // Runs one frame per event, so each event has been handled before the caller checks state or
    // pushes the next one.
    void pointer(PointerPhase phase, Vec2 at) {
        driver.engine().input().push({phase, at});
        driver.frames(1);
    }
    std::vector<std::string> events() const { return *seen; }
};

using Strings = std::vector<std::string>;

TEST_F(ButtonFixture, ClickFiresOnReleaseOverTheSameElement) {
    EXPECT_TRUE(driver.press("UI/btn"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events(), (Strings{"down", "up"}));
    EXPECT_TRUE(eg::ui::lastRelease().clicked);
    // The release target is the object that holds the button, not the Button component.
    EXPECT_EQ(eg::ui::lastRelease().target.get(), btn);
    // Pressing the label presses the button under it.
    EXPECT_TRUE(driver.press("UI/btn/label"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonFixture, ReleaseElsewhereGoesToThePressedObjectButDoesNotClick) {
    // This point is also inside the label (x 110 to 290, y 110 to 190), so the press reaches btn
    // by way of its child.
    pointer(PointerPhase::Down, {150, 150});
    EXPECT_TRUE(driver.engine().input().pointerDown());
    EXPECT_EQ(events(), (Strings{"down"}));
    EXPECT_TRUE(button->isPressed());
    pointer(PointerPhase::Up, {800, 800});
    EXPECT_FALSE(driver.engine().input().pointerDown());
    EXPECT_EQ(events(), (Strings{"down", "up"}));
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    // The pointer is over the backdrop at this moment, yet the target is still the object that
    // took the Down.
    EXPECT_EQ(eg::ui::lastRelease().target.get(), btn);
    EXPECT_FALSE(eg::ui::lastRelease().clicked);
}

// The release belongs to whatever was pressed, here the backdrop, so the button's probe hears
// neither event even though the Up happens above it.
TEST_F(ButtonFixture, PressElsewhereReleasedOverTheButtonDoesNotClick) {
    pointer(PointerPhase::Down, {800, 800});
    pointer(PointerPhase::Up, {150, 150});
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(clicks, 0);
}

// A repeated Down reaches the handler again but does not stack up presses: the single Up ends both
// and yields one click, not two.
TEST_F(ButtonFixture, TwoDownsWithoutAnUpDeliverBothDownsAndOneRelease) {
    pointer(PointerPhase::Down, {150, 150});
    pointer(PointerPhase::Down, {150, 150});
    pointer(PointerPhase::Up, {150, 150});
    EXPECT_EQ(events(), (Strings{"down", "down", "up"}));
    EXPECT_EQ(clicks, 1);
}

// One row of the table below: what to change, when to change it, and the click and probe events
// expected afterwards.
struct HeldCase {
    const char* name;
    std::function<void(ButtonFixture&)> before;  // before the press
    std::function<void(ButtonFixture&)> held;    // between down and up
    bool clicks;
    Strings events;
};

class HeldButton : public ButtonFixture, public ::testing::WithParamInterface<HeldCase> {};

// Both pointer events hit the same point, so the outcome depends only on the state set by the
// hooks. A change made during the hold counts as much as one made before the press, because the
// click is decided on release.
TEST_P(HeldButton, ClicksOnlyWhileActiveEnabledAndInteractable) {
    const HeldCase& c = GetParam();
    // Rows pass nullptr for a hook they don't need, and calling an empty std::function would
    // throw.
    if (c.before) c.before(*this);
    pointer(PointerPhase::Down, {150, 150});
    if (c.held) c.held(*this);
    pointer(PointerPhase::Up, {150, 150});
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(events(), c.events);
}

// The final lambda turns each row's name into part of the test name, so names must be unique and
// free of spaces. Rows that disable the button or make it non-interactable still expect "up",
// while the rows that deactivate or destroy the object expect only "down".
INSTANTIATE_TEST_SUITE_P(
    States, HeldButton,
    ::testing::Values(
        HeldCase{"Plain", nullptr, nullptr, true, {"down", "up"}},
        // Pointer handlers on a non-interactable button still hear the press (press feedback decides).
        HeldCase{"NotInteractable",
                 [](ButtonFixture& f) { f.button->interactable = false; },
                 nullptr,
                 false,
                 {"down", "up"}},
        HeldCase{"ButtonComponentDisabled",
                 [](ButtonFixture& f) { f.button->setEnabled(false); },
                 nullptr,
                 false,
                 {"down", "up"}},
        HeldCase{"GroupNotInteractable",
                 [](ButtonFixture& f) { f.ui->addComponent<eg::CanvasGroup>()->interactable = false; },
                 nullptr,
                 false,
                 {"down", "up"}},
        HeldCase{"MadeNotInteractableWhileHeld",
                 nullptr,
                 [](ButtonFixture& f) { f.button->interactable = false; },
                 false,
                 {"down", "up"}},
        HeldCase{"DisabledWhileHeld",
                 nullptr,
                 [](ButtonFixture& f) { f.button->setEnabled(false); },
                 false,
                 {"down", "up"}},
        HeldCase{"DeactivatedWhileHeld",
                 nullptr,
                 [](ButtonFixture& f) { f.btn->setActive(false); },
                 false,
                 {"down"}},
        HeldCase{"DestroyedWhileHeld",
                 nullptr,
                 [](ButtonFixture& f) {
                     f.scene.destroy(f.btn);
                     // Lets the destruction complete before the Up is sent, so the release finds
                     // its pressed object gone.
                     f.driver.frames(1);
                 },
                 false,
                 {"down"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonFixture, DisabledButtonPassesThePointerToItsAncestor) {
    // Covers x and y from 120 to 170, wholly inside btn, so a press that inner does not take can
    // fall through to btn.
    Object* inner = element(btn, "inner", {120, 120}, {50, 50});
    auto* innerButton = inner->addComponent<eg::Button>();
    int innerClicks = 0;
    innerButton->onClick.add([&] { ++innerClicks; });
    EXPECT_TRUE(driver.press("UI/btn/inner"));
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events().empty());

    // Once disabled, inner is skipped when looking for a button: the same press now raises clicks
    // to 1 and leaves innerClicks at 1.
    innerButton->setEnabled(false);
    EXPECT_TRUE(driver.press("UI/btn/inner"));
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(clicks, 1);

    innerButton->setEnabled(true);
    innerButton->interactable = false;  // a non-interactable button still takes the press
    // Returns false because the press ended without a click. Since inner kept it, btn's count
    // stays at 1 as well.
    EXPECT_FALSE(driver.press("UI/btn/inner"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, HandlerRemovingItselfWhileRunningRunsOnce) {
    // Drops the counter added in SetUp, leaving just the two handlers under test.
    button->onClick.clear();
    int selfRemoving = 0, after = 0;
    // The id is known only after add returns, when the lambda already exists. Sharing it through a
    // pointer lets the lambda read the value filled in later.
    auto id = std::make_shared<eg::Signal::Id>();
    *id = button->onClick.add([&, id] {
        ++selfRemoving;
        button->onClick.remove(*id);
    });
    button->onClick.add([&] { ++after; });
    EXPECT_TRUE(driver.press("UI/btn"));
    EXPECT_TRUE(driver.press("UI/btn"));
    EXPECT_EQ(selfRemoving, 1);
    EXPECT_EQ(after, 2);  // the handler after it ran in the same click too
}

TEST_F(ButtonFixture, HandlerDestroyingItsOwnButtonIsSafe) {
    button->onClick.add([&] { scene.destroy(btn); });
    // Tests false once the object is destroyed, which the raw btn pointer could not show.
    eg::Ref<Object> ref(btn);
    EXPECT_TRUE(driver.press("UI/btn"));
    driver.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(clicks, 1);
    // The label went with its parent, so the same point now hits the backdrop.
    EXPECT_EQ(eg::ui::hitObject({150, 150})->name(), "back");
}

TEST(ButtonBindings, TemplateBindingsStayWhenRunTimeHandlersAreRemoved) {
    eg::test::TestDriver driver(Vec2{1080, 1920});
    const auto node = nlohmann::json::parse(R"({
        "name": "UI",
        "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "ClickCounter"}],
        "children": [{
            "name": "btn",
            "rect": {"size": [200, 100]},
            "components": [
                {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "", "component": "ClickCounter", "method": "Count"}]}
            ]
        }]
    })");
    Object* ui = eg::instantiateNode(node, nullptr, "test/bindings");
    ASSERT_NE(ui, nullptr);
    auto* counter = ui->getComponent<ClickCounter>();
    auto* button = ui->find("btn")->getComponent<eg::Button>();
    ASSERT_NE(button, nullptr);
    // Counts the binding that came from the template, before any handler is added in code.
    ASSERT_EQ(button->onClick.boundCount(), 1u);
    int runtime = 0;
    button->onClick.add([&] { ++runtime; });
    EXPECT_TRUE(driver.press("UI/btn"));
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(runtime, 1);

    // Removes what add attached and keeps the template's binding, so the next press takes the
    // counter to 2 while runtime stays at 1.
    button->onClick.removeRuntime();
    EXPECT_TRUE(driver.press("UI/btn"));
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(runtime, 1);
}

TEST_F(ButtonFixture, DragInsideAScrollViewScrollsInsteadOfClicking) {
    Object* view = element(ui, "view", {500, 500}, {400, 400});
    view->addComponent<eg::RectMask>();
    auto* scroll = view->addComponent<eg::ScrollRect>();
    scroll->horizontal = false;
    Object* content = scene.createObject("content", view);
    auto& rd = content->ensureRect();
    // Anchored by its top centre to the view's top centre, so a positive y offset moves the
    // content up. At offset 0 it spans y -100 to 900 against the view's 500 to 900, which leaves
    // 1000 - 400 = 600 to scroll.
    rd.anchorMin = rd.anchorMax = rd.pivot = {0.5f, 1};
    rd.sizeDelta = {400, 1000};
    content->setAnchoredPosition({0, 0});  // the top of the content at the top of the view
    scroll->content = eg::Ref<Object>(content);
    // Placed after the content is in position, because element sets the item's own position rather
    // than an offset from the content.
    Object* item = element(content, "item", {550, 800}, {100, 50});
    auto* itemButton = item->addComponent<eg::Button>();
    int itemClicks = 0;
    itemButton->onClick.add([&] { ++itemClicks; });

    pointer(PointerPhase::Down, {600, 825});
    pointer(PointerPhase::Move, {605, 830});  // within the threshold: nothing moves yet
    EXPECT_EQ(content->anchoredPosition().y, 0);
    pointer(PointerPhase::Move, {610, 925});
    pointer(PointerPhase::Up, {610, 925});
    // The offset is measured from the press point, 925 - 825 = 100, so the first 5 units spent
    // within the threshold are not lost. The sideways 10 units are ignored because horizontal is
    // off.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_EQ(itemClicks, 0);

    // Dragged far past either end, the content still covers the view.
    pointer(PointerPhase::Down, {600, 600});
    pointer(PointerPhase::Move, {600, 3000});
    pointer(PointerPhase::Up, {600, 3000});
    // The drag asks for 100 + 2400 = 2500 and is held at 600, where the content's bottom edge
    // meets the view's. The opposite drag below asks for 600 - 3800 and stops at 0.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    pointer(PointerPhase::Down, {600, 800});
    pointer(PointerPhase::Move, {600, -3000});
    pointer(PointerPhase::Up, {600, -3000});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    // A tap without moving still clicks what is inside.
    EXPECT_TRUE(driver.press("UI/view/content/item"));
    // The last drag brought the content back to offset 0, so the item is inside the view again. A
    // total of 1 also shows that none of the three drags clicked it.
    EXPECT_EQ(itemClicks, 1);
}

}  // namespace
