// The UI template holds every child that the interface's code looks up by name, and builds
// without a single error: a renamed child fails here rather than on a player's screen.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/effects/UIVFXManager.h"
#include "ui/popups/UIMsg.h"
#include "ui/popups/UIMsgBase.h"
#include "ui/popups/UIMsgTop.h"
#include "ui/root/UI.h"
#include "ui/root/UIBottom.h"
#include "ui/root/UIMain.h"
#include "ui/root/UIScenes.h"
#include "ui/root/UITask.h"
#include "ui/root/UITop.h"
#include "ui/screens/UIWar.h"

namespace ui_test {
namespace {

using TemplatePaths = UiScene;

// Checks the finished scene twice over: the log must hold no error line, and the references to the
// screens must be filled and match the children of their container.
TEST_F(TemplatePaths, StartUpBuildsTheInterfaceWithoutErrors) {
    // Goes through the whole log with a non-fatal check, so that one run reports the text of each
    // error line and not just the first.
    for (const auto& line : driver.log().lines()) EXPECT_NE(line.level, eg::LogLevel::Error) << line.text;
    ASSERT_NE(UI::Instance(), nullptr);
    const UI& ui = *UI::Instance();
    // Fatal, because the references are followed right below.
    ASSERT_TRUE(ui.uiScenes && ui.uiMain && ui.uiMsg);
    const UIScenes& scenes = *ui.uiScenes;
    EXPECT_TRUE(scenes.uIDungeons && scenes.uIUpgrades && scenes.uiHome && scenes.uICard && scenes.uIShop &&
                scenes.uiWar);
    // The check above proves that the screens exist; this loop proves the reverse, that the
    // container holds nothing besides them. An extra child, such as a shared background, would
    // vanish at the next switch.
    for (int i = 0; i < scenes.object().childCount(); ++i) {
        eg::Object* child = scenes.object().child(i);
        EXPECT_TRUE(child == scenes.Screen(EnumType::ScenesType::Dungeons) ||
                    child == scenes.Screen(EnumType::ScenesType::Upgrades) ||
                    child == scenes.Screen(EnumType::ScenesType::Home) ||
                    child == scenes.Screen(EnumType::ScenesType::Card) ||
                    child == scenes.Screen(EnumType::ScenesType::Shop) ||
                    child == scenes.Screen(EnumType::ScenesType::War))
            << child->name() << " is no screen, yet the switch hides every child of the container";
    }
}

// Fatal checks guard the references that are followed later, and the plain ones let a single run
// list several missing parts.
TEST_F(TemplatePaths, BarsHaveEveryPartTheirCodeLooksUp) {
    const UIMain& main = *UI::Instance()->uiMain;
    ASSERT_TRUE(main.uiTop && main.uiBottom);
    const UIBottom& bottom = *main.uiBottom;
    ASSERT_TRUE(bottom.tap && bottom.upgradeDot && bottom.cradDot);
    // The spelling of these members is the code's own. The list has to stay in step with the count
    // of five that is checked after the loop.
    const eg::Ref<eg::Object> tabs[] = {bottom.dungeons, bottom.unpgrades, bottom.home, bottom.card,
                                        bottom.shop};
    for (const auto& tab : tabs) {
        ASSERT_TRUE(tab);
        // A tab nested one level deeper would still be found by reference, but a walk over the
        // container's children would pass it by.
        EXPECT_EQ(tab->parent(), bottom.tap.get()) << tab->name();
        EXPECT_NE(tab->getComponent<eg::Button>(), nullptr) << tab->name();
        for (const char* part : {"mod", "mod/icon", "mod/lock"})
            EXPECT_NE(tab->find(part), nullptr) << tab->name() << "/" << part;
        eg::Object* white = tab->find("mod/white");
        ASSERT_NE(white, nullptr) << tab->name();
        EXPECT_NE(white->getComponent<eg::CanvasGroup>(), nullptr);
        // Raising a tab changes the anchored position of this part, which needs a rect to act on.
        EXPECT_TRUE(tab->find("mod")->hasRect());
    }
    // Together with the parent check, five children mean that the container holds these tabs and
    // nothing else. A decoration added here would be moved like a tab.
    EXPECT_EQ(bottom.tap->childCount(), 5) << "the lowering walks every child of the tab container";

    const UITop& top = *main.uiTop;
    ASSERT_TRUE(top.coin && top.gem && top.selestName && top.user && top.t && top.setting && top.task &&
                top.uiTask && top.adGetCoin);
    // The conditional turns a missing child and a missing Text into the same null, so one check
    // covers both without following a null pointer. The battle test below uses the same form.
    for (const auto& counter : {top.coin, top.gem})
        EXPECT_NE(counter->find("text") ? counter->find("text")->getComponent<eg::Text>() : nullptr, nullptr);
    EXPECT_NE(top.adGetCoin->find("ad_coin"), nullptr);
    EXPECT_TRUE(top.uiTask->title && top.uiTask->describe);
    // The task slide is itself the button, so the component sits on its root and not on a child.
    EXPECT_NE(top.uiTask->object().getComponent<eg::Button>(), nullptr);
}

// Covers the battle screen without starting a battle: the parts are looked up in the scene as it
// was built.
TEST_F(TemplatePaths, TheBattleHudHasEveryPartItsCodeLooksUp) {
    const UIWar& war = *UI::Instance()->uiScenes->uiWar;
    ASSERT_TRUE(war.fill && war.ad && war.coinget && war.enemyTile && war.skill && war.foodnum &&
                war.showtime);
    EXPECT_NE(war.fill->getComponent<eg::Slider>(), nullptr);
    EXPECT_NE(war.ad->find("reward/text"), nullptr);
    EXPECT_NE(war.coinget->find("text"), nullptr);
    EXPECT_NE(war.enemyTile->find("text"), nullptr);
    // The three soldier slots share one layout, so a child renamed in one of them fails here even
    // if the other two are right.
    for (const auto& slot : {war.soldier1, war.soldier2, war.soldier3}) {
        ASSERT_TRUE(slot);
        eg::Object* btn = slot->find("btn");
        // Fatal, since the button and level lookups that follow go through this object.
        ASSERT_NE(btn, nullptr);
        EXPECT_NE(btn->getComponent<eg::Button>(), nullptr);
        EXPECT_NE(btn->find("lv"), nullptr);
        EXPECT_NE(slot->find("icon/num") ? slot->find("icon/num")->getComponent<eg::Text>() : nullptr,
                  nullptr);
        EXPECT_NE(slot->find("mrank") ? slot->find("mrank")->getComponent<eg::Image>() : nullptr, nullptr);
    }
    EXPECT_NE(war.skill->find("btn") ? war.skill->find("btn")->getComponent<eg::Button>() : nullptr, nullptr);
    EXPECT_NE(war.skill->find("btn/image") ? war.skill->find("btn/image")->getComponent<eg::CanvasGroup>()
                                           : nullptr,
              nullptr);
    EXPECT_NE(war.skill->find("btn/fill") ? war.skill->find("btn/fill")->getComponent<eg::Image>() : nullptr,
              nullptr);
    EXPECT_NE(war.skill->find("btn/ad"), nullptr);
}

// Goes through the message kinds by number and asks UIMsg for the child's name, so the test has no
// list of windows of its own to maintain.
TEST_F(TemplatePaths, ThePopupLayerHasAWindowForEveryKindThatHasOne) {
    const UIMsg& layer = *UI::Instance()->uiMsg;
    // Relies on the kinds being numbered without gaps from 0 and on GeneBank being the last. A
    // kind placed after it is not visited until this bound is moved.
    for (int k = 0; k <= static_cast<int>(EnumType::MsgType::GeneBank); ++k) {
        const auto kind = static_cast<EnumType::MsgType>(k);
        const std::string name = UIMsg::ChildName(kind);
        // An empty name marks a kind that has no window, so there is nothing to look up.
        if (name.empty()) continue;
        eg::Object* child = Ui("msg/" + name);
        ASSERT_NE(child, nullptr) << name;
        // The window must hang directly under the layer that the UI refers to, not merely
        // somewhere below it.
        EXPECT_EQ(child->parent(), &layer.object());
        // The toast has a component of its own with a text and a canvas. It is left out of the
        // checks for main, mask and the close button, which belong to the other windows.
        if (kind == EnumType::MsgType::Top) {
            const auto* toast = child->getComponent<UIMsgTop>();
            ASSERT_NE(toast, nullptr);
            EXPECT_TRUE(toast->text && toast->canvas);
            continue;
        }
        const auto* window = child->getComponent<UIMsgBase>();
        ASSERT_NE(window, nullptr) << name;
        EXPECT_TRUE(window->main && window->mask) << name;
        // The loading transition closes by itself when its time is up; every other window is closed by hand.
        if (kind != EnumType::MsgType::Loading) {
            EXPECT_NE(child->find("main/close"), nullptr) << name;
        }
    }
}

// The point (1, 1, 1) is taken as the answer for a name with no target, so a target that really
// lay there would fail as well.
TEST_F(TemplatePaths, EveryFlyTargetIsAPartOfTheInterface) {
    auto* fx = UIVFXManager::Instance();
    ASSERT_NE(fx, nullptr);
    for (const char* target : {"coin", "gem", "ready_coin", "key"})
        EXPECT_FALSE(fx->GetPoint(target) == (eg::Vec3{1, 1, 1})) << target;
}

}  // namespace
}  // namespace ui_test
