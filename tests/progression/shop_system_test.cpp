// The shop's daily gem ads, the milestones of ads watched today, the side-bar gift, and the reset
// of all three by a new day.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "progression/cards_systems_fixture.h"
#include "progression/shop/ShopSystem.h"
#include "progression/shop/SideGift.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using cards_test::SystemsTest;

// The tests set the day's counters in the live record, press the shop's claims and compare gems,
// claim flags, the save file and the payloads sent to the shop screen. A milestone pays once its
// ad count is reached and its flag is still clear, and it uses up no ads. The daily gem ads count
// down from five instead, and the side gift needs a visit to be noted before it can be claimed. A
// new day puts all three back.
class ShopTest : public SystemsTest {
  protected:
    ShopSystem* shop = nullptr;
    void SetUp() override {
        SystemsTest::SetUp();
        shop = systems->addComponent<ShopSystem>();
    }
};

struct Milestone {
    const char* name;
    // Takes the shop as an argument because the table of cases is built before a fixture, and so
    // its shop, exists.
    std::function<void(ShopSystem&)> claim;
    int adsNeeded;
    int gems;
    // Pointers to members let one test body read the matching field of each milestone, in the
    // record and in the screen's payload.
    bool UserForeverData::*flag;
    bool UIShopArg::*shown;
};

class ShopMilestone : public ShopTest, public ::testing::WithParamInterface<Milestone> {};

TEST_P(ShopMilestone, PaysOnceADayFromItsAdCount) {
    const Milestone& m = GetParam();
    // One below the threshold, so a claim that compared too loosely would pay here.
    forever().AdNum = m.adsNeeded - 1;
    m.claim(*shop);
    EXPECT_EQ(forever().currentGem, 0) << "one ad short";
    EXPECT_FALSE(forever().*m.flag);

    forever().AdNum = m.adsNeeded;
    m.claim(*shop);
    EXPECT_EQ(forever().currentGem, m.gems);
    EXPECT_TRUE(forever().*m.flag);
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    // A shared_ptr has no operator for pointers to members, hence the raw pointer from get().
    EXPECT_TRUE(saved->userForeverData.get()->*m.flag) << "the claim is in the same save as its gems";
    EXPECT_EQ(saved->userForeverData->currentGem, m.gems);
    ASSERT_FALSE(screens->shops.empty()) << "the shop screen is redrawn";
    EXPECT_TRUE(screens->shops.back().get()->*m.shown);

    // The ad count still meets the threshold, so only the claim flag can refuse this press.
    m.claim(*shop);
    EXPECT_EQ(forever().currentGem, m.gems) << "a second press is refused";
}

INSTANTIATE_TEST_SUITE_P(Ladder, ShopMilestone,
                         ::testing::Values(Milestone{"Five", [](ShopSystem& s) { s.LookAd5(); }, 5, 100,
                                                     &UserForeverData::getAd5, &UIShopArg::getAd5},
                                           Milestone{"Ten", [](ShopSystem& s) { s.LookAd10(); }, 10, 120,
                                                     &UserForeverData::getAd10, &UIShopArg::getAd10},
                                           Milestone{"Fifteen", [](ShopSystem& s) { s.LookAd15(); }, 15, 150,
                                                     &UserForeverData::getAd15, &UIShopArg::getAd15},
                                           Milestone{"Twenty", [](ShopSystem& s) { s.LookAd20(); }, 20, 200,
                                                     &UserForeverData::getAd20, &UIShopArg::getAd20},
                                           Milestone{"Thirty", [](ShopSystem& s) { s.LookAd30(); }, 30, 500,
                                                     &UserForeverData::getAd30, &UIShopArg::getAd30}),
                         [](const auto& info) { return std::string(info.param.name); });

// The five claims add up to 500 + 120 + 200 + 100 + 150 = 1070. Mixing their order shows that none
// needs a smaller one first, and that one count of 30 serves them all.
TEST_F(ShopTest, ThirtyAdsClaimEveryMilestoneInAnyOrder) {
    forever().AdNum = 30;
    shop->LookAd30();
    shop->LookAd10();
    shop->LookAd20();
    shop->LookAd5();
    shop->LookAd15();
    EXPECT_EQ(forever().currentGem, 1070);
}

