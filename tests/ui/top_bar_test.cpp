// The top bar's counters and title, and the daily task slide.
#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UITaskArg.h"
#include "core/framework/UItop.h"
#include "platform/ui/Button.h"
#include "support/TestDriver.h"

namespace ui_test {
namespace {

std::string Localized(const std::string& key) { return GameData::uiLocalization.at(key); }

struct CounterCase {
    const char* name;
    const char* which;
    float num;
    const char* coinText;
    const char* gemText;
};

class Counters : public UiScene, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(Counters, ShowTheShortNumberOfTheirOwnName) {
    const CounterCase& c = GetParam();
    auto args = std::make_shared<UItop>();
    args->name = c.which;
    args->Num = c.num;
    Send(EventName::EVENT_REFRESH_MAINUI, args);
    EXPECT_EQ(driver.text("UI/main/top/t/coin/text"), c.coinText);
    EXPECT_EQ(driver.text("UI/main/top/t/gem/text"), c.gemText);
}

INSTANTIATE_TEST_SUITE_P(Names, Counters,
                         ::testing::Values(CounterCase{"SmallCoin", "coin", 999, "999", "0"},
                                           CounterCase{"ShortCoin", "coin", 1500, "1.5K", "0"},
                                           CounterCase{"ShortGem", "gem", 25000, "0", "25K"},
                                           CounterCase{"OtherName", "key", 77, "0", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

using TopBar = UiScene;

TEST_F(TopBar, TheTitleShowsTheStageAfterItsLocalizedWord) {
    auto args = std::make_shared<UItop>();
    args->name = "title";
    args->title = "7";
    Send(EventName::EVENT_REFRESH_MAINUI, args);
    EXPECT_EQ(driver.text("UI/main/top/title"), Localized("UI/CURRENTLEVEL") + "7");
}

struct TaskCase {
    const char* name;
    int index;
    bool finished;
    bool shown;
};

class TaskSlide : public UiScene, public ::testing::WithParamInterface<TaskCase> {};

TEST_P(TaskSlide, ShowsTheDaysCountAndProgress) {
    const TaskCase& c = GetParam();
    auto args = std::make_shared<UITaskArg>();
    args->index = c.index;
    args->isFinshed = c.finished;
    args->description = "UI/UPGRADES";
    args->finishNum = 3;
    args->targetNum = 10;
    Send(EventName::EVENT_REFRESH_TASKSLIDE_UI, args);
    EXPECT_EQ(driver.active("UI/main/top/task/slide"), c.shown);
    EXPECT_EQ(Ui("main/top/task/slide")->getComponent<eg::Button>()->interactable, c.finished);
    EXPECT_EQ(driver.text("UI/main/top/task/slide/title"),
              Localized("task/Title") + " " + std::to_string(c.index) + "/5");
    EXPECT_EQ(driver.text("UI/main/top/task/slide/describe"), Localized("UI/UPGRADES") + " 3/10");
}

INSTANTIATE_TEST_SUITE_P(Days, TaskSlide,
                         ::testing::Values(TaskCase{"FirstOfTheDay", 0, false, true},
                                           TaskCase{"FinishedFourth", 4, true, true},
                                           TaskCase{"AfterTheFifthClaim", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopBar, AFinishedTaskPopsIn) {
    auto args = std::make_shared<UITaskArg>();
    args->isFinshed = true;
    Send(EventName::EVENT_REFRESH_TASKSLIDE_UI, args);
    EXPECT_FLOAT_EQ(Ui("main/top/task/slide")->localScale().x, 0.8f);
    driver.seconds(0.2);
    EXPECT_FLOAT_EQ(Ui("main/top/task/slide")->localScale().x, 1);
}

TEST_F(TopBar, TheSettingsButtonOpensTheSettingsWindow) {
    Switch(EnumType::ScenesType::Home);
    driver.frames(1);
    ASSERT_TRUE(driver.press("UI/main/top/setting"));
    EXPECT_TRUE(Active("msg/msg_setting"));
}

}  // namespace
}  // namespace ui_test
