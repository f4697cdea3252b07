// The tutorial on a small interface of its own: the real overlay template, the controls it points
// at as plain buttons, and the event bus; no managers, so the steps run without side effects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/data/GameData.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "progression/tutorial/Tutorial.h"
#include "support/TestDriver.h"

namespace tutorial_test {

// Each name serves twice: as the name of a button in the scene and as the key of the tutorial's
// reference to it. The order sets the place in the row, so "card", at index 6, is centred at x =
// -400 + 6 * 100 = 200.
inline const char* const kTargets[] = {"go_btn",   "upgrades",          "upgradesfood",
                                       "soldier2", "upgradesEvolution", "home_btn",
                                       "card",     "dungeon",           "warSkill"};

struct TutorialScene : ::testing::Test {
    // Members are initialised in the order they are declared, so this clears the global game data
    // before the driver below builds its engine. The value itself is not used; moving the member
    // below the driver would lose that order.
    bool reset = [] {
        GameData::Reset();
        return true;
    }();
    eg::test::TestDriver driver{eg::Vec2{540, 960}};
    eg::Object* ui = nullptr;
    Tutorial* tutorial = nullptr;

    void SetUp() override {
        eg::Scene& scene = driver.engine().scene();
        // The event bus is in place before the interface is built; Visit and Battle reach the
        // tutorial through it.
        scene.createObject("EventManager")->addComponent<EventManagerCustom>();
        nlohmann::json root = {{"name", "UI"},
                               {"rect", nlohmann::json::object()},
                               {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}}},
                               {"children", nlohmann::json::array()}};
        nlohmann::json refs = {{"type", "Tutorial"}};
        // For these parts the key and the object name in the overlay are the same, so one loop can
        // build both. The spelling has to match the template.
        for (const char* part : {"top", "bottom", "lose", "bubble", "arrow", "sikp"})
            refs[part] = {{"ref", std::string("tutorial/overlay/") + part}};
        // These two keys differ from the names of their objects, so they are written out.
        refs["maskConterll"] = {{"ref", "tutorial/overlay/mask"}};
        refs["tutorialTool"] = {{"ref", "tutorial/overlay/intro"}};
        // The controls in a row across the middle of the screen, each 200 x 100 reference units.
        int i = 0;
        for (const char* name : kTargets) {
            // Centres 100 apart with a width of 90 leave a gap of 10 between neighbours, so a
            // press on the centre of one button cannot land on another.
            const float x = -400 + 100 * float(i++);
            root["children"].push_back(
                {{"name", name},
                 {"rect", {{"anchor", {0.5, 0.5}}, {"pos", {x, 0}}, {"size", {90, 100}}}},
                 {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}});
            refs[name] = {{"ref", name}};
        }
        // The tutorial comes after the buttons and is stretched to the full size of its parent, so
        // that its overlay can lie over all of them.
        root["children"].push_back(
            {{"name", "tutorial"},
             {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
             {"components", {refs}},
             {"children", {{{"template", "Init/ui/tutorial_overlay"}}}}});
        ui = eg::instantiateNode(root, nullptr, "tutorial test");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use ui
        // and tutorial without checking them.
        ASSERT_NE(ui, nullptr);
        tutorial = Tutorial::Instance();
        ASSERT_NE(tutorial, nullptr);
        driver.frames(1);  // the tutorial's first frame hides its overlay
    }
    // The game data is global and would otherwise carry this test's flags and coins into whatever
    // runs next.
    void TearDown() override { GameData::Reset(); }

    eg::Object* target(const std::string& name) const { return ui->find(name); }
    std::string pointed() const { return tutorial->pointedAt() ? tutorial->pointedAt()->name() : "<none>"; }
    // Asks for the state in the hierarchy, so the arrow counts as hidden when a parent is hidden,
    // even if its own flag is on.
    bool arrowShown() const { return driver.find("UI/tutorial/overlay/arrow")->activeInHierarchy(); }
    bool maskShown() const { return driver.find("UI/tutorial/overlay/mask")->activeInHierarchy(); }
    HollowOutMask* mask() const {
        return driver.find("UI/tutorial/overlay/mask")->getComponent<HollowOutMask>();
    }

    // Announces a screen change without opening a screen. The listeners have run by the time it
    // returns, so a test may check their effect on the next line.
    static void Visit(EnumType::ScenesType type) {
        auto e = std::make_shared<ScenesDataArgs>();
        e->type = type;
        EventManagerCustom::TriggerEvent(EventName::EVENT_CHANGESCENT_UI, e);
    }
    static void Battle(EnumType::ActionType type) {
        auto e = std::make_shared<ActionArgs>();
        e->actionType = type;
        EventManagerCustom::TriggerEvent(EventName::ACTION_EVENT, e);
    }
};

}  // namespace tutorial_test
