// The battle result window on the real scene: what it shows for each kind of result, and that its
// buttons pay the battle's coins exactly once however they are pressed.
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "battle/war/WarManager.h"
#include "core/app/Game.h"
#include "platform/standins/ads/LocalAdNetwork.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/localization/UiLocalization.h"
#include "ui/popups/UIMsgEndwar.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Ends a battle with chosen coins and outcome, then checks the result window that EndWar opens.
// The fixture writes the battle state into WarManager and the player's progress into the save
// record, and the tests press buttons by their scene path. Layout cases compare which panel and
// buttons appear, while the payment tests compare the coin balance before and after. Progress must
// be written before EndBattle, because the window picks its layout when it opens. After a button
// is pressed, time has to pass for the closing zoom before the window counts as gone.
constexpr const char* kWindow = "UI/msg/msg_endwar";

class EndwarWindow : public UiScene {
  protected:
    WarManager& war() const { return *WarManager::Instance(); }
    UserForeverData& save() const { return *GameData::userForeverData; }

    /// A stopped normal battle with `coins` dropped, ended as the sunk egg ends it.
    void EndBattle(float coins, bool won) {
        // The outcome and coins are stored before EndWar, which ends the battle with the values it
        // finds there.
        war().isDungeons = false;
        war().isStart = false;
        war().coin = coins;
        war().iswin = won;
        war().EndWar();
        driver.seconds(0.2);  // the open zoom
    }
    bool Shown(const std::string& part) const {
        return driver.active(std::string(kWindow) + "/main/" + part);
    }
};

// Chapter, levels, outcome and pass are the inputs; the last three flags are what the window
// should then show.
struct LayoutCase {
    const char* name;
    int chapter, baseLevel, soldier2;
    bool won, pass;
    bool confetti, award, ad;
};

class EndwarLayout : public EndwarWindow, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EndwarLayout, ShowsThePanelTextAndButtonsOfTheResult) {
    const LayoutCase& c = GetParam();
    save().timeline = c.chapter;
    save().mylevel = c.baseLevel;
    save().soldierLevel2 = c.soldier2;
    save().isPass = c.pass;
    EndBattle(1234.4f, c.won);
    ASSERT_TRUE(driver.active(kWindow));
    // The ordinary result and the chapter pass are two panels of which exactly one is shown,
    // chosen by the pass flag and not by the outcome.
    EXPECT_EQ(Shown("end"), !c.pass);
    EXPECT_EQ(Shown("pass"), c.pass);
    EXPECT_EQ(Shown("text"), c.won) << "the win text";
    // The effect object may not exist at all, which counts as no confetti.
    eg::Object* confetti = driver.find("vfx_confeti");
    EXPECT_EQ(confetti && confetti->activeInHierarchy(), c.confetti);
    // The buttons and the coin text belong to the ordinary panel, so a row with the pass set
    // leaves its award and ad flags unchecked.
    if (!c.pass) {
        EXPECT_EQ(Shown("end/award"), c.award);
        EXPECT_EQ(Shown("end/AdBtn"), c.ad);
        EXPECT_EQ(Shown("end/okBtn"), true);
        EXPECT_EQ(driver.text(std::string(kWindow) + "/main/end/coin/text"),
                  Utility::CaculateStringNum(1234.4f, false));
    }
}

