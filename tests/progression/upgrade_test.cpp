// Upgrades, the base-level rise with its unlocks, and the chapter change, on the home map's scene.
#include <gtest/gtest.h>

#include "core/data/Formula.h"
#include "home_fixture.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using hometest::HomeFixture;

// Runs the purchases, the base-level rise and the chapter change through the home scene's upgrades
// object, and checks the live save record, the record read back from disk, the messages sent and
// the map. Most tests follow one path: write the starting levels and coins into save(), call the
// upgrade, let Settle carry the delayed work through, then compare. Checks placed before Settle
// pin down what must already be true when the call returns. The price table serves two tests, one
// with exactly the price in hand and one with a coin less, so both sides of each price limit are
// covered.
enum class Buy { Soldier2, Soldier3, Food, Health, Rise };

// One purchase and what it must change. The level is a pointer to member, so one test body can
// write and read whichever save field the row upgrades, on the live record and on the saved copy
// alike. For example, ch1_food_from10 sets foodLevel to 10 with 46 coins and expects level 11 and
// 0 coins.
struct CostCase {
    const char* name;
    int chapter;
    Buy buy;
    int UserForeverData::*level;
    int before;
    // Whole prices of this size are exact in a float, so the price less one is exact too: 150000
    // gives 149999, not a rounded neighbour.
    float cost;
    // What the base-level rise opens; the other upgrades open nothing.
    bool card = false, shop = false, dungeons = false, review = false;
};

using F = UserForeverData;

// Soldier and rise prices double from chapter 1 to chapter 2 (50 to 100, 750 to 1500), while the
// food and health rows present in both chapters cost the same. A rise costs ten times more per
// base level: 750, 7500, 75000. The chapter 2 rises leave the four feature flags false, so a rise
// from level 1 or 2 opens features in chapter 1 only.
const CostCase kCosts[] = {
    {"ch1_soldier2_from0", 1, Buy::Soldier2, &F::soldierLevel2, 0, 50},
    {"ch1_soldier2_from3", 1, Buy::Soldier2, &F::soldierLevel2, 3, 50000},
    {"ch1_soldier3_from0", 1, Buy::Soldier3, &F::soldierLevel3, 0, 100},
    {"ch1_food_from1", 1, Buy::Food, &F::foodLevel, 1, 10},
    {"ch1_food_from10", 1, Buy::Food, &F::foodLevel, 10, 46},
    {"ch1_hp_from1", 1, Buy::Health, &F::hpLevel, 1, 224},
    {"ch1_hp_from10", 1, Buy::Health, &F::hpLevel, 10, 324},
    {"ch1_rise_from1", 1, Buy::Rise, &F::mylevel, 1, 750, true, true, false, false},
    {"ch1_rise_from2", 1, Buy::Rise, &F::mylevel, 2, 7500, false, false, true, true},
    {"ch1_rise_from3", 1, Buy::Rise, &F::mylevel, 3, 75000},
    {"ch2_soldier2_from0", 2, Buy::Soldier2, &F::soldierLevel2, 0, 100},
    {"ch2_soldier2_from3", 2, Buy::Soldier2, &F::soldierLevel2, 3, 100000},
    {"ch2_soldier3_from0", 2, Buy::Soldier3, &F::soldierLevel3, 0, 200},
    {"ch2_food_from1", 2, Buy::Food, &F::foodLevel, 1, 10},
    {"ch2_hp_from10", 2, Buy::Health, &F::hpLevel, 10, 324},
    {"ch2_rise_from1", 2, Buy::Rise, &F::mylevel, 1, 1500},
    {"ch2_rise_from2", 2, Buy::Rise, &F::mylevel, 2, 15000},
    {"ch2_rise_from3", 2, Buy::Rise, &F::mylevel, 3, 150000},
};

