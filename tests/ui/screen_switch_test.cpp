// The screen switch: one frame after "ChangeScent" exactly one screen shows, and the bars follow it.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/tween/Tweens.h"
#include "ui/root/UI.h"
#include "ui/root/UIBottom.h"
#include "ui/root/UIMain.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

using S = EnumType::ScenesType;

// A "ChangeScent" message takes effect on the following frame, when one of six screens is shown
// and the tab bar and top bar are adjusted to it. The helper maps a screen type to its object name
// under "scenes", which lets the tests check the chosen screen and its siblings in one loop. The
// table-driven test covers a single switch from the starting state; the later ones cover two
// switches in a frame, a repeated switch, closing the battle and switching under hidden layers.
// Each of them sends its switch first and drives at least one frame before it looks at the result.
const char* ScreenName(S type) {
    switch (type) {
        case S::Dungeons:
            return "dungeons";
        case S::Upgrades:
            return "upgrades";
        case S::Home:
            return "home";
        case S::Card:
            return "card";
        case S::Shop:
            return "shop";
        case S::War:
            return "war";
    }
    // Reached only by a value outside the six cases above; the empty name then matches none of the
    // screens.
    return "";
}

// One row holds the screen to switch to and the state of both bars expected a frame later.
struct SwitchCase {
    const char* name;
    S type;
    bool tabBar;
    /// The tab raised afterwards ("" for the bar itself: none).
    const char* raisedTab;
    bool setting, task, adCoin;
};

class ScreenSwitch : public UiScene, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ScreenSwitch, ShowsOneScreenAndItsBarsOneFrameLater) {
    const SwitchCase& c = GetParam();
    Switch(c.type);
    // Dungeons is the starting value of currentScenes although its screen is not yet showing. For
    // the Dungeons row it is therefore the next check, on the screen object, that proves the
    // switch has not run.
    EXPECT_EQ(UI::Instance()->currentScenes, S::Dungeons) << "nothing changes in the frame of the message";
    EXPECT_FALSE(Active(std::string("scenes/") + ScreenName(c.type)));
    driver.frames(1);
    EXPECT_EQ(UI::Instance()->currentScenes, c.type);
    for (S other : {S::Dungeons, S::Upgrades, S::Home, S::Card, S::Shop, S::War})
        EXPECT_EQ(Active(std::string("scenes/") + ScreenName(other)), other == c.type) << ScreenName(other);
    EXPECT_EQ(Active("main/bottom"), c.tabBar);
    const UIBottom& bottom = *UI::Instance()->uiMain->uiBottom;
    // Selected() gives the bar's own object when no tab is raised. That case is mapped to "" so it
    // can be compared with the table, as in the War row.
    const std::string raised = bottom.Selected() == &bottom.object() ? "" : bottom.Selected()->name();
    EXPECT_EQ(raised, c.raisedTab);
    EXPECT_EQ(Active("main/top/setting"), c.setting);
    EXPECT_EQ(Active("main/top/task"), c.task);
    EXPECT_EQ(Active("main/top/adcoin"), c.adCoin);
    // The user panel and the counters have no column in the table because they stay visible on all
    // six screens.
    EXPECT_TRUE(Active("main/top/user"));
    EXPECT_TRUE(Active("main/top/t"));
}

// Home is the row that shows the settings button and the ad coin. The task panel is expected there
// and in War, and War is also the one row without the tab bar.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenSwitch,
    ::testing::Values(SwitchCase{"Dungeons", S::Dungeons, true, "dungeons", false, false, false},
                      SwitchCase{"Upgrades", S::Upgrades, true, "upgrades", false, false, false},
                      SwitchCase{"Home", S::Home, true, "home", true, true, true},
                      SwitchCase{"Card", S::Card, true, "card", false, false, false},
                      SwitchCase{"Shop", S::Shop, true, "shop", false, false, false},
                      // No tab was raised before, and the battle raises none.
                      SwitchCase{"War", S::War, false, "", false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

using Switching = UiScene;

// Both messages arrive before a frame runs, so the card screen must not open even briefly: the
// later request replaces the earlier one.
TEST_F(Switching, TheLastOfTwoSwitchesInOneFrameDecides) {
    Switch(S::Card);
    Switch(S::Shop);
    driver.frames(1);
    EXPECT_FALSE(Active("scenes/card"));
    EXPECT_TRUE(Active("scenes/shop"));
    EXPECT_EQ(UI::Instance()->currentScenes, S::Shop);
}

/// Counts what the screen's own components see.
struct EnableCounter : eg::Component {
    int enables = 0, disables = 0;
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
};

TEST_F(Switching, TheScreenShownAgainIsHiddenAndShownButKeepsItsRaisedTabStill) {
    Switch(S::Home);
    // Half a second lets the tab's raise finish, so that its highlight rests at 45 before the
    // second switch.
    driver.seconds(0.5);
    auto* counter = Ui("scenes/home")->addComponent<EnableCounter>();
    // Adding the component to an active screen may already have counted an enable. The later check
    // is relative to this number for that reason.
    const int enables = counter->enables;
    eg::Object* mod = Ui("main/bottom/tap/home/mod");
    EXPECT_FLOAT_EQ(mod->anchoredPosition().y, 45);
    Switch(S::Home);
    driver.frames(1);
    EXPECT_TRUE(Active("scenes/home"));
    EXPECT_EQ(counter->disables, 1);
    EXPECT_EQ(counter->enables, enables + 1);
    // A replay would leave a running tween on the highlight one frame after the switch. Zero
    // tweens and an unchanged height of 45 rule that out.
    EXPECT_EQ(eg::tween::countOn(mod), 0) << "the highlight does not replay";
    EXPECT_FLOAT_EQ(mod->anchoredPosition().y, 45);
}

TEST_F(Switching, CloseWarLeavesNoScreenAndTheTabBarHidden) {
    Switch(S::War);
    driver.frames(1);
    // CloseWar acts at once: the battle screen must be gone before another frame runs.
    UI::Instance()->CloseWar();
    EXPECT_FALSE(Active("scenes/war"));
    // Three frames give a switch that was still waiting the time to run, so the loop also proves
    // that no screen opens afterwards.
    driver.frames(3);
    for (const char* s : {"dungeons", "upgrades", "home", "card", "shop", "war"})
        EXPECT_FALSE(Active(std::string("scenes/") + s)) << s;
    EXPECT_FALSE(Active("main/bottom"));
    Switch(S::Home);
    driver.frames(1);
    EXPECT_TRUE(Active("main/bottom")) << "the next switch brings the tab bar back";
}

TEST_F(Switching, HiddenLayersStillSwitchAndComeBackTogether) {
    UI& ui = *UI::Instance();
    ui.Tutorial();
    EXPECT_FALSE(Active("scenes"));
    EXPECT_FALSE(Active("main"));
    EXPECT_FALSE(Active("msg"));
    // The switch is sent and its frame driven while the containers are off; the card screen is
    // looked at only after CloseTutorial has brought them back.
    Switch(S::Card);
    driver.frames(1);
    ui.CloseTutorial();
    EXPECT_TRUE(Active("scenes/card")) << "the switch ran inside the hidden container";
    EXPECT_TRUE(Active("main"));
    EXPECT_TRUE(Active("msg"));
}

}  // namespace
}  // namespace ui_test
