// The tutorial's spotlight over a control: where its hole is, how it follows the control, and
// what it leaves behind when it stops.
#include <gtest/gtest.h>

#include "platform/scene/Object.h"
#include "tutorial_fixture.h"

namespace {

// The overlay is shown, as the tutorial shows it once start-up has finished.
struct TutorialMask : tutorial_test::TutorialScene {
    void SetUp() override {
        TutorialScene::SetUp();
        tutorial->object().setActive(true);
    }
};

void ExpectHole(HollowOutMask* mask, eg::Vec2 lo, eg::Vec2 hi) {
    EXPECT_NEAR(mask->holeMin().x, lo.x, 1e-3f);
    EXPECT_NEAR(mask->holeMin().y, lo.y, 1e-3f);
    EXPECT_NEAR(mask->holeMax().x, hi.x, 1e-3f);
    EXPECT_NEAR(mask->holeMax().y, hi.y, 1e-3f);
}

TEST_F(TutorialMask, TheHoleCoversTheTargetAndFollowsItWithoutNeedlessRebuilds) {
    HollowOutMask* m = mask();
    eg::Object* card = target("card");  // 90 x 100 reference units centred at (200, 0)
    m->SetTarget(card);
    EXPECT_TRUE(maskShown());
    EXPECT_TRUE(driver.find("UI/tutorial/overlay/close")->activeInHierarchy()) << "shown with the mask";
    ExpectHole(m, {155, -50}, {245, 50});

    driver.frames(2);
    const int rebuilt = m->dirtyCount();
    driver.frames(5);
    EXPECT_EQ(m->dirtyCount(), rebuilt) << "a target that stays put does not rebuild the mesh";

    card->setAnchoredPosition({-100, 300});
    driver.frames(1);
    ExpectHole(m, {-145, 250}, {-55, 350});
    EXPECT_EQ(m->dirtyCount(), rebuilt + 1);
}

TEST_F(TutorialMask, StoppingHidesTheMaskAndItsCloseControlAndLeavesNoHole) {
    HollowOutMask* m = mask();
    m->SetTarget(target("card"));
    m->StopMask();
    EXPECT_FALSE(maskShown());
    EXPECT_FALSE(driver.find("UI/tutorial/overlay/close")->activeInHierarchy());
    EXPECT_FALSE(m->hasHole());
    EXPECT_EQ(m->target(), nullptr);

    // Shown again with the corners given directly: no hole is left from before, and with no
    // target to let through every touch is swallowed.
    m->SetTargetData({-10, -10, 0}, {10, 10, 0});
    ExpectHole(m, {-10, -10}, {10, 10});
    EXPECT_TRUE(maskShown());
    EXPECT_FALSE(driver.press("UI/card"));
}

TEST_F(TutorialMask, TouchesInsideTheHoleReachTheTargetAndOthersAreSwallowed) {
    mask()->SetTarget(target("dungeon"));
    EXPECT_TRUE(driver.press("UI/dungeon"));
    for (const char* other : {"go_btn", "card", "home_btn", "warSkill"})
        EXPECT_FALSE(driver.press(std::string("UI/") + other)) << other;
}

}  // namespace