class UpgradeCost : public HomeFixture, public ::testing::WithParamInterface<CostCase> {
  protected:
    void Prepare(float coins) {
        const auto& c = GetParam();
        save().timeline = c.chapter;
        save().mylevel = 3;  // room for the soldier kinds
        // This write must follow the one to mylevel. In the rise rows the pointer names mylevel
        // itself, so ch1_rise_from1 ends with 1; in the other order every rise would start from 3
        // and meet the wrong price.
        save().*c.level = c.before;
        save().currentCoin = coins;
    }
    // The method numbers run one behind the save fields: UnlockSoloier1 raises soldierLevel2 and
    // UnlockSoloier2 raises soldierLevel3. A new Buy value needs its own case here, or the press
    // does nothing.
    void Press(Buy buy) {
        switch (buy) {
            case Buy::Soldier2:
                return upgrades->UnlockSoloier1();
            case Buy::Soldier3:
                return upgrades->UnlockSoloier2();
            case Buy::Food:
                return upgrades->UpgradeFoodLevel();
            case Buy::Health:
                return upgrades->UpgradeHpLevel();
            case Buy::Rise:
                return upgrades->Age();
        }
    }
};

TEST_P(UpgradeCost, ChargesItsCostRaisesTheLevelSavesAndOpensItsFeatures) {
    const auto& c = GetParam();
    // The purse holds exactly the price, which proves that an equal amount is enough. The zero
    // balance below then proves that the whole price was taken.
    Prepare(c.cost);
    Press(c.buy);
    Settle();
    EXPECT_EQ(save().*c.level, c.before + 1);
    EXPECT_FLOAT_EQ(save().currentCoin, 0);
    auto saved = Saved();
    // Stops the test when no save exists, because the lines below dereference the record.
    ASSERT_TRUE(saved) << "a bought upgrade is saved at once";
    EXPECT_EQ((*saved).*c.level, c.before + 1);
    EXPECT_FLOAT_EQ(saved->currentCoin, 0);
    // Rows that name no flags expect false here, so a food or soldier purchase that opened a
    // feature would fail too.
    EXPECT_EQ(saved->isUnlockCard, c.card);
    EXPECT_EQ(saved->isUnlockShop, c.shop);
    EXPECT_EQ(saved->isUnlockDungeons, c.dungeons);
    EXPECT_EQ(static_cast<bool>(upgrades->action), c.review) << "the review prompt ends the transition";
    ASSERT_TRUE(Last<UIUpgradesArgs>("UpgradeLeftUI")) << "the screen shows the new level";
}

TEST_P(UpgradeCost, OneCoinShortChangesAndSavesNothing) {
    const auto& c = GetParam();
    // One coin below the limit: the cheapest rows run with 9 coins against a price of 10.
    Prepare(c.cost - 1);
    Press(c.buy);
    Settle();
    EXPECT_EQ(save().*c.level, c.before);
    EXPECT_FLOAT_EQ(save().currentCoin, c.cost - 1);
    EXPECT_FALSE(Saved());
    EXPECT_FALSE(save().isUnlockCard || save().isUnlockShop || save().isUnlockDungeons);
}

// The row's name becomes the last part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Chapters1And2, UpgradeCost, ::testing::ValuesIn(kCosts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeFixture, TheRiseReloadsTheHomeMapWithTheNewBaseLevel) {
    // The price of a rise from base level 1 in chapter 1, which is where the fixture's save
    // starts.
    save().currentCoin = 750;
    reddot->rightdot = true;
    upgrades->Age();
    // Checked before Settle: the dot goes out inside the call, not with the reload.
    EXPECT_FALSE(reddot->rightdot);
    Settle();
    EXPECT_EQ(LabelText(map->mylevevl), "Lv.2");
    EXPECT_FALSE(map->myegghp->activeSelf());
    EXPECT_TRUE(map->CanFightWar());
    auto sceneChanges = Keys({"ChangeScent"});
    EXPECT_EQ(sceneChanges.size(), 1u);
    int looks = 0;
    // An object marked for destruction can still be listed among the roots, so only those not
    // marked count as left behind.
    for (auto* root : driver->engine().scene().roots())
        looks += root->name() == "icon_soldier1" && !root->destroyRequested();
    EXPECT_EQ(looks, 0) << "with no transition to show them, the soldier looks do not pile up";
}

TEST_F(HomeFixture, ARefusedRiseStillClearsItsRedDot) {
    save().currentCoin = 749;
    reddot->rightdot = true;
    upgrades->Age();
    Settle();
    EXPECT_FALSE(reddot->rightdot);
    EXPECT_EQ(save().mylevel, 1);
}

