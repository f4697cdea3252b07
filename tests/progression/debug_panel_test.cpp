// The test build's cheat panel on the real scene: it exists only with `isTest`, its buttons and
// keys change the game as they say, its number inputs refuse what the tables cannot take, and its
// soldier and food keys act only during a battle, of any kind.
#include <gtest/gtest.h>

#include <string>

#include "battle/map/MapGenerator.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "platform/app/App.h"
#include "platform/app/DebugConsole.h"
#include "platform/core/Time.h"
#include "platform/engine/Input.h"
#include "platform/scene/Object.h"
#include "platform/standins/ServiceFiles.h"
#include "platform/ui/InputField.h"
#include "progression/debug/Debugger.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "progression/home/HomeManger.h"
#include "support/StartupState.h"
#include "support/TestDriver.h"

namespace {

// Drives the cheat panel in the full login scene, by key presses, by button presses and by direct
// calls to Debugger methods. The fixture sets the test flag before the engine starts, waits for
// the panel, and afterwards puts the global state back. Effects are read from the save record, the
// WarManager, the visibility of scene objects, the log and the service files. Tests that need a
// battle start one through StartBattle or through the dungeon system.
class DebugPanel : public ::testing::Test {
  protected:
    // Members are initialized in the order they are declared, so this runs before `driver` loads
    // the scene. Set in SetUp, the flag would come too late for the panel to be there. The bool
    // itself serves only to hold the initializer.
    bool fresh = [] {
        eg::test::ResetStartupState();
        Game::testBuild = true;  // the test build's start flag
        return true;
    }();
    eg::test::TestDriver driver{eg::test::DriverOptions::WithScene("login")};
    const std::string root = "LoadCanvas/debug/";

    // The scene gets two seconds to bring up the panel. If it is missing, the fatal check skips
    // the test body, which would otherwise dereference a null instance in debug().
    void SetUp() override {
        driver.seconds(2);
        ASSERT_NE(Debugger::Instance(), nullptr);
    }
    // The flag, the time scale and the console are global and outlive the driver, so a test that
    // doubled the speed would otherwise pass that on to the next one.
    void TearDown() override {
        Game::testBuild = false;
        eg::Time::setTimeScale(1);
        eg::DebugConsole::stop();
        eg::test::ResetStartupState();
    }
    Debugger& debug() { return *Debugger::Instance(); }
    UserForeverData& save() { return *GameData::userForeverData; }
    // One frame has to run after the press for the game to read the key.
    void Key(const char* key) {
        driver.engine().input().pressKey(key);
        driver.frames(1);
    }
    // The home reset must be finished before the war can start, so it is awaited and CanFightWar
    // is checked ahead of GoWar.
    void StartBattle() {
        auto open = HomeManger::Instance()->HomeReset();
        driver.await(open);
        ASSERT_TRUE(MapGenerator::Instance()->CanFightWar());
        WarManager::Instance()->GoWar();
        ASSERT_TRUE(WarManager::Instance()->isStart);
        driver.frames(2);
    }
};

// A plain TEST, because the DebugPanel fixture would turn the test build on.
TEST(DebugPanelShipped, TheShippedSceneHasNoPanelAndNoConsole) {
    eg::test::ResetStartupState();
    eg::test::TestDriver driver{eg::test::DriverOptions::WithScene("login")};
    driver.seconds(2);
    EXPECT_EQ(Debugger::Instance(), nullptr);
    EXPECT_EQ(driver.find("LoadCanvas/debug"), nullptr);
    EXPECT_FALSE(eg::DebugConsole::started());
    eg::test::ResetStartupState();
}

// The button and the panel take turns: exactly one of them is visible after each press.
TEST_F(DebugPanel, StartsClosedWithTheConsoleAndOpensAndClosesByItsButtons) {
    EXPECT_TRUE(eg::DebugConsole::started());
    EXPECT_TRUE(driver.active(root + "btn"));
    EXPECT_FALSE(driver.active(root + "panel"));
    ASSERT_TRUE(driver.press(root + "btn"));
    EXPECT_FALSE(driver.active(root + "btn"));
    EXPECT_TRUE(driver.active(root + "panel"));
    ASSERT_TRUE(driver.press(root + "panel/close"));
    EXPECT_TRUE(driver.active(root + "btn"));
    EXPECT_FALSE(driver.active(root + "panel"));
}

// The amounts are checked against values read beforehand, so the test does not depend on what a
// new save contains.
TEST_F(DebugPanel, TheCurrencyAndStageKeysGrantTheirAmounts) {
    const int gems = save().currentGem;
    const float coins = save().currentCoin;
    const int stages = save().enemylevel;
    Key("q");
    EXPECT_EQ(save().currentGem, gems + 10000);
    Key("w");
    EXPECT_FLOAT_EQ(save().currentCoin, coins + 1000000);
    Key("e");
    EXPECT_EQ(save().enemylevel, stages + 1);
}

TEST_F(DebugPanel, TheSpeedKeyTogglesBetweenOneAndTwo) {
    Key("t");
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 2);
    Key("t");
    EXPECT_FLOAT_EQ(eg::Time::timeScale(), 1);
}

