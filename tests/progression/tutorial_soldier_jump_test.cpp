// The tutorial's soldier figure hops in place while shown and settles back when hidden.
#include <gtest/gtest.h>

#include "platform/scene/Object.h"
#include "tutorial_fixture.h"

namespace {

using tutorial_test::TutorialScene;

TEST_F(TutorialScene, TheSoldierHopsWhileShownAndReturnsToItsPlaceWhenHidden) {
    tutorial->object().setActive(true);
    eg::Object* bubble = driver.find("UI/tutorial/overlay/bubble");
    eg::Object* figure = driver.find("UI/tutorial/overlay/bubble/soldier/people/all");
    ASSERT_NE(figure, nullptr);
    const float base = figure->localPosition().y;

    bubble->setActive(true);
    driver.seconds(0.1);
    EXPECT_NEAR(figure->localPosition().y, base + 0.03f, 0.004f) << "the top of a hop";
    driver.seconds(0.1);
    EXPECT_NEAR(figure->localPosition().y, base, 0.004f) << "and down again";
    driver.seconds(0.05);
    EXPECT_GT(figure->localPosition().y, base + 0.005f) << "endlessly";

    bubble->setActive(false);
    driver.seconds(0.15);
    EXPECT_NEAR(figure->localPosition().y, base, 1e-4f);
    // Shown again, it starts from its place, not from where the last hop left it.
    figure->setLocalPosition({0, base + 5, 0});
    bubble->setActive(true);
    EXPECT_NEAR(figure->localPosition().y, base, 1e-4f);
}

}  // namespace