// The award button needs chapter 1, base level 1 and no second soldier together. From that row,
// moving to chapter 2 or setting soldier2 to 1 is enough to bring the double button in its place.
INSTANTIATE_TEST_SUITE_P(
    Results, EndwarLayout,
    ::testing::Values(
        LayoutCase{"WonStage", 1, 2, 1, true, false, true, false, true},
        LayoutCase{"LostWithCoins", 2, 1, 0, false, false, false, false, true},
        LayoutCase{"ChapterFinished", 1, 4, 3, true, true, true, false, false},
        LayoutCase{"FirstBattlesOnlyCollect", 1, 1, 0, true, false, true, true, false},
        LayoutCase{"BaseLevelOneInChapterTwoMayDouble", 2, 1, 0, true, false, true, false, true},
        LayoutCase{"SecondSoldierUnlockedMayDouble", 1, 1, 1, false, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A player who has unlocked nothing yet collects with the two buttons side by side: the second one
// stands where the double button stands for everyone else, and covers no part of the first.
TEST_F(EndwarWindow, TheFirstBattlesCollectButtonsStandSideBySide) {
    save().timeline = 1;
    save().mylevel = 1;
    EndBattle(75, true);
    driver.seconds(0.5);  // the zoom has settled
    const std::string end = std::string(kWindow) + "/main/end/";
    ASSERT_TRUE(driver.active(end + "award"));
    ASSERT_FALSE(driver.active(end + "AdBtn"));
    const eg::Rect award = driver.find(end + "award")->worldRect();
    const eg::Rect ok = driver.find(end + "okBtn")->worldRect();
    // The double button is inactive here, yet its rectangle can still be read and marks the place
    // the award button must take.
    EXPECT_EQ(award, driver.find(end + "AdBtn")->worldRect());
    EXPECT_FLOAT_EQ(award.y, ok.y) << "on one row";
    // Strictly greater than the right edge of the other button, so touching edges would fail too.
    EXPECT_GT(award.x, ok.x + ok.w) << "to the right of the other, with a gap";
}

struct CollectCase {
    const char* name;
    const char* button;  // under the window's "main"
    int baseLevel;
    bool won;
};

class EndwarCollect : public EndwarWindow, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(EndwarCollect, ADoubleTapPaysTheCoinsOnceAndTheBattleCloses) {
    const CollectCase& c = GetParam();
    save().mylevel = c.baseLevel;
    // A balance other than zero shows that the payment is added and does not replace what was
    // there.
    save().currentCoin = 10;
    EndBattle(40.5f, c.won);
    const std::string path = std::string(kWindow) + "/main/" + c.button;
    ASSERT_TRUE(driver.press(path));
    EXPECT_TRUE(driver.find(path)->activeInHierarchy()) << "still zooming out";
    // Whether this press is accepted is left open; only its effect on the balance matters, so its
    // result is not asserted.
    driver.press(path);  // the second tap lands on the closing window
    driver.seconds(1);
    // One payment gives 10 + 40 = 50. A second one would give 90, and rounding the half up would
    // give 51.
    EXPECT_FLOAT_EQ(save().currentCoin, 10 + 40) << "40.5 is made whole, ties to even";
    EXPECT_FALSE(driver.active(kWindow));
    EXPECT_FALSE(war().IsCoinDue());
    // With nothing due any more, a direct call must leave the balance at 50.
    war().GetCoin();  // a late payout of the same battle
    EXPECT_FLOAT_EQ(save().currentCoin, 50);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndwarCollect,
                         ::testing::Values(CollectCase{"Collect", "end/okBtn", 2, true},
                                           CollectCase{"LostBattleIsPaidAllTheSame", "end/okBtn", 2, false},
                                           CollectCase{"FirstBattlesCollect", "end/award", 1, true},
                                           CollectCase{"CloseButton", "close", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndwarWindow, WithTheAdSwitchOffTheDoubleButtonDoesNothingAndCollectStillPays) {
    ASSERT_TRUE(MiscData::isAdNetwork) << "the network is up: only the switch keeps the video away";
    Game::Instance()->isAdNetwork = false;
    save().mylevel = 2;
    EndBattle(60, true);
    // The press itself succeeds: the button stays enabled, and the switch takes away only its
    // effect.
    ASSERT_TRUE(driver.press(std::string(kWindow) + "/main/end/AdBtn"));
    driver.seconds(1);
    EXPECT_EQ(driver.find(eg::LocalAdNetwork::kRewardedScreen), nullptr) << "no video";
    EXPECT_TRUE(driver.active(kWindow));
    // The refused video must neither pay nor use up the coins, since the collect button pays the
    // full 60 afterwards.
    EXPECT_FLOAT_EQ(save().currentCoin, 0);
    ASSERT_TRUE(driver.press(std::string(kWindow) + "/main/end/okBtn"));
    driver.seconds(1);
    EXPECT_FLOAT_EQ(save().currentCoin, 60);
}

TEST_F(EndwarWindow, ThePassMovesToTheNextChapterWithoutPayingTheCoins) {
    save().timeline = 2;
    save().mylevel = 4;
    save().currentLevel = 10;
    save().isPass = true;
    // Old balance and battle coins differ, so a wrong result tells its cause: 500 means no reset,
    // 300 means the battle was paid after it.
    save().currentCoin = 500;
    EndBattle(300, true);
    ASSERT_TRUE(driver.press(std::string(kWindow) + "/main/pass/btn"));
    driver.seconds(3);
    EXPECT_EQ(save().timeline, 3);
    EXPECT_EQ(save().mylevel, 1);
    EXPECT_EQ(save().currentLevel, 1);
    EXPECT_FALSE(save().isPass);
    EXPECT_FLOAT_EQ(save().currentCoin, 0) << "the chapter's coins are reset, the battle's not paid";
    EXPECT_FALSE(driver.active(kWindow));
    // A zero balance alone would not show this, because coins still due could be paid into the new
    // chapter later.
    EXPECT_FALSE(war().IsCoinDue()) << "a late doubled-coins reward finds nothing to pay";
}

TEST_F(EndwarWindow, ThePassOfTheLastChapterPaysTheCoinsAndKeepsTheChapter) {
    // Chapter 6 has no successor, so the same button takes the ordinary payment path: 500 + 300 =
    // 800, with no reset of level or base.
    save().timeline = 6;
    save().mylevel = 4;
    save().currentLevel = 10;
    save().enemylevel = 10;
    save().isPass = true;
    save().currentCoin = 500;
    EndBattle(300, true);
    ASSERT_TRUE(driver.press(std::string(kWindow) + "/main/pass/btn"));
    driver.seconds(3);
    EXPECT_EQ(save().timeline, 6);
    EXPECT_EQ(save().currentLevel, 10) << "the chapter's progress stays";
    EXPECT_EQ(save().mylevel, 4);
    EXPECT_FLOAT_EQ(save().currentCoin, 800) << "paid as after any other battle";
    ASSERT_TRUE(driver.active("UI/msg/msg_top")) << "the tip says that more is coming";
    EXPECT_EQ(driver.find("UI/msg/msg_top/panel/text")->getComponent<UiLocalization>()->keyShow,
              "Upgrades/Coming soon");
    EXPECT_FALSE(driver.active(kWindow));
}

}  // namespace
}  // namespace ui_test