// The "o" key belongs in this list because it also adds food during a battle.
TEST_F(DebugPanel, SoldierAndFoodKeysDoNothingOutsideABattle) {
    WarManager& war = *WarManager::Instance();
    ASSERT_FALSE(war.isStart);
    const int food = war.foodnum;
    for (const char* key : {"r", "a", "s", "d", "o"}) Key(key);
    EXPECT_EQ(war.foodnum, food);
    EXPECT_TRUE(war.mySoldiers.empty());
}

TEST_F(DebugPanel, DuringABattleFoodIsAddedAndSoldiersAreBoughtWithIt) {
    StartBattle();
    WarManager& war = *WarManager::Instance();
    // Counted first, so the check holds whether or not the battle begins with units.
    const size_t units = war.mySoldiers.size();
    const int food = war.foodnum;
    // Food comes before the soldier so that there is enough to pay for it; the last check then
    // expects less than the raised amount.
    Key("r");
    EXPECT_EQ(war.foodnum, food + 100);
    Key("a");
    EXPECT_EQ(war.mySoldiers.size(), units + 1);
    EXPECT_LT(war.foodnum, food + 100) << "paid with food like the player's button";
}

// Unlocking comes first, then opening and entering dungeon 0.
TEST_F(DebugPanel, InADungeonBattleTheFoodKeyAddsFoodToo) {
    auto& dungeons = *DungeonsSystem::Instance();
    dungeons.Unlock();
    dungeons.OpenDungeons(0);
    dungeons.GoDungeons(0);
    WarManager& war = *WarManager::Instance();
    // The battle does not have to start within the call, so frames run until it does, with a limit
    // of 600 so that a failure cannot hang the test.
    for (int i = 0; i < 600 && !war.isStart; ++i) driver.frames();
    ASSERT_TRUE(war.isStart);
    // Makes sure the key is tried in a dungeon battle and not in an ordinary one.
    ASSERT_TRUE(war.isDungeons);
    const int food = war.foodnum;
    Key("r");
    EXPECT_EQ(war.foodnum, food + 100);
}

// One key hides the panel's button and three interface branches and adds 400 food; the other
// brings them back.
TEST_F(DebugPanel, TheRecordingKeysHideAndShowTheInterfaceButTheEffects) {
    StartBattle();
    const int food = WarManager::Instance()->foodnum;
    Key("o");
    EXPECT_EQ(WarManager::Instance()->foodnum, food + 400);
    EXPECT_FALSE(driver.active(root + "btn"));
    EXPECT_FALSE(driver.active("UI/main"));
    EXPECT_FALSE(driver.active("UI/scenes"));
    EXPECT_FALSE(driver.active("UI/msg"));
    Key("p");
    EXPECT_TRUE(driver.active(root + "btn"));
    // Showing the interface again restores the closed state and does not open the panel.
    EXPECT_FALSE(driver.active(root + "panel"));
    EXPECT_TRUE(driver.active("UI/main"));
    EXPECT_TRUE(driver.active("UI/scenes"));
    EXPECT_TRUE(driver.active("UI/msg"));
}

struct InputCase {
    const char* text;
    bool accepted;
};

// One set of cases runs over three inputs, each described by pointers to its field, its setter and
// the saved value, plus the highest number allowed.
TEST_F(DebugPanel, NumberInputsTakeOnlyWholeNumbersTheTablesHold) {
    struct Field {
        eg::Ref<eg::InputField> Debugger::*input;
        void (Debugger::*set)();
        int UserForeverData::*value;
        int max;
    };
    const Field fields[] = {{&Debugger::tl, &Debugger::SetTl, &UserForeverData::timeline, 6},
                            {&Debugger::level, &Debugger::SetLevel, &UserForeverData::mylevel, 4},
                            {&Debugger::stage, &Debugger::SetmyLevel, &UserForeverData::currentLevel, 10}};
    for (const auto& f : fields) {
        // Named strings, because the cases keep bare pointers into them.
        const std::string top = std::to_string(f.max), over = std::to_string(f.max + 1);
        // The accepted cases differ from one to the next, so each has to change the value. They
        // end on 1, which the refused ones must then leave in place. The last text does not fit a
        // 32-bit int.
        const InputCase cases[] = {{"2", true},  {top.c_str(), true}, {"1", true}, {over.c_str(), false},
                                   {"0", false}, {"-3", false},       {"", false}, {"99999999999", false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("\"") + c.text + "\" into field max " + top);
            ASSERT_TRUE(debug().*f.input);
            (debug().*f.input)->text = c.text;
            const int before = save().*f.value;
            (debug().*f.set)();
            // A new value may start a map load; it is given up to 120 frames to finish before the
            // result is read and the next case begins.
            for (int i = 0; i < 120 && MapGenerator::IsLoading(); ++i) driver.frames();
            if (c.accepted)
                EXPECT_EQ(save().*f.value, std::stoi(c.text));
            else
                EXPECT_EQ(save().*f.value, before);
        }
    }
}

