// The home screen's stage slots: the current stage selected, the stages reached ticked, the others
// locked but still playable; the battle button starts the loaded stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/framework/UIHomeArgs.h"
#include "core/framework/UIMsgArgs.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "progression/home/HomeManger.h"
#include "ui/screens/UIHome.h"

namespace ui_test {
namespace {

// Drives the home screen by sending refresh events and pressing objects by path, then reads back
// what is drawn. The fixture first runs frames until the home map has opened, so a test body
// starts from a finished opening. Refresh carries the current stage and page in its event
// arguments, while the furthest stage reached is read from GameData, so tests set enemylevel
// before they send. Drawn condenses ten slots into one string, which lets a whole screen state be
// compared at once.
constexpr char kSlots[] = "UI/scenes/home/stages/container/slot";

class HomeSlots : public UiScene {
  protected:
    void SetUp() override {
        UiScene::SetUp();
        // A fresh install waits for the intro; open the home map as the intro's end does.
        auto open = HomeManger::Instance()->InitOpenMap();
        // The wait is capped at 300 frames, so an opening that never completes fails the assertion
        // below instead of hanging. A fatal failure in SetUp also keeps the test body from
        // running.
        for (int i = 0; i < 300 && !open.done(); ++i) driver.frames(1);
        ASSERT_TRUE(open.done());
    }
    static void Refresh(const char* key, int stage, int page = 1) {
        auto args = std::make_shared<UIHomeArgs>();
        args->num = stage;
        args->page = page;
        Send(key, args);
    }
    std::string Slot(int stage) const { return kSlots + std::to_string(stage); }
    /// Each slot drawn as S (selected), R (reached, ticked) or L (locked), stage 1 first.
    std::string Drawn() const {
        std::string out;
        for (int stage = 1; stage <= 10; ++stage) {
            const std::string frame = driver.spriteName(Slot(stage));
            const bool tick = driver.active(Slot(stage) + "/tick");
            // Frame and tick have to agree. A slot updated halfway, such as a locked frame with a
            // tick, becomes '?', which no expected string contains, so the comparison fails and
            // shows which slot it was.
            if (frame == "ui_btn1" && !tick)
                out += 'S';
            else if (frame == "ui_frame2_select" && tick)
                out += 'R';
            else if (frame == "ui_btn1_lck" && !tick)
                out += 'L';
            else
                out += '?';
        }
        return out;
    }
};

struct PageCase {
    const char* name;
    int stage, reached;
    const char* drawn;
};

TEST_F(HomeSlots, EachSlotShowsWhetherItIsCurrentReachedOrAhead) {
    // Being current wins over being reached. With stage 3 and reached 5, slots 1, 2, 4 and 5 are
    // R, slot 3 is S without a tick, and slots 6 to 10 are L.
    const PageCase cases[] = {
        {"first stage of a new chapter", 1, 1, "SLLLLLLLLL"},
        {"stage 3 with stage 5 reached", 3, 5, "RRSRRLLLLL"},
        {"the last stage, every stage reached", 10, 10, "RRRRRRRRRS"},
        {"a stage ahead of the furthest reached", 7, 2, "RRLLLLSLLL"},
        {"a stage beyond the last slot selects none", 11, 4, "RRRRLLLLLL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameData::userForeverData->enemylevel = c.reached;
        // Both events must give the same picture. The screen is not rebuilt between cases, so a
        // refresh also has to clear the selection and ticks left by the case before.
        for (const char* key : {EventName::EVENT_REFESH_HOME, EventName::EVENT_REFESHSOLT_HOME}) {
            Refresh(key, c.stage);
            EXPECT_EQ(Drawn(), c.drawn) << key;
        }
        for (int stage = 1; stage <= 10; ++stage)
            EXPECT_EQ(driver.text(Slot(stage) + "/index"), std::to_string(stage));
    }
}

TEST_F(HomeSlots, APageChangeAloneChangesNothingOnTheScreen) {
    GameData::userForeverData->enemylevel = 7;
    Refresh(EventName::EVENT_REFESH_HOME, 6, 2);
    const std::string before = Drawn();
    Refresh(EventName::EVENT_REFESHSOLT_HOME, 6, 5);
    EXPECT_EQ(Drawn(), before);
    // The literal is checked as well as the equality, since two drawings could match and both be
    // wrong. Stage 6 with 7 reached gives R for 1 to 5 and 7, S for 6.
    EXPECT_EQ(before, "RRRRRSRLLL");
}

TEST_F(HomeSlots, AContainerWithFewerSlotsDrawsOnlyThose) {
    eg::Object* container = driver.find("UI/scenes/home/stages/container");
    // Runs from the last child down, so that detaching one does not shift the indices still to
    // visit. Indices 8 and up go, which leaves slots 1 to 8.
    for (int i = container->childCount() - 1; i >= 8; --i) {
        eg::Object* c = container->child(i);
        c->setParent(nullptr, false);
        driver.engine().scene().destroy(c);
    }
    GameData::userForeverData->enemylevel = 10;
    Refresh(EventName::EVENT_REFESH_HOME, 10);
    for (int stage = 1; stage <= 8; ++stage) EXPECT_EQ(driver.spriteName(Slot(stage)), "ui_frame2_select");
    // Stage 10 has no slot here, so the eight reached slots are all ticked and none is selected.
    // The component still takes the stage in, stored as one less than the number sent.
    EXPECT_EQ(driver.find("UI/scenes/home")->getComponent<UIHome>()->num, 9);
}

TEST_F(HomeSlots, PressingASlotNotYetReachedMakesItsStageCurrent) {
    ASSERT_TRUE(driver.active("UI/scenes/home"));
    ASSERT_EQ(GameData::userForeverData->enemylevel, 1);
    ASSERT_TRUE(driver.press(Slot(4)));
    EXPECT_EQ(GameData::userForeverData->currentLevel, 4);
    // Only stage 1 is reached, so slot 1 is ticked and slot 4 is selected. Slots 2 and 3 stay
    // locked: choosing a stage does not count the ones before it as reached.
    EXPECT_EQ(Drawn(), "RLLSLLLLLL");
    EXPECT_NE(driver.text("UI/main/top/title").find('4'), std::string::npos);
    for (int i = 0; i < 300 && MapGenerator::IsLoading(); ++i) driver.frames(1);
    EXPECT_TRUE(driver.active("UI/scenes/home")) << "the screen stays where it is";
}

TEST_F(HomeSlots, TheBattleButtonStartsTheLoadedStage) {
    ASSERT_TRUE(driver.press("UI/scenes/home/go"));
    EXPECT_TRUE(WarManager::Instance()->isStart);
    // The battle flag is already set when the press returns. The screens are read two frames
    // later, because a switch takes effect a frame after its message.
    driver.frames(2);
    EXPECT_TRUE(driver.active("UI/scenes/war"));
    EXPECT_FALSE(driver.active("UI/scenes/home"));
}

TEST_F(HomeSlots, TheSideButtonsOpenTheirWindowsAndThePageButtonsKeepTheSlots) {
    struct Case {
        const char* button;
        const char* window;
    };
    for (const Case c : {Case{"genebank", "msg_genebank"}, Case{"side", "msg_from_side"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(driver.press(std::string("UI/scenes/home/") + c.button));
        EXPECT_TRUE(Active(std::string("msg/") + c.window));
        Send(EventName::EVENT_MESSAGE_CLOSE_UI, std::make_shared<UIMsgArgs>());
        driver.frames(2);
    }
    GameData::userForeverData->enemylevel = 3;
    HomeManger::Instance()->RefreshUI();
    // Two steps forward and one back leave the page one higher than at the start. The slots and
    // the current level must not follow it, and they are compared only once map loading has ended
    // or 300 frames have passed.
    const std::string before = Drawn();
    const int page = HomeManger::Instance()->page;
    ASSERT_TRUE(driver.press("UI/scenes/home/stages/next"));
    ASSERT_TRUE(driver.press("UI/scenes/home/stages/next"));
    EXPECT_EQ(HomeManger::Instance()->page, page + 2);
    ASSERT_TRUE(driver.press("UI/scenes/home/stages/up"));
    EXPECT_EQ(HomeManger::Instance()->page, page + 1);
    for (int i = 0; i < 300 && MapGenerator::IsLoading(); ++i) driver.frames(1);
    EXPECT_EQ(Drawn(), before);
    EXPECT_EQ(GameData::userForeverData->currentLevel, 1);
}

}  // namespace
}  // namespace ui_test
