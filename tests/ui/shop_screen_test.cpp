// The shop screen, the side-gift window and the ad-offer dialog, through their payloads and presses.
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/framework/UIAdArgs.h"
#include "core/framework/UIShopArg.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/popups/MsgManager.h"
#include "ui/screens/UIAd.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Three shop-related surfaces are driven here by the data they receive and the presses they take.
// The shop screen gets a UIShopArg message and must show the day's ads, the progress and the
// milestone buttons a frame later. The side-gift window depends on two flags in the save, which
// its own button moves forward, so the order of opens and presses matters. The ad dialog is built
// from its template for each test and must forget the actions of an earlier message when a new one
// arrives.
bool Interactable(eg::Object* o) {
    // An absent object, an absent button and a button that takes no press all give false, so a
    // false result alone does not show that the object exists.
    auto* b = o ? o->getComponent<eg::Button>() : nullptr;
    return b && b->isInteractable();
}

// The first four values feed the payload; the rest is what the screen must show. The milestones
// array tells which of the five buttons can be pressed, not which were claimed.
struct ShopCase {
    const char* name;
    int freeAd, currentad;
    bool claimed5, claimed10;
    bool daily;
    const char* dailyText;
    bool milestones[5];
};
class ShopScreen : public UiScene, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopScreen, ShowsTodaysAdsAndMilestones) {
    const ShopCase& c = GetParam();
    auto args = std::make_shared<UIShopArg>();
    args->freeAd = c.freeAd;
    args->currentad = c.currentad;
    // The slider takes a fraction of 30 ads: 10 watched gives about 0.33, and 30 gives 1.
    args->fill = static_cast<float>(c.currentad) / 30.0f;
    args->getAd5 = c.claimed5;
    args->getAd10 = c.claimed10;
    Send(EventName::EVENT_REFRESH_SHOP_UI, args);
    driver.frames(1);
    EXPECT_EQ(Interactable(Ui("scenes/shop/frame/btn")), c.daily);
    EXPECT_EQ(driver.text("UI/scenes/shop/frame/btn/text"), c.dailyText);
    EXPECT_EQ(driver.text("UI/scenes/shop/milestones/count/text"), std::to_string(c.currentad) + "/30");
    EXPECT_FLOAT_EQ(Ui("scenes/shop/milestones/fill")->getComponent<eg::Slider>()->value, args->fill);
    // The payload carries claimed flags for the first two milestones alone. The other three must
    // show no tick even with 30 ads watched.
    const bool claimed[5] = {c.claimed5, c.claimed10, false, false, false};
    for (int i = 0; i < 5; ++i) {
        // Button names count from 1, so index 0 is "btnt1".
        const std::string b = "scenes/shop/milestones/btnt" + std::to_string(i + 1);
        EXPECT_EQ(Interactable(Ui(b)), c.milestones[i]) << b;
        EXPECT_EQ(Ui(b + "/tick")->activeSelf(), claimed[i]) << b;
        EXPECT_EQ(Ui(b + "/tick_back")->activeSelf(), claimed[i]) << b;
    }
}
// The daily button follows the ads left, as "2/5" with two of them and off at "0/5". Milestones
// follow the ads watched: 4 opens none, 10 opens the first two, 30 opens all five.
INSTANTIATE_TEST_SUITE_P(
    Days, ShopScreen,
    ::testing::Values(
        ShopCase{"FreshDay", 5, 0, false, false, true, "5/5", {false, false, false, false, false}},
        ShopCase{"NoDailyAdsLeft", 0, 4, false, false, false, "0/5", {false, false, false, false, false}},
        // A claimed milestone stays pressable; the shop refuses it with its tip.
        ShopCase{"TenWatched", 2, 10, true, false, true, "2/5", {true, true, false, false, false}},
        ShopCase{"AllWatched", 0, 30, true, true, false, "0/5", {true, true, true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

class SideGiftWindow : public UiScene {
  protected:
    // The two frames after the request let the window settle before a test reads its label or
    // presses its button.
    void Open() {
        MsgManager::Instance()->FromSide();
        driver.frames(2);
    }
    std::string Label() const { return driver.text("UI/msg/msg_from_side/main/botton/text"); }
};

TEST_F(SideGiftWindow, SendsToTheSideBarFirstThenPaysFiftyGemsOnceAndShowsTheClaim) {
    auto& save = *GameData::userForeverData;
    // Gems are compared with this starting amount, so the test does not depend on what the save
    // begins with.
    const int gems = save.currentGem;
    Open();
    // The label runs through three states: "enter the side bar", then "claim the reward", then
    // "claimed".
    EXPECT_EQ(Label(), "进入侧边栏");
    ASSERT_TRUE(driver.press("UI/msg/msg_from_side/main/botton"));
    EXPECT_TRUE(save.isAllow);
    // The first press sets isAllow and pays nothing. The label also stays as it was, because the
    // new state is shown by the next open.
    EXPECT_EQ(save.currentGem, gems);
    EXPECT_TRUE(Active("msg/msg_from_side")) << "the first press leaves the window open";
    EXPECT_EQ(Label(), "进入侧边栏");

    Open();
    EXPECT_EQ(Label(), "领取奖励");
    ASSERT_TRUE(driver.press("UI/msg/msg_from_side/main/botton"));
    EXPECT_EQ(save.currentGem, gems + 50);
    EXPECT_TRUE(save.isFormSide);
    // The window is given half a second to close after the payment before it is checked.
    driver.seconds(0.5);
    EXPECT_FALSE(Active("msg/msg_from_side"));

    // The same day again: the window says the gift was claimed, and its button takes no press.
    Open();
    EXPECT_EQ(Label(), "已领取");
    EXPECT_FALSE(driver.interactable("UI/msg/msg_from_side/main/botton"));
    EXPECT_EQ(save.currentGem, gems + 50);

    // The next day's reset clears both flags: the gift is offered from the start again.
    save.isAllow = save.isFormSide = false;
    Open();
    EXPECT_EQ(Label(), "进入侧边栏");
    EXPECT_TRUE(driver.interactable("UI/msg/msg_from_side/main/botton"));
}

class AdDialog : public UiScene {
  protected:
    UIAd* dialog = nullptr;
    void SetUp() override {
        UiScene::SetUp();
        // The dialog is made fresh from its template under the popup layer, so nothing bound by
        // one test reaches the next.
        eg::Object* o = eg::instantiate(GameAsset::GetInitTemplate("ui/dialog_ad"), Ui("msg"));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the dialog pointer without a check.
        ASSERT_NE(o, nullptr);
        dialog = o->getComponent<UIAd>();
        ASSERT_NE(dialog, nullptr);
        // Init comes before a test sends EVENT_OPEN_AD_UI, so the dialog is set up when the
        // message arrives.
        dialog->Init();
    }
    // The path starts at the dialog's own object, not at "UI" as with the driver. It must lead to
    // a child with a Text, as neither lookup is checked.
    std::string Text(const char* path) const {
        return dialog->object().find(path)->getComponent<eg::Text>()->text;
    }
};

TEST_F(AdDialog, OpensWithTheRewardLineAndRunsTheStoredActionWhenClosed) {
    int main = 0, after = 0;
    auto args = std::make_shared<UIAdArgs>();
    args->title = "ad/GGJH";
    args->text = "ad/NoAD";
    args->isShowReward = true;
    args->rewardText = "x2";
    // The first action is bound to the main button. The second is kept and runs when the dialog
    // closes. Both capture locals by reference and must run before the test ends.
    args->action1 = [&] { ++main; };
    args->action2 = [&] { ++after; };
    Send(EventName::EVENT_OPEN_AD_UI, args);
    driver.frames(1);
    ASSERT_TRUE(dialog->object().activeSelf());
    EXPECT_TRUE(dialog->object().find("main/rewards")->activeSelf());
    EXPECT_EQ(Text("main/rewards"), "x2");
    EXPECT_EQ(Text("main/btn/text"), GameData::uiLocalization.at("ad/SBLQ"));
    EXPECT_EQ(Text("main/claimBtn/text"), GameData::uiLocalization.at("ad/LQJL"));
    EXPECT_EQ(Text("main/title"), GameData::uiLocalization.at("ad/GGJH"));
    // The click event is invoked directly, without the driver's press.
    dialog->object().find("main/btn")->getComponent<eg::Button>()->onClick.invoke();
    EXPECT_EQ(main, 1);

    // Its close button goes through the ad manager, which sends the close message.
    dialog->CloseThisUI();
    // No frame is driven after the close, so hiding the dialog and running the second action both
    // belong to the call.
    EXPECT_FALSE(dialog->object().activeSelf());
    EXPECT_EQ(after, 1);
}

TEST_F(AdDialog, WithoutARewardHidesTheLineAndForgetsTheEarlierAction) {
    int after = 0, main = 0;
    auto first = std::make_shared<UIAdArgs>();
    first->isShowReward = true;
    // The steps differ so that the total tells which actions ran: 1 means the second alone, 10 the
    // first alone and 11 both.
    first->action1 = [&] { main += 10; };
    first->action2 = [&] { ++after; };
    Send(EventName::EVENT_OPEN_AD_UI, first);
    // This message sets neither a reward nor a second action. The reward line must be hidden and
    // the action stored by the first message dropped, which leaves the after count at 0.
    auto second = std::make_shared<UIAdArgs>();
    second->action1 = [&] { ++main; };
    Send(EventName::EVENT_OPEN_AD_UI, second);
    driver.frames(1);
    EXPECT_FALSE(dialog->object().find("main/rewards")->activeSelf());
    EXPECT_EQ(Text("main/btn/text"), GameData::uiLocalization.at("ad/GGJH"));
    EXPECT_EQ(Text("main/claimBtn/text"), GameData::uiLocalization.at("ad/BXY"));
    dialog->object().find("main/btn")->getComponent<eg::Button>()->onClick.invoke();
    EXPECT_EQ(main, 1) << "only the latest main action is bound";
    dialog->CloseThisUI();
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace ui_test
