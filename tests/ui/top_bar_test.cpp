// The top bar's counters and title, and the daily task slide.
#include <gtest/gtest.h>

#include <ostream>

#include "UiScene.h"
#include "core/framework/EventName.h"
#include "core/framework/ScenesDataArgs.h"
#include "core/framework/UITaskArg.h"
#include "core/framework/UItop.h"
#include "battle/war/WarManager.h"
#include "platform/ui/Button.h"
#include "support/TestDriver.h"
#include "ui/root/UI.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Messages named EVENT_REFRESH_MAINUI set the counters and the title, picked by the name inside
// the payload, while EVENT_REFRESH_TASKSLIDE_UI fills the daily task slide. Both are handled
// within the send, so their texts are read without driving a frame. The title also has to follow
// the current screen, whether that was reached by a tab press or by a bare switch message, and
// that part does need frames. Expected texts are built from the same localisation table as the
// labels, so they hold for the language loaded.
std::string Localized(const std::string& key) { return GameData::uiLocalization.at(key); }

// Both texts are given in each row, so that a message for one counter is also shown to leave the
// other at "0".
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

// Numbers below a thousand stay whole, as 999 does. Larger ones are shortened: 1500 becomes "1.5K"
// and 25000 becomes "25K", with no empty decimal. A name that is neither "coin" nor "gem" changes
// neither label.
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
    // The stage travels as text in the title field, not in Num, and is put straight after the
    // localised word.
    args->title = "7";
    Send(EventName::EVENT_REFRESH_MAINUI, args);
    EXPECT_EQ(driver.text("UI/main/top/title"), Localized("UI/CURRENTLEVEL") + "7");
}

using S = EnumType::ScenesType;

/// How the screen is reached: its tab, as the player presses it, or the bare "ChangeScent" that a
/// battle's end or the debug panel sends without the screen's own refresh.
enum class Way { Tab, Message };

// The tab is used only when the way is Tab and is left "" otherwise. The dungeonBattle flag
// matters for the battle screen, whose title depends on the kind of battle.
struct TitleCase {
    const char* name;
    S from, to;
    Way way;
    const char* tab;
    bool dungeonBattle;
    /// The title's key; the stage number follows "UI/CURRENTLEVEL".
    const char* key;
};

// The test framework finds this overload through the type's namespace and prints a failing row by
// its name instead of dumping its bytes.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

class Titles : public UiScene, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(Titles, NameTheScreenHoweverItWasReached) {
    const TitleCase& c = GetParam();
    auto& save = *GameData::userForeverData;
    // Every tab is unlocked, and Refresh applies that below. A locked tab would refuse the press,
    // and the Tab rows would stop at their ASSERT.
    save.isUnlockDungeons = save.isUnlockUpgrades = save.isUnlockCard = save.isUnlockShop = true;
    // This matches the "4" sent in the home message, so the stage is the same whichever of the two
    // the title is taken from.
    save.currentLevel = 4;
    UI::Instance()->Refresh();
    // Written for each row, so that a value left by an earlier row cannot decide the battle's
    // title.
    WarManager::Instance()->isDungeons = c.dungeonBattle;
    // What the home map sends with every refresh of its stage page.
    auto home = std::make_shared<UItop>();
    home->name = "title";
    home->title = "4";
    // Sent before the switches so that the label already holds the stage title. A screen that
    // failed to set its own title would be caught still showing this one.
    Send(EventName::EVENT_REFRESH_MAINUI, home);
    Switch(c.from);
    driver.frames(1);
    if (c.way == Way::Tab)
        ASSERT_TRUE(driver.press(std::string("UI/main/bottom/tap/") + c.tab));
    else
        Switch(c.to);
    driver.frames(2);
    // The title is worth checking only if the switch arrived, so a wrong screen ends the test
    // here.
    ASSERT_EQ(UI::Instance()->currentScenes, c.to);
    // The stage number is expected after "UI/CURRENTLEVEL" alone; the shop, for example, shows its
    // bare word.
    const std::string stage = std::string(c.key) == "UI/CURRENTLEVEL" ? "4" : "";
    EXPECT_EQ(driver.text("UI/main/top/title"), Localized(c.key) + stage);
    // The label shows its key again when it is re-enabled (the debug panel hides the bars).
    Ui("main")->setActive(false);
    // Turning the bar back on makes the label write its text anew. The title must survive that,
    // stage number included, so setting the visible text once is not enough.
    Ui("main")->setActive(true);
    EXPECT_EQ(driver.text("UI/main/top/title"), Localized(c.key) + stage);
}