TEST_F(DebugPanel, TypedTextIsFilteredToAWholeNumber) {
    eg::InputField& field = *debug().tl;
    field.setText("");
    // The panel has to be open before its field can be pressed.
    ASSERT_TRUE(driver.press(root + "btn"));
    driver.press(root + "panel/tl");  // a field is no button: the press only focuses it
    ASSERT_TRUE(field.focused);
    // The letter is dropped, so "4", "x", "2" leaves 42.
    for (const char* key : {"4", "x", "2"}) Key(key);
    EXPECT_EQ(field.text, "42");
    Key("backspace");
    EXPECT_EQ(field.text, "4");
    // The label on screen follows the field, and the hint stays hidden while there is text.
    EXPECT_EQ(driver.text(root + "panel/tl/text"), "4");
    EXPECT_FALSE(driver.active(root + "panel/tl/hint"));
}

// Each step writes its starting point straight into the save. Base level 4 is the last of a
// chapter, so the rise from it goes to base level 1 of the next; at chapter 6, level 4, nothing
// changes and a message is logged.
TEST_F(DebugPanel, TheRiseGoesUpABaseLevelThenAChapterAndStopsAtTheTop) {
    save().timeline = 1;
    save().mylevel = 1;
    debug().UPgrade();
    driver.seconds(1);
    EXPECT_EQ(save().mylevel, 2);
    EXPECT_TRUE(save().isUnlockCard);
    EXPECT_TRUE(save().isUnlockShop);

    save().mylevel = 4;
    debug().UPgrade();
    driver.seconds(2);
    EXPECT_EQ(save().timeline, 2);
    EXPECT_EQ(save().mylevel, 1);

    save().timeline = 6;
    save().mylevel = 4;
    eg::LogCapture log;
    debug().UPgrade();
    driver.seconds(1);
    EXPECT_TRUE(log.contains("最高等级了"));
    EXPECT_EQ(save().timeline, 6);
    EXPECT_EQ(save().mylevel, 4);
}

// The language change reloads the scene, so the instance is looked up anew; the test flag is still
// set, and the panel must be built again.
TEST_F(DebugPanel, APanelComesBackAfterALanguageReload) {
    Game::Instance()->ChangeLanguage(EnumType::Language::en);
    driver.seconds(2);
    ASSERT_NE(Debugger::Instance(), nullptr);
    EXPECT_TRUE(driver.active(root + "btn"));
}

TEST_F(DebugPanel, TheTestEventGoesToAppAnalyticsAndTheRatingButtonStartsTheReview) {
    debug().AppAnalyticsDot();
    bool sent = false;
    // Other events may be in the file too. A line without an event name reads as empty and is
    // passed over, and `sent` makes sure that at least one matching line was found.
    for (const auto& line : eg::services::readJsonLines(eg::services::statePath("app_analytics.jsonl")))
        if (line.value("event", "") == "Test") {
            sent = true;
            EXPECT_EQ(line["params"], (nlohmann::json{{"start", 1}}));
        }
    EXPECT_TRUE(sent);
    eg::LogCapture log;
    debug().DebugAppRating();
    driver.seconds(1);
    EXPECT_TRUE(log.contains("点击评价"));
    // The stand-in store has no review flow, so the store page opens instead.
    EXPECT_FALSE(driver.engine().app().openedURLs().empty());
}

// Each case sets its own starting language; Japanese stands for the languages that the switch
// leaves alone.
TEST_F(DebugPanel, TheLanguageSwitchTradesChineseAndEnglishOnly) {
    using L = EnumType::Language;
    const std::pair<L, L> cases[] = {{L::zhs, L::en}, {L::en, L::zhs}, {L::ja, L::ja}};
    for (const auto& [from, to] : cases) {
        save().SetLanguage(from);
        debug().SwitchLanguage();
        EXPECT_EQ(save().thisLanguage, to);
    }
}

}  // namespace
