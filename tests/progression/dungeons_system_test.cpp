// Dungeon keys, the entry window's payload, the level opened by a win and the gem reward.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/framework/UIMsgGoDungeonsArgs.h"
#include "progression/cards_systems_fixture.h"
#include "progression/dungeons/DungeonsSystem.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using cards_test::SystemsTest;

// These tests drive the dungeon system through opening a slot, winning and asking for the gems,
// and read the results from the live record, the logged popups and the save file. Opening a slot
// creates its entries in the record's per-slot lists, so it has to come before a test writes
// levels there. A win by itself changes no key, gem or level; the reward request that follows it
// spends the key, pays, opens the next level and saves.
class DungeonsTest : public SystemsTest {
  protected:
    DungeonsSystem* dungeons = nullptr;
    void SetUp() override {
        // The base set-up comes first because it provides the systems object that the next line
        // adds to.
        SystemsTest::SetUp();
        dungeons = systems->addComponent<DungeonsSystem>();
    }
    // Looks the record up at each call instead of keeping a reference, so a test reads whichever
    // record is current.
    UserDungeons& record() { return *GameData::userDungeons; }

    // Gives null both when no popup was logged and when the last one is of another type, so
    // callers assert on it before reading fields.
    std::shared_ptr<UIMsgGoDungeonsArgs> LastEntryWindow() const {
        if (screens->popups.empty()) return nullptr;
        return std::dynamic_pointer_cast<UIMsgGoDungeonsArgs>(screens->popups.back());
    }
    /// Enters dungeon `slot` at `chosen` with `open` levels open and wins it.
    void WinAt(int slot, int open, int chosen) {
        // A new record's lists are empty, so indexing them by slot is valid only after this call
        // has filled them up to that slot.
        dungeons->OpenDungeons(slot);
        record().levelList[static_cast<size_t>(slot)] = open;
        record().inLevelList[static_cast<size_t>(slot)] = chosen;
        dungeons->Win();
    }
};

TEST_F(DungeonsTest, TheEntryWindowShowsTheSlotTheKeysAndTheReward) {
    dungeons->OpenDungeons(0);
    const auto window = LastEntryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->type, EnumType::MsgType::GoDungenons);
    EXPECT_EQ(window->index, 0);
    EXPECT_EQ(window->key, 2) << "a new player holds two keys";
    EXPECT_EQ(window->getgem, 40);
    EXPECT_EQ(record().levelList, std::vector{1});
    EXPECT_EQ(record().inLevelList, std::vector{1});
    EXPECT_EQ(record().inReseList, std::vector{1}) << "the first choice is the tomb race";
    EXPECT_EQ(forever().dungeonsKey, 2) << "entering spends no key";
}

// The lists are indexed by slot, so opening slot 1 on an empty record must also create the entry
// of slot 0, giving two in each list.
TEST_F(DungeonsTest, OpeningTheSecondDungeonFirstGivesBothTheirEntries) {
    dungeons->OpenDungeons(1);
    EXPECT_EQ(record().levelList.size(), 2u);
    EXPECT_EQ(record().inLevelList.size(), 2u);
    EXPECT_EQ(record().inReseList.size(), 2u);
    EXPECT_EQ(dungeons->index, 1);
    ASSERT_NE(LastEntryWindow(), nullptr);
    EXPECT_EQ(LastEntryWindow()->index, 1);
}

TEST_F(DungeonsTest, AnUnknownDungeonOpensNothing) {
    // One value below the range, the first one past its end and one far outside; none of them may
    // grow the lists or show a window.
    for (int slot : {-1, 2, 99}) dungeons->OpenDungeons(slot);
    EXPECT_TRUE(screens->popups.empty());
    EXPECT_TRUE(record().levelList.empty());
}

// Two rounds at 40 gems and one key each take the wallet to 80 gems and the keys from 2 to 0.
TEST_F(DungeonsTest, TwoWinsSpendBothKeysAndTheNextPressOffersTheKeyAd) {
    for (int i = 0; i < 2; ++i) {
        dungeons->OpenDungeons(0);
        dungeons->Win();
        dungeons->GetGem();
    }
    EXPECT_EQ(forever().dungeonsKey, 0);
    EXPECT_EQ(forever().currentGem, 80);

    // The windows of the two won rounds are still logged, and the check for an empty list would
    // fail on them.
    screens->popups.clear();
    dungeons->OpenDungeons(0);
    EXPECT_TRUE(screens->popups.empty()) << "no entry window without a key; the key ad is offered";

    dungeons->GetKey();  // the key ad pays
    EXPECT_EQ(forever().dungeonsKey, 1);
    dungeons->OpenDungeons(0);
    ASSERT_NE(LastEntryWindow(), nullptr);
    EXPECT_EQ(LastEntryWindow()->key, 1);
}

