// The popup layer: windows open and close with their animations, independently of each other; one
// message hides them all; the tip restarts its fade.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/popups/MsgManager.h"
#include "ui/popups/UIMsgBase.h"
#include "ui/popups/UIMsgGeneBank.h"

namespace ui_test {
namespace {

// Opens and closes popup windows through MsgManager and samples panel scale and backdrop alpha
// between clock steps. Opening runs from scale 0.6 and alpha 0.4 up to 1, and a window's own close
// runs back to those values before the object goes inactive, while the manager's Close hides
// everything within the call. Windows are reached by name under the msg object, so a test can put
// its own window in place by taking over a name.
class PopupLayer : public UiScene {
  protected:
    MsgManager& msg() { return *MsgManager::Instance(); }
    float Scale(const std::string& window) { return Ui("msg/" + window + "/main")->localScale().x; }
    float MaskAlpha(const std::string& window) {
        return Ui("msg/" + window + "/mask")->getComponent<eg::CanvasGroup>()->alpha;
    }
};

TEST_F(PopupLayer, WindowsOpenTogetherAndOneMessageHidesThemAndTheTipAtOnce) {
    msg().OpenSetting();
    msg().FromSide();
    msg().OnTips("ad/NoAD");
    EXPECT_TRUE(Active("msg/msg_setting"));
    EXPECT_TRUE(Active("msg/msg_from_side"));
    EXPECT_TRUE(Active("msg/msg_top"));
    msg().Close();
    EXPECT_FALSE(Active("msg/msg_setting"));
    EXPECT_FALSE(Active("msg/msg_from_side"));
    EXPECT_FALSE(Active("msg/msg_top"));
}

TEST_F(PopupLayer, OpeningZoomsThePanelAndFadesTheBackdropIn) {
    msg().OpenSetting();
    // Read without advancing a frame: the start values are set inside the opening call, so the
    // panel is not drawn at full size first.
    EXPECT_FLOAT_EQ(Scale("msg_setting"), 0.6f);
    EXPECT_FLOAT_EQ(MaskAlpha("msg_setting"), 0.4f);
    driver.seconds(0.2);
    EXPECT_FLOAT_EQ(Scale("msg_setting"), 1);
    EXPECT_FLOAT_EQ(MaskAlpha("msg_setting"), 1);
}

TEST_F(PopupLayer, TheCloseButtonZoomsOutThenHidesTheWindow) {
    msg().OpenSetting();
    driver.seconds(0.2);
    ASSERT_TRUE(driver.press("UI/msg/msg_setting/main/close"));
    EXPECT_TRUE(Active("msg/msg_setting")) << "hidden only when the zoom ends";
    driver.seconds(0.2);
    EXPECT_FALSE(Active("msg/msg_setting"));
    EXPECT_FLOAT_EQ(Scale("msg_setting"), 0.6f);
    EXPECT_FLOAT_EQ(MaskAlpha("msg_setting"), 0.4f);
}

TEST_F(PopupLayer, AWindowReopenedWhileClosingStaysOpen) {
    msg().OpenSetting();
    driver.seconds(0.2);
    auto* window = Ui("msg/msg_setting")->getComponent<UIMsgBase>();
    window->CloseUI();
    // The close has run for only 0.05 s when the window is opened again. The 0.5 s that follow are
    // longer than a whole close takes, so a hide left over from the first close would have struck
    // by then.
    driver.seconds(0.05);
    msg().OpenSetting();
    driver.seconds(0.5);
    EXPECT_TRUE(Active("msg/msg_setting"));
    EXPECT_FLOAT_EQ(Scale("msg_setting"), 1);
    EXPECT_FLOAT_EQ(MaskAlpha("msg_setting"), 1);
    EXPECT_TRUE(driver.interactable("UI/msg/msg_setting/main/close")) << "and takes presses again";
}

TEST_F(PopupLayer, AClosingWindowTakesNoMorePresses) {
    msg().OpenSetting();
    driver.seconds(0.2);
    ASSERT_TRUE(driver.press("UI/msg/msg_setting/main/close", 1));
    EXPECT_TRUE(Active("msg/msg_setting"));
    // The window is still active while it zooms out, so blocking input is what keeps a second tap
    // from starting another close.
    EXPECT_FALSE(driver.interactable("UI/msg/msg_setting/main/close"));
    EXPECT_FALSE(driver.press("UI/msg/msg_setting/main/close", 1)) << "a second tap does not click";
}

/// A window of the layer's own kind with no panel and no backdrop, counting its refreshes.
struct BareWindow : UIMsgBase {
    int refreshes = 0;
    // Starts at a value the test does not send, so a refresh that carried no number can be told
    // from one that did.
    int lastNum = -1;
    void Refresh(std::shared_ptr<UIMsgArgs> arg) override {
        ++refreshes;
        // Arguments of another type make the cast null; the refresh is still counted and lastNum
        // keeps its value.
        if (auto bank = std::dynamic_pointer_cast<UIGeneBankArgs>(arg)) lastNum = bank->num;
    }
};

TEST_F(PopupLayer, AWindowWithoutPanelClosesAtOnceAndAHiddenWindowIsStillRefreshed) {
    // The real window gives up its name first, so that the bare one created under the same parent
    // is the one found as msg_genebank.
    Ui("msg/msg_genebank")->setName("msg_genebank_template");
    eg::Object* bare = driver.engine().scene().createObject("msg_genebank", Ui("msg"));
    auto* window = bare->addComponent<BareWindow>();
    bare->setActive(false);

    // A refresh must reach a hidden window without opening it: the count and the number change
    // while the object stays inactive.
    msg().RefreshGeneBank(4);
    EXPECT_EQ(window->refreshes, 1) << "refreshed while hidden";
    EXPECT_EQ(window->lastNum, 4);
    EXPECT_FALSE(bare->activeSelf());

    msg().OpenGeneBank();
    EXPECT_TRUE(bare->activeSelf());
    window->CloseUI();
    EXPECT_FALSE(bare->activeSelf()) << "nothing to zoom: hidden at once";
}

TEST_F(PopupLayer, TheSameTipTwiceStaysFiveSecondsAfterTheSecond) {
    msg().OnTips("ad/NoAD");
    EXPECT_EQ(driver.text("UI/msg/msg_top/panel/text"), GameData::uiLocalization.at("ad/NoAD"));
    // The second tip comes at 3 s. At 7 s the tip still shows, though the first one's five seconds
    // ended at 5 s; at 8.5 s the second one's, which ended at 8 s, are over too.
    driver.seconds(3);
    msg().OnTips("ad/NoAD");
    driver.seconds(4);
    EXPECT_TRUE(Active("msg/msg_top"));
    driver.seconds(1.5);
    EXPECT_FALSE(Active("msg/msg_top"));
}

TEST_F(PopupLayer, ATipTheTableLacksShowsItsOwnTextAndABlankTipKeepsTheLast) {
    msg().OnTips("Only 3 left");
    EXPECT_EQ(driver.text("UI/msg/msg_top/panel/text"), "Only 3 left");
    // Two spaces count as blank: the text is not overwritten and the tip that is showing is not
    // hidden.
    msg().OnTips("  ");
    EXPECT_EQ(driver.text("UI/msg/msg_top/panel/text"), "Only 3 left");
    EXPECT_TRUE(Active("msg/msg_top"));
}

}  // namespace
}  // namespace ui_test
