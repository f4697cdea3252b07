/*
 * Turns player actions into driver presses and frame loops that fail the test when they do not
 * succeed. The presses go through TestDriver::press, which reports whether the click reached the
 * element.
 */
#include "support/PlayerMoves.h"

#include <gtest/gtest.h>

#include "battle/map/MapGenerator.h"
#include "platform/scene/Object.h"
#include "platform/ui/EventSystem.h"
#include "progression/tutorial/Tutorial.h"

namespace eg::test {

void PressAsPlayer(TestDriver& driver, const std::string& path) {
    // Gathered before the press, which may change the scene. Names are put in front while walking
    // up, so a hit on "home" grows to "main/home/" and then "UI/main/home/".
    std::string top;
    if (Object* target = driver.find(path); target && target->activeInHierarchy()) {
        ui::layoutNow();
        for (const Object* o = ui::hitObject(ui::screenPointOf(*target)); o; o = o->parent())
            top = o->name() + "/" + top;
    }
    ASSERT_TRUE(driver.press(path)) << path << " lies under " << top;
}

std::string TutorialTarget() {
    Object* o = Tutorial::Instance() ? Tutorial::Instance()->pointedAt() : nullptr;
    return o ? o->path() : "<none>";
}

void PressTutorialTarget(TestDriver& driver) {
    const std::string path = TutorialTarget();
    ASSERT_NE(path, "<none>");
    ASSERT_TRUE(driver.press(path)) << path;
}

void AwaitMap(TestDriver& driver) {
    // Gives up after 600 frames, so a load that never ends fails the test instead of hanging it.
    for (int i = 0; i < 600 && MapGenerator::IsLoading(); ++i) driver.frames(1);
    ASSERT_FALSE(MapGenerator::IsLoading());
    driver.frames(2);
}

}  // namespace eg::test
