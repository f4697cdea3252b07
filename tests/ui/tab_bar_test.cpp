// The tab bar: locks from the save's unlock flags, red dots, and the raised tab.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "progression/reddot/ReddotSystem.h"
#include "ui/root/UI.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

using S = EnumType::ScenesType;

// Tab state comes from three sources: unlock flags in the save, dot flags in ReddotSystem and the
// screen last switched to. Locks are applied by UI::Refresh within the call, whereas dots and the
// raised tab follow a switch and need a frame. Raising and lowering are animated, so the tests
// wait a few tenths of a second before they compare positions. A raised tab rests at 45 with its
// white highlight on, and a lowered one at 0 with it off.
struct LockCase {
    const char* name;
    bool dungeons, upgrades, card, shop;
};

class TabLocks : public UiScene, public ::testing::WithParamInterface<LockCase> {
  protected:
    // A tab's lock shows in three places that must agree: the icon, the lock picture in its stead,
    // and the button component itself, which is switched off and not merely made non-interactable.
    void Expect(const char* tab, bool unlocked) {
        const std::string base = std::string("main/bottom/tap/") + tab;
        EXPECT_EQ(Active(base + "/mod/icon"), unlocked) << tab;
        EXPECT_EQ(Active(base + "/mod/lock"), !unlocked) << tab;
        EXPECT_EQ(Ui(base)->getComponent<eg::Button>()->enabled(), unlocked) << tab;
    }
};

TEST_P(TabLocks, FollowTheUnlockFlagsAtOnce) {
    const LockCase& c = GetParam();
    auto& save = *GameData::userForeverData;
    save.isUnlockDungeons = c.dungeons;
    save.isUnlockUpgrades = c.upgrades;
    save.isUnlockCard = c.card;
    save.isUnlockShop = c.shop;
    // The flags alone change nothing on screen; this call applies them. No frame follows, so the
    // tabs must be right when it returns.
    UI::Instance()->Refresh();
    Expect("dungeons", c.dungeons);
    Expect("upgrades", c.upgrades);
    // Home has no column in the table because it is open in all four rows, even with the other
    // flags off.
    Expect("home", true);
    Expect("card", c.card);
    Expect("shop", c.shop);
}

INSTANTIATE_TEST_SUITE_P(Flags, TabLocks,
                         ::testing::Values(LockCase{"FreshInstall", false, false, false, false},
                                           LockCase{"UpgradesOnly", false, true, false, false},
                                           LockCase{"BaseLevelTwo", false, true, true, true},
                                           LockCase{"Everything", true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using TabBar = UiScene;

TEST_F(TabBar, ALockedTabCannotBePressedAndAnUnlockedOneCan) {
    Switch(S::Home);
    driver.frames(1);
    // The press reports false because the button is off. The two frames that follow would let a
    // switch take effect if one had been sent.
    EXPECT_FALSE(driver.press("UI/main/bottom/tap/card")) << "a locked tab's button is off";
    driver.frames(2);
    EXPECT_TRUE(Active("scenes/home")) << "and nothing switched";
    // The same press must succeed once the flag is set and Refresh has switched the button back
    // on.
    GameData::userForeverData->isUnlockCard = true;
    UI::Instance()->Refresh();
    EXPECT_TRUE(driver.press("UI/main/bottom/tap/card"));
}

TEST_F(TabBar, RaisingMovesTheChosenTabUpAndLowersTheOthers) {
    Switch(S::Home);
    driver.frames(1);
    // The highlight is on in the very frame of the switch, while the position is checked after the
    // move has had 0.3 s to finish.
    EXPECT_TRUE(Active("main/bottom/tap/home/mod/white"));
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/home/mod")->anchoredPosition().y, 45);
    GameData::userForeverData->isUnlockShop = true;
    Switch(S::Shop);
    driver.frames(1);
    EXPECT_FALSE(Active("main/bottom/tap/home/mod/white"));
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/home/mod")->anchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/shop/mod")->anchoredPosition().y, 45);
    // The battle raises no tab and leaves the shop's alone. The following switch to Dungeons must
    // therefore lower the shop tab, which was raised two switches earlier.
    Switch(S::War);
    driver.frames(1);
    Switch(S::Dungeons);
    driver.frames(1);
    driver.seconds(0.3);
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/shop/mod")->anchoredPosition().y, 0)
        << "the battle kept it raised until now";
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/dungeons/mod")->anchoredPosition().y, 45);
}

// Back on a tab within the lowering's 0.15 s: the raise takes the highlight over from the fade.
TEST_F(TabBar, ATabRaisedAgainMidLoweringKeepsItsHighlight) {
    GameData::userForeverData->isUnlockUpgrades = true;
    Switch(S::Home);
    driver.seconds(0.3);
    Switch(S::Upgrades);
    driver.frames(3);  // the switch, then two frames of the home tab's lowering
    Switch(S::Home);
    // Half a second outlasts both movements. A fade still running from the lowering would show by
    // now as an alpha below 1 or as a highlight switched off.
    driver.seconds(0.5);
    EXPECT_TRUE(Active("main/bottom/tap/home/mod/white"));
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/home/mod/white")->getComponent<eg::CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/home/mod")->anchoredPosition().y, 45);
    // The upgrades tab was itself caught in mid-raise by the switch back, and must end fully
    // lowered.
    EXPECT_FALSE(Active("main/bottom/tap/upgrades/mod/white"));
    EXPECT_FLOAT_EQ(Ui("main/bottom/tap/upgrades/mod")->anchoredPosition().y, 0);
}