TEST_F(HomeFixture, TheRiseIsRefusedWhileAMapLoads) {
    // Far more than the 750 needed, so only the running load can be the reason for the refusal.
    save().currentCoin = 100000;
    auto load = map->OpenMap("human_1", 0, "");
    ASSERT_TRUE(MapGenerator::IsLoading());
    upgrades->Age();
    EXPECT_EQ(save().mylevel, 1);
    EXPECT_FLOAT_EQ(save().currentCoin, 100000);
    Settle();
    EXPECT_EQ(save().mylevel, 1) << "a refused rise does not come back later";
    EXPECT_FALSE(Saved());
    upgrades->Age();  // once the load is done the rise goes through
    // Read without a Settle, because the level rises within the call itself.
    EXPECT_EQ(save().mylevel, 2);
}

TEST_F(HomeFixture, TheChapterChangeWaitsForARunningLoad) {
    // The chapter change needs this pass and uses it up; without it the call changes nothing.
    save().isPass = true;
    save().currentCoin = 500;
    home->HomeReset();  // as the battle's close does right before the pass
    ASSERT_TRUE(MapGenerator::IsLoading());
    // Unlike a rise, which is dropped during a load, this request is kept and carried out
    // afterwards. Both taps must lead to one change, from chapter 1 to 2 and not to 3.
    upgrades->ChangeChapter();
    upgrades->ChangeChapter();  // a double tap
    EXPECT_EQ(save().timeline, 1) << "nothing changes while the load runs";
    EXPECT_FLOAT_EQ(save().currentCoin, 500);
    Settle();
    Settle();
    EXPECT_EQ(save().timeline, 2) << "one chapter, not two";
    EXPECT_FALSE(save().isPass);
    EXPECT_EQ(save().mapName(), "tomb_1");
    EXPECT_TRUE(map->CanFightWar());
}

TEST_F(HomeFixture, TheChapterChangeResetsTheChapterAndKeepsEverythingElse) {
    auto& f = save();
    // The starting values differ from the ones a reset gives, so a field that the change forgets
    // shows up in the checks.
    f.timeline = 1, f.mylevel = 4, f.isPass = true;
    f.currentCoin = 5000, f.currentGem = 77, f.dungeonsKey = 4;
    f.currentLevel = 10, f.enemylevel = 10, f.foodLevel = 12, f.hpLevel = 9;
    f.soldierLevel2 = 4, f.soldierLevel3 = 3;
    f.isUnlockCard = f.isUnlockShop = f.isUnlockDungeons = f.isUnlockUpgrades = true;
    upgrades->ChangeChapter();
    // Read straight after the call: with no load running, the reset and its save are done before
    // it returns, and only the map follows later.
    const auto saved = Saved();
    // The same checks run on the live record and on the saved one, so neither can lag behind the
    // other. A missing save arrives as a null pointer and stops at the first assertion.
    for (const auto* record : {&save(), saved.get()}) {
        ASSERT_NE(record, nullptr) << "the change is saved at once";
        EXPECT_EQ(record->timeline, 2);
        EXPECT_EQ(record->mylevel, 1);
        EXPECT_FLOAT_EQ(record->currentCoin, 0);
        EXPECT_EQ(record->currentLevel, 1);
        EXPECT_EQ(record->enemylevel, 1);
        EXPECT_EQ(record->foodLevel, 1);
        EXPECT_EQ(record->hpLevel, 1);
        // Soldier levels go back to 0, the other levels to 1.
        EXPECT_EQ(record->soldierLevel2, 0);
        EXPECT_EQ(record->soldierLevel3, 0);
        EXPECT_FALSE(record->isPass);
        EXPECT_EQ(record->currentGem, 77);
        EXPECT_EQ(record->dungeonsKey, 4);
        EXPECT_TRUE(record->isUnlockCard && record->isUnlockShop && record->isUnlockDungeons &&
                    record->isUnlockUpgrades);
    }
    Settle();
    EXPECT_EQ(save().mapName(), "tomb_1");
    ASSERT_TRUE(map->mapData);
    EXPECT_EQ(map->mapData->treeName, "tree_dead") << "the tombs' first stage is open";
    EXPECT_EQ(LabelText(map->mylevevl), "Lv.1");
    EXPECT_TRUE(map->CanFightWar());
    upgrades->ChangeChapter();  // the pass is used up
    Settle();
    EXPECT_EQ(save().timeline, 2);
}

struct NoChangeCase {
    const char* name;
    int chapter;
    bool isPass;
};

class NoChapterChange : public HomeFixture, public ::testing::WithParamInterface<NoChangeCase> {};

