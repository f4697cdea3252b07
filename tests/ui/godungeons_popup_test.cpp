// The dungeon entry window on the real scene: the choice it shows, the arrows' bounds, and the
// choice written into the save record's lists as the arrows are pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "platform/ui/Image.h"
#include "core/localization/UiLocalization.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "battle/war/WarManager.h"
#include "ui/popups/UIMsgGoDungeons.h"
#include "support/CaseNames.h"

namespace ui_test {

namespace {

using eg::test::PrintTo;

// Opens the dungeon entry window for a slot and checks that its arrows, texts and saved choice
// agree. The choice lives in three lists of the save record, indexed by slot: the unlocked level,
// the chosen level and the chosen race. The fixture fills those entries and opens the window,
// after which tests either read what it shows or press arrows and read the lists back. The last
// test presses start and follows the choice into WarManager.
const std::string kWindow = "UI/msg/msg_godungeons/main/";

class GoDungeonsWindow : public UiScene {
  protected:
    UserDungeons& choice() const { return *GameData::userDungeons; }
    /// The dungeon screen's button for slot `slot`, with the slot's lists set as given.
    void Open(int slot, int unlocked, int level, int race) {
        // The first opening gives the lists an entry for this slot, which the unchecked indexing
        // below needs. The second opening makes the window show the values written in between.
        DungeonsSystem::Instance()->OpenDungeons(slot);
        choice().levelList[slot] = unlocked;
        choice().inLevelList[slot] = level;
        choice().inReseList[slot] = race;
        DungeonsSystem::Instance()->OpenDungeons(slot);
        driver.seconds(0.2);
    }
    bool Pressable(const std::string& part) const { return driver.interactable(kWindow + part); }
    // Sprites are compared by pointer with what GameAsset loads for a race name, so this relies on
    // one race giving the same sprite each time.
    GameAsset::SpritePtr RaceIcon() const {
        return driver.find(kWindow + "race/image")->getComponent<eg::Image>()->sprite;
    }
};

// Chapter, unlocked level, chosen level and race index are the inputs; the four flags tell which
// arrows should be pressable.
struct ArrowCase {
    const char* name;
    int chapter, unlocked, level, race;
    bool levelLeft, levelRight, raceLeft, raceRight;
};

class GoDungeonsArrows : public GoDungeonsWindow, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(GoDungeonsArrows, EachArrowIsPressableOnlyWithinItsBounds) {
    const ArrowCase& c = GetParam();
    GameData::userForeverData->timeline = c.chapter;
    Open(1, c.unlocked, c.level, c.race);
    ASSERT_TRUE(driver.active("UI/msg/msg_godungeons"));
    EXPECT_EQ(driver.text(kWindow + "level/level"), std::to_string(c.level));
    // Levels run from 1 to the unlocked one. With 5 unlocked, level 3 allows both directions and
    // level 5 only the left.
    EXPECT_EQ(Pressable("level/left"), c.levelLeft);
    EXPECT_EQ(Pressable("level/right"), c.levelRight);
    // Races run from 0 to the chapter number, but no further than 6. Chapter 2 stops at race 2,
    // and chapter 7 still stops at 6. An index of 42 is past the end, so only the way back is
    // open.
    EXPECT_EQ(Pressable("race/left"), c.raceLeft);
    EXPECT_EQ(Pressable("race/right"), c.raceRight);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, GoDungeonsArrows,
    ::testing::Values(ArrowCase{"FirstEntry", 1, 1, 1, 1, false, false, true, false},
                      ArrowCase{"BelowTheUnlockedLevel", 1, 5, 3, 0, true, true, false, true},
                      ArrowCase{"AtTheUnlockedLevel", 2, 5, 5, 2, true, false, true, false},
                      ArrowCase{"AtTheLastLevel", 6, 10, 10, 6, true, false, true, false},
                      ArrowCase{"AfterTheLastChapter", 7, 10, 9, 6, true, true, true, false},
                      ArrowCase{"DamagedRaceIndex", 3, 2, 1, 42, false, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoDungeonsWindow, ShowsTheDungeonTheRewardAndTheKeys) {
    GameData::userForeverData->dungeonsKey = 1;
    Open(0, 1, 1, 1);
    EXPECT_EQ(driver.find(kWindow + "header/title")->getComponent<UiLocalization>()->keyShow,
              "Dungeons/GBRQ");
    EXPECT_EQ(driver.text(kWindow + "reward/text"), "40");
    EXPECT_EQ(driver.text(kWindow + "keys/text"), "1/2");
    EXPECT_EQ(RaceIcon(), GameAsset::LoadRaceIconByName("tomb"));
    // Opened again for the other slot without closing first: title and icon must both follow the
    // new slot.
    Open(1, 1, 1, 0);
    EXPECT_EQ(driver.find(kWindow + "header/title")->getComponent<UiLocalization>()->keyShow,
              "Dungeons/XJZB");
    EXPECT_EQ(RaceIcon(), GameAsset::LoadRaceIconByName("human"));
}

TEST_F(GoDungeonsWindow, TheArrowsWriteTheChoiceAndStopAtTheirBounds) {
    GameData::userForeverData->timeline = 2;
    Open(0, 3, 1, 1);
    // Two presses take level 1 to 3, and the other two find the arrow disabled. Results are
    // ignored because some of these presses are meant to have no effect.
    for (int i = 0; i < 4; ++i) driver.press(kWindow + "level/right");
    EXPECT_EQ(choice().inLevelList[0], 3) << "never above the unlocked level";
    EXPECT_EQ(driver.text(kWindow + "level/level"), "3");
    EXPECT_FALSE(Pressable("level/right"));
    for (int i = 0; i < 4; ++i) driver.press(kWindow + "level/left");
    EXPECT_EQ(choice().inLevelList[0], 1);
    EXPECT_FALSE(Pressable("level/left"));

    // Starting from race 1, one press reaches the bound of 2 and the rest change nothing.
    for (int i = 0; i < 3; ++i) driver.press(kWindow + "race/right");
    EXPECT_EQ(choice().inReseList[0], 2) << "in chapter 2: human, tomb and goblin";
    EXPECT_EQ(RaceIcon(), GameAsset::LoadRaceIconByName("goblin"));
    for (int i = 0; i < 3; ++i) driver.press(kWindow + "race/left");
    EXPECT_EQ(choice().inReseList[0], 0);
    // Only the chosen level moved. The list also still has one entry, since no slot but 0 was
    // opened.
    EXPECT_EQ(choice().levelList, std::vector{3}) << "the unlocked level is the dungeon's, not the window's";

    // Called directly, past what the arrows allow, the choice still holds.
    auto* window = driver.find("UI/msg/msg_godungeons")->getComponent<UIMsgGoDungeons>();
    // These calls skip the buttons' pressable state, so the methods have to keep the lower bounds,
    // race 0 and level 1, on their own.
    window->RaceLeft();
    window->Left();
    EXPECT_EQ(choice().inReseList[0], 0);
    EXPECT_EQ(choice().inLevelList[0], 1);
}

TEST_F(GoDungeonsWindow, TheStartButtonClosesTheWindowAndStartsTheChosenDungeon) {
    GameData::userForeverData->isUnlockDungeons = true;
    Open(1, 2, 2, 0);
    ASSERT_TRUE(driver.press(kWindow + "okBtn"));
    // Leaves time for the window to close and the battle to start before either is checked.
    driver.seconds(2);
    EXPECT_FALSE(driver.active("UI/msg/msg_godungeons"));
    EXPECT_TRUE(WarManager::Instance()->isStart);
    EXPECT_TRUE(WarManager::Instance()->isDungeons);
    // Race index 0 in the saved choice reaches the battle as the name "human".
    EXPECT_EQ(WarManager::Instance()->myRace, "human");
    EXPECT_EQ(WarManager::Instance()->mylevel > 0, true);
    EXPECT_EQ(GameData::userForeverData->dungeonsKey, 2) << "entering spends no key";
}

}  // namespace
}  // namespace ui_test