// Each claim takes one from freeAd and pays 100 gems, so five reach 0 and 500. The sixth is
// refused without taking the counter below zero.
TEST_F(ShopTest, FiveDailyGemAdsAreAllowedADay) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(shop->GetEverydayGem());
    EXPECT_EQ(forever().freeAd, 0);
    EXPECT_EQ(forever().currentGem, 500);
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_EQ(saved->userForeverData->freeAd, 0) << "each claim is in the same save as its gems";

    EXPECT_FALSE(shop->GetEverydayGem());
    EXPECT_EQ(forever().currentGem, 500);
    EXPECT_EQ(forever().freeAd, 0);
}

TEST_F(ShopTest, TheShopScreenShowsTodaysCounters) {
    // A locked shop does not open, so without this there would be no payload to inspect.
    forever().isUnlockShop = true;
    forever().AdNum = 12;
    forever().freeAd = 3;
    forever().getAd10 = true;
    forever().freeCard = false;
    shop->OpenShopUI();
    ASSERT_EQ(screens->shops.size(), 1u);
    const UIShopArg& shown = *screens->shops[0];
    // The bar's value is the ad count over thirty: 12 / 30 is 0.4. It is not capped, so 45 ads
    // give 1.5.
    EXPECT_FLOAT_EQ(shown.fill, 0.4f);
    EXPECT_EQ(shown.currentad, 12);
    EXPECT_EQ(shown.freeAd, 3);
    EXPECT_FALSE(shown.isFree);
    EXPECT_TRUE(shown.getAd10);
    EXPECT_FALSE(shown.getAd5);
    EXPECT_EQ(screens->scenes, std::vector{EnumType::ScenesType::Shop});

    forever().AdNum = 45;
    shop->RefershUI();
    // A refresh adds a payload to the log, so the newest one is read and not the reference taken
    // above.
    EXPECT_FLOAT_EQ(screens->shops.back()->fill, 1.5f) << "the bar's value passes 1 above thirty ads";
}

TEST_F(ShopTest, ALockedShopDoesNotOpenAndUnlockingSaves) {
    shop->OpenShopUI();
    EXPECT_TRUE(screens->scenes.empty());
    shop->Unlock();
    ASSERT_TRUE(Saved() && Saved()->userForeverData);
    EXPECT_TRUE(Saved()->userForeverData->isUnlockShop);
}

// The gift goes from refused to claimable on Allow, and from claimable to used up on the first
// Claim, which pays 50 gems and saves its flag.
TEST_F(ShopTest, TheSideGiftPaysOnceAfterTheVisitToTheSideBar) {
    EXPECT_FALSE(SideGift::CanClaim());
    EXPECT_FALSE(SideGift::Claim()) << "not before the visit";
    SideGift::Allow();
    ASSERT_TRUE(SideGift::CanClaim());
    EXPECT_TRUE(SideGift::Claim());
    EXPECT_EQ(forever().currentGem, 50);
    EXPECT_FALSE(SideGift::Claim()) << "not twice";
    EXPECT_EQ(forever().currentGem, 50);
    const auto saved = Saved();
    ASSERT_TRUE(saved && saved->userForeverData);
    EXPECT_TRUE(saved->userForeverData->isFormSide);
}

TEST_F(ShopTest, ANewDayResetsTheCountersAndClaims) {
    forever().AdNum = 30;
    shop->LookAd5();
    shop->LookAd10();
    shop->LookAd15();
    shop->LookAd20();
    shop->LookAd30();
    // Claims until it is refused, which leaves the daily counter at zero for the new day to
    // refill.
    while (shop->GetEverydayGem()) {
    }
    SideGift::Allow();
    SideGift::Claim();
    // Gems are kept over the new day, so the amount is remembered: 1070 from the milestones, 500
    // from the daily ads and 50 from the gift make 1620.
    const int gems = forever().currentGem;

    GameData::NewDay();
    EXPECT_EQ(forever().freeAd, 5);
    EXPECT_EQ(forever().AdNum, 0);
    // The visit noted before the new day no longer counts, so the gift cannot be claimed straight
    // away.
    EXPECT_FALSE(SideGift::CanClaim());
    // The new day set the count to zero, so the first milestone needs its five ads again before it
    // pays another 100.
    forever().AdNum = 5;
    shop->LookAd5();
    EXPECT_EQ(forever().currentGem, gems + 100);
    EXPECT_TRUE(shop->GetEverydayGem());
}

}  // namespace