TEST_P(NoChapterChange, LeavesTheChaptersProgressAlone) {
    const auto& c = GetParam();
    // A reference to the live record, so the checks at the end see whatever the call wrote.
    auto& f = save();
    f.timeline = c.chapter, f.isPass = c.isPass, f.mylevel = 4, f.currentLevel = 10, f.currentCoin = 900;
    f.foodLevel = 7;
    upgrades->ChangeChapter();
    Settle();
    EXPECT_EQ(f.timeline, c.chapter);
    EXPECT_EQ(f.isPass, c.isPass);
    EXPECT_EQ(f.mylevel, 4);
    EXPECT_EQ(f.currentLevel, 10);
    EXPECT_EQ(f.foodLevel, 7);
    EXPECT_FLOAT_EQ(f.currentCoin, 900);
    EXPECT_FALSE(Saved());
}

// Each row blocks the change for its own reason: chapter 3 has a next chapter but no pass, chapter
// 6 has the pass but no next chapter, and 9 lies beyond the range and must stay 9 rather than be
// pulled back to a valid number.
INSTANTIATE_TEST_SUITE_P(Cases, NoChapterChange,
                         ::testing::Values(NoChangeCase{"withoutThePass", 3, false},
                                           NoChangeCase{"lastChapter", 6, true},
                                           NoChangeCase{"damagedChapterPastTheLast", 9, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeFixture, TheUpgradeScreenGetsEveryLevelAndCost) {
    auto& f = save();
    f.timeline = 1, f.mylevel = 4, f.isPass = true, f.foodLevel = 10, f.hpLevel = 10;
    f.soldierLevel2 = 1, f.soldierLevel3 = 0;
    reddot->leftdot = true;
    upgrades->Refresh();
    auto left = Last<UIUpgradesArgs>("UpgradeLeftUI");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->timeline, 1);
    EXPECT_EQ(left->ear, 4);
    EXPECT_EQ(left->hp, 56);
    EXPECT_FLOAT_EQ(left->foodspped, 0.48f);
    EXPECT_FLOAT_EQ(left->foodsppdNeed, 46);
    EXPECT_FLOAT_EQ(left->hpNeed, 324);
    // Soldier level 1 costs ten times level 0: 50 x 10.
    EXPECT_FLOAT_EQ(left->unlock1Need, 500);
    EXPECT_FLOAT_EQ(left->unlock2Need, 100);
    EXPECT_FLOAT_EQ(left->upgreadNeed, 750000) << "base level 4: 1500 x 10 x 10 x 10, halved in chapter 1";
    EXPECT_TRUE(left->leftBot);
    EXPECT_FALSE(left->rightBot);
    EXPECT_TRUE(left->isMax);
    EXPECT_TRUE(left->isPassLv5);

    f.hpLevel = 1, f.mylevel = 2;
    upgrades->Refresh();
    EXPECT_EQ(Last<UIUpgradesArgs>("UpgradeLeftUI")->hp, 2);
    EXPECT_FLOAT_EQ(Last<UIUpgradesArgs>("UpgradeLeftUI")->upgreadNeed, 7500)
        << "base level 2: 1500 x 10, halved";

    upgrades->OpenDetail();
    auto right = Last<UIUpgradesArgs>("UpgradeRightUI");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->ear, 2);
    EXPECT_FLOAT_EQ(right->upgreadNeed, 7500);
    EXPECT_FALSE(right->isMax);
    EXPECT_EQ(right->hp, 0) << "the detail carries the base-level fields only";
    EXPECT_FLOAT_EQ(right->foodsppdNeed, 0);
}

TEST_F(HomeFixture, TheUpgradeTabOpensOnlyOnceUnlocked) {
    reddot->leftdot = true;
    upgrades->OpenUpgradeUI();
    EXPECT_TRUE(Keys().empty());
    EXPECT_TRUE(reddot->leftdot);

    upgrades->Unlock();
    ASSERT_TRUE(Saved());
    EXPECT_TRUE(Saved()->isUnlockUpgrades);
    upgrades->OpenUpgradeUI();
    // The list covers the whole test, so it also shows that Unlock sent no message. The screen's
    // data goes out before the scene change.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"UpgradeLeftUI", "ChangeScent"}));
    EXPECT_EQ(Last<ScenesDataArgs>("ChangeScent")->type, EnumType::ScenesType::Upgrades);
    EXPECT_FALSE(reddot->leftdot);
}

}  // namespace