// Three flags feed two dots: right and left share the one on the upgrades tab, and card has its
// own. The last two values are the dots expected on the given screen.
struct DotCase {
    const char* name;
    bool right, left, card;
    S screen;
    bool upgradeDot, cardDot;
};

class RedDots : public UiScene, public ::testing::WithParamInterface<DotCase> {};

TEST_P(RedDots, ShowTheFlagsExceptOnTheirOwnScreen) {
    const DotCase& c = GetParam();
    auto& dots = *ReddotSystem::Instance();
    // The flags are set before the switch because the dots are brought up to date when the switch
    // runs.
    dots.rightdot = c.right;
    dots.leftdot = c.left;
    dots.carddot = c.card;
    Switch(c.screen);
    driver.frames(1);
    EXPECT_EQ(Active("main/bottom/tap/upgrades/mod/dot"), c.upgradeDot);
    EXPECT_EQ(Active("main/bottom/tap/card/mod/dot"), c.cardDot);
}

// With all three flags set on the upgrades screen, that tab's dot is hidden and the card dot
// stays. On the card screen it is the other way round.
INSTANTIATE_TEST_SUITE_P(Flags, RedDots,
                         ::testing::Values(DotCase{"None", false, false, false, S::Home, false, false},
                                           DotCase{"RightOnHome", true, false, false, S::Home, true, false},
                                           DotCase{"LeftOnHome", false, true, false, S::Home, true, false},
                                           DotCase{"CardOnHome", false, false, true, S::Home, false, true},
                                           DotCase{"RightOnUpgrades", true, true, true, S::Upgrades, false,
                                                   true},
                                           DotCase{"CardOnCards", true, false, true, S::Card, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag is set once and stays set. Visiting the card screen hides the dot without clearing the
// flag, so leaving for Home shows it again.
TEST_F(TabBar, ADotHiddenOnItsScreenReturnsAtTheNextSwitch) {
    ReddotSystem::Instance()->carddot = true;
    Switch(S::Card);
    driver.frames(1);
    EXPECT_FALSE(Active("main/bottom/tap/card/mod/dot"));
    Switch(S::Home);
    driver.frames(1);
    EXPECT_TRUE(Active("main/bottom/tap/card/mod/dot"));
}

}  // namespace
}  // namespace ui_test