// The five tabbed screens are each reached both ways. The battle has no tab and is reached by
// message, once as a normal battle with the stage title and once as a dungeon battle with the
// dungeon title.
INSTANTIATE_TEST_SUITE_P(
    Screens, Titles,
    ::testing::Values(
        TitleCase{"DungeonsByTab", S::Home, S::Dungeons, Way::Tab, "dungeons", false, "UI/DUNGEON"},
        TitleCase{"DungeonsByMessage", S::Home, S::Dungeons, Way::Message, "", false, "UI/DUNGEON"},
        TitleCase{"UpgradesByTab", S::Home, S::Upgrades, Way::Tab, "upgrades", false, "UI/UPGRADES"},
        TitleCase{"UpgradesByMessage", S::Home, S::Upgrades, Way::Message, "", false, "UI/UPGRADES"},
        TitleCase{"CardByTab", S::Home, S::Card, Way::Tab, "card", false, "UI/CARD"},
        TitleCase{"CardByMessage", S::Home, S::Card, Way::Message, "", false, "UI/CARD"},
        TitleCase{"ShopByTab", S::Home, S::Shop, Way::Tab, "shop", false, "UI/SHOP"},
        TitleCase{"ShopByMessage", S::Home, S::Shop, Way::Message, "", false, "UI/SHOP"},
        TitleCase{"HomeByTabFromShop", S::Shop, S::Home, Way::Tab, "home", false, "UI/CURRENTLEVEL"},
        TitleCase{"HomeByMessageFromShop", S::Shop, S::Home, Way::Message, "", false, "UI/CURRENTLEVEL"},
        TitleCase{"HomeByMessageFromABattle", S::War, S::Home, Way::Message, "", false, "UI/CURRENTLEVEL"},
        TitleCase{"BattleFromCard", S::Card, S::War, Way::Message, "", false, "UI/CURRENTLEVEL"},
        TitleCase{"DungeonBattleFromHome", S::Home, S::War, Way::Message, "", true, "UI/DUNGEON"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TaskCase {
    const char* name;
    int index;
    bool finished;
    bool shown;
};

class TaskSlide : public UiScene, public ::testing::WithParamInterface<TaskCase> {};

// The description is a localisation key, and the progress is added after it: 3 of 10 gives the
// translated word followed by " 3/10". The texts are checked even in the row where the slide is
// hidden.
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
    // The slide doubles as the claim button, so it takes presses only for a finished task.
    EXPECT_EQ(Ui("main/top/task/slide")->getComponent<eg::Button>()->interactable, c.finished);
    EXPECT_EQ(driver.text("UI/main/top/task/slide/title"),
              Localized("task/Title") + " " + std::to_string(c.index) + "/5");
    EXPECT_EQ(driver.text("UI/main/top/task/slide/describe"), Localized("UI/UPGRADES") + " 3/10");
}

// The index counts up to the day's five tasks: 0 and 4 still show the slide, while 5 hides it.
INSTANTIATE_TEST_SUITE_P(Days, TaskSlide,
                         ::testing::Values(TaskCase{"FirstOfTheDay", 0, false, true},
                                           TaskCase{"FinishedFourth", 4, true, true},
                                           TaskCase{"AfterTheFifthClaim", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TopBar, AFinishedTaskPopsIn) {
    auto args = std::make_shared<UITaskArg>();
    args->isFinshed = true;
    Send(EventName::EVENT_REFRESH_TASKSLIDE_UI, args);
    // The pop starts inside the send, at a scale of 0.8, and must be back at 1 within 0.2 s.
    EXPECT_FLOAT_EQ(Ui("main/top/task/slide")->localScale().x, 0.8f);
    driver.seconds(0.2);
    EXPECT_FLOAT_EQ(Ui("main/top/task/slide")->localScale().x, 1);
}

TEST_F(TopBar, TheSettingsButtonOpensTheSettingsWindow) {
    // The settings button shows on the home screen, so the test goes there first and lets the
    // switch run.
    Switch(EnumType::ScenesType::Home);
    driver.frames(1);
    ASSERT_TRUE(driver.press("UI/main/top/setting"));
    EXPECT_TRUE(Active("msg/msg_setting"));
}

}  // namespace
}  // namespace ui_test
