// The settings window pressed through real hit-testing: switches mirror the settings, the
// sub-panels start hidden at each opening, and each language button reloads into its language.
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "core/app/Game.h"
#include "core/data/GameData.h"
#include "platform/app/App.h"
#include "platform/scene/Ref.h"
#include "progression/settings/SettingSystem.h"
#include "ui/popups/MsgManager.h"

namespace ui_test {
namespace {

// Presses the settings window's buttons and compares what is drawn with SettingSystem, GameData
// and the Game object. The helpers put the window's path in front of a relative one, and Open and
// Press also run the clock on, so animations have time to settle before a test reads the result.
// The language and delete panels are siblings of main under the window, not children of it. The
// language test goes furthest, through a save and a reload of the scene into a new Game.
constexpr const char* kWindow = "UI/msg/msg_setting/";

class SettingsPopup : public UiScene {
  protected:
    void Open() {
        MsgManager::Instance()->OpenSetting();
        driver.seconds(0.5);
        // A fatal assertion in a helper returns from the helper only; the calling test goes on to
        // its own assertions.
        ASSERT_TRUE(driver.active(std::string(kWindow) + "main"));
    }
    bool Shown(const std::string& path) const { return driver.active(kWindow + path); }
    bool Press(const std::string& path) {
        // The result is kept before time is run on, so callers can assert that the press really
        // clicked and still read a settled window afterwards.
        const bool pressed = driver.press(kWindow + path);
        driver.seconds(0.3);
        return pressed;
    }
    /// The switch's drawing: "cell/on" xor "cell/off".
    bool DrawnOn(const std::string& sw) {
        // Both drawings are read, since looking at "on" alone would miss a switch that shows both
        // or neither. Such a state is reported but does not stop the test.
        const bool on = Shown("main/" + sw + "/cell/on"), off = Shown("main/" + sw + "/cell/off");
        EXPECT_NE(on, off) << sw << " shows exactly one of its states";
        return on;
    }
};

TEST_F(SettingsPopup, OpeningDrawsTheSwitchesAndThePlayerId) {
    // Turns music off before the window is opened, so one switch must be drawn differently from
    // the other two. Drawing all three in a fixed state would fail.
    SettingSystem::Instance()->OnMusic();
    // The id contains something that looks like a text tag; the label has to show it literally.
    GameData::userForeverData->userID = "P-42<sprite=0>";
    Open();
    EXPECT_TRUE(DrawnOn("sound"));
    EXPECT_FALSE(DrawnOn("music"));
    EXPECT_TRUE(DrawnOn("haptic"));
    EXPECT_EQ(driver.text(std::string(kWindow) + "main/id/text"), "ID:P-42<sprite=0>");
    EXPECT_FALSE(Shown("language"));
    EXPECT_FALSE(Shown("delete"));
}

TEST_F(SettingsPopup, WithoutALoginTheIdIsEmpty) {
    // The id can hold no value at all. The label then keeps its prefix with nothing after it.
    GameData::userForeverData->userID.reset();
    Open();
    EXPECT_EQ(driver.text(std::string(kWindow) + "main/id/text"), "ID:");
}

TEST_F(SettingsPopup, PressingASwitchTwiceRestoresTheSettingAndItsDrawing) {
    struct Case {
        const char* sw;
        // A pointer to member lets one loop read three different flags of SettingSystem.
        bool SettingSystem::*value;
    };
    const Case cases[] = {{"sound", &SettingSystem::sound},
                          {"music", &SettingSystem::music},
                          {"haptic", &SettingSystem::haptic}};
    Open();
    // A case expects its setting to be on at the start: the first press turns it off, the second
    // on again. The value and the drawing are checked after both presses, as either could change
    // without the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sw);
        ASSERT_TRUE(Press(std::string("main/") + c.sw));
        EXPECT_FALSE(SettingSystem::Instance()->*c.value);
        EXPECT_FALSE(DrawnOn(c.sw));
        ASSERT_TRUE(Press(std::string("main/") + c.sw));
        EXPECT_TRUE(SettingSystem::Instance()->*c.value);
        EXPECT_TRUE(DrawnOn(c.sw));
    }
}

TEST_F(SettingsPopup, ASubPanelLeftOpenIsHiddenAtTheNextOpening) {
    for (const char* panel : {"language", "delete"}) {
        SCOPED_TRACE(panel);
        Open();
        // The conversion to std::string makes this a comparison of contents; two char pointers
        // would be compared by address.
        ASSERT_TRUE(
            Press(std::string("main/") + (panel == std::string("language") ? "languageBtn" : "deleteBtn")));
        EXPECT_TRUE(Shown(panel));
        // The sub-panel covers the window's own close button; the popup layer closes it.
        MsgManager::Instance()->Close();
        driver.frames(2);
        EXPECT_FALSE(Shown("main"));
        // Both panels are checked in both rounds, so the second round also shows that the language
        // panel from the first has not come back.
        Open();
        EXPECT_FALSE(Shown("language"));
        EXPECT_FALSE(Shown("delete"));
    }
}

TEST_F(SettingsPopup, TheLanguagePanelClosesWithItsOwnButton) {
    Open();
    ASSERT_TRUE(Press("main/languageBtn"));
    ASSERT_TRUE(Press("language/panel/close"));
    EXPECT_FALSE(Shown("language"));
    EXPECT_TRUE(Shown("main"));
}

TEST_F(SettingsPopup, CancellingTheDeletionHidesItAndChangesNothing) {
    // A recognisable amount in the save: had cancelling cleared the data, the 55 coins would be
    // gone.
    GameData::userForeverData->currentCoin = 55;
    Open();
    ASSERT_TRUE(Press("main/deleteBtn"));
    EXPECT_TRUE(Shown("delete"));
    ASSERT_TRUE(Press("delete/panel/cancel"));
    EXPECT_FALSE(Shown("delete"));
    EXPECT_FALSE(driver.engine().quitRequested());
    EXPECT_FALSE(Game::Instance()->isDeleted());
    EXPECT_FLOAT_EQ(GameData::userForeverData->currentCoin, 55);
}

TEST_F(SettingsPopup, ConfirmingTheDeletionQuits) {
    Open();
    ASSERT_TRUE(Press("main/deleteBtn"));
    // Uses the driver directly rather than Press, which would run another 0.3 s after the game has
    // been asked to quit.
    ASSERT_TRUE(driver.press(std::string(kWindow) + "delete/panel/confirm"));
    EXPECT_TRUE(Game::Instance()->isDeleted());
    EXPECT_TRUE(driver.engine().quitRequested());
}

TEST_F(SettingsPopup, ThePrivacyButtonOpensThePage) {
    Open();
    ASSERT_TRUE(Press("main/policy"));
    // Only the number of opened pages is checked, so the address can change without touching this
    // test.
    ASSERT_EQ(driver.engine().app().openedURLs().size(), 1u);
}

struct LanguageCase {
    const char* button;
    EnumType::Language language;
    // The number is written out beside the enumerator, so renumbering the enum fails here. The
    // values follow neither the order of the buttons nor a gapless sequence: zhs is 0, en is 1, id
    // is 18.
    int value;
};

TEST_F(SettingsPopup, EachLanguageButtonSavesItsLanguageAndReloadsTheScene) {
    const LanguageCase cases[] = {
        {"en", EnumType::Language::en, 1},
        {"zhs", EnumType::Language::zhs, 0},
        {"zht", EnumType::Language::zht, 9},
        {"ja", EnumType::Language::ja, 2},
        {"ko", EnumType::Language::ko, 3},
        {"fr", EnumType::Language::fr, 4},
        {"pt", EnumType::Language::pt, 5},
        {"de", EnumType::Language::de, 7},
        {"es", EnumType::Language::es, 8},
        {"th", EnumType::Language::th, 11},
        {"id", EnumType::Language::id, 18},
        // The language already in use still saves and reloads.
        {"id", EnumType::Language::id, 18},
    };
    // The cases run on from one another: each opens the window in the game that the previous
    // reload built, so reloading several times in a row is covered too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A handle rather than the address: the new game may be built where the old one was.
        const eg::Ref<Game> before(Game::Instance());
        Open();
        ASSERT_TRUE(Press("main/languageBtn"));
        // Pressed without the extra time that Press adds, so the next check sees the language as
        // set by the click itself, ahead of the two seconds given to the reload.
        ASSERT_TRUE(driver.press(std::string(kWindow) + "language/panel/" + c.button));
        EXPECT_EQ(static_cast<int>(GameData::userForeverData->thisLanguage), c.value);
        driver.seconds(2);
        ASSERT_NE(Game::Instance(), nullptr);
        // The empty handle proves that the old game was destroyed. The language is then compared a
        // second time, because this value belongs to the reloaded game and not to the click.
        EXPECT_EQ(before.get(), nullptr) << "the scene was reloaded";
        EXPECT_TRUE(Game::Instance()->isGameStart);
        EXPECT_EQ(GameData::userForeverData->thisLanguage, c.language) << "read back from the save";
        EXPECT_TRUE(driver.log().contains("start loading csv: " + std::string(c.button)));
    }
}

}  // namespace
}  // namespace ui_test