struct Opening {
    const char* name;
    // The highest level already open, and the level that is played.
    int open, chosen;
    int wantOpen;
};

class DungeonLevelOpening : public DungeonsTest, public ::testing::WithParamInterface<Opening> {};

// The open level rises by one only when the chosen level equals it and it is below 10: 5 with 5
// gives 6, 5 with 3 stays 5, and 10 with 10 stays 10. The key and the gems do not depend on that.
TEST_P(DungeonLevelOpening, OnlyWinningTheHighestOpenLevelOpensTheNext) {
    const Opening& o = GetParam();
    WinAt(0, o.open, o.chosen);
    // The next level opens with the payment, so the checks below would still see the old one
    // without this call.
    dungeons->GetGem();
    EXPECT_EQ(record().levelList[0], o.wantOpen);
    EXPECT_EQ(forever().dungeonsKey, 1) << "every win spends a key";
    EXPECT_EQ(forever().currentGem, 40) << "every win pays";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DungeonLevelOpening,
    ::testing::Values(Opening{"FirstLevel", 1, 1, 2}, Opening{"BelowTheHighest", 5, 3, 5},
                      Opening{"TheHighest", 5, 5, 6}, Opening{"NinthOpensTenth", 9, 9, 10},
                      Opening{"TenthIsTheLast", 10, 10, 10}, Opening{"LowerLevelAtTen", 10, 3, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses slot 1 so that slot 0's untouched level can be checked too: the list goes from 1, 1 to 1,
// 2.
TEST_F(DungeonsTest, TheWinTakesEffectWithItsGemsInOneSave) {
    WinAt(1, 1, 1);
    EXPECT_EQ(Saved(), nullptr) << "the win itself saves nothing";
    EXPECT_EQ(forever().dungeonsKey, 2) << "nor spends the key before it is paid";
    EXPECT_EQ(record().levelList, (std::vector{1, 1}));
    dungeons->GetGem();
    const auto saved = Saved();
    // Stops the test before a missing file or a missing part of it is dereferenced.
    ASSERT_TRUE(saved && saved->userForeverData && saved->userDungeons);
    EXPECT_EQ(saved->userForeverData->dungeonsKey, 1);
    EXPECT_EQ(saved->userForeverData->currentGem, 40);
    EXPECT_EQ(saved->userDungeons->levelList, (std::vector{1, 2}));
}

TEST_F(DungeonsTest, TheDoubledRewardPaysTwiceTheGems) {
    WinAt(0, 1, 1);
    dungeons->GetDoubunGem();
    EXPECT_EQ(forever().currentGem, 80);
}

// The first request uses up the win, so the two later ones add nothing; paid separately they would
// bring 40 + 40 + 80 = 160 gems.
TEST_F(DungeonsTest, OneWinPaysOnceHoweverOftenItsRewardIsAskedFor) {
    WinAt(0, 1, 1);
    dungeons->GetGem();
    dungeons->GetGem();
    dungeons->GetDoubunGem();
    EXPECT_EQ(forever().currentGem, 40);
}

TEST_F(DungeonsTest, TheDungeonScreenOpensOnlyOnceUnlockedAndShowsKeysAndChapter) {
    dungeons->OpenDungeonsUI();
    EXPECT_TRUE(screens->scenes.empty());
    EXPECT_TRUE(screens->dungeons.empty());

    dungeons->Unlock();
    ASSERT_TRUE(Saved() && Saved()->userForeverData);
    EXPECT_TRUE(Saved()->userForeverData->isUnlockDungeons);

    // Values unlike a new player's show that the screen's payload is read from the record at the
    // moment of opening.
    forever().timeline = 3;
    forever().dungeonsKey = 5;
    dungeons->OpenDungeonsUI();
    ASSERT_EQ(screens->dungeons.size(), 1u);
    EXPECT_EQ(screens->dungeons[0]->cuttentKey, 5);
    EXPECT_EQ(screens->dungeons[0]->cuttentTl, 3);
    EXPECT_EQ(screens->scenes, std::vector{EnumType::ScenesType::Dungeons});
}

}  // namespace
