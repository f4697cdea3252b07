// The loading transition: the icon turns into its successor a second after the opening, the window
// closes after its time and runs the continuation once; a close from outside stops it; a second
// transition over the first replaces it.
#include <gtest/gtest.h>

#include <memory>

#include "UiScene.h"
#include "core/assets/GameAsset.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/popups/MsgManager.h"
#include "ui/popups/UIMsgLoading.h"

namespace ui_test {
namespace {

// Runs the timed loading window against the scene clock and samples it between its steps. The
// fixture reads the icon live through the window, and Count supplies a continuation that raises a
// shared counter, so a test can tell whether it ran not at all, once or again. With the 1.5 s used
// here the icon swaps at about 1 s, the close starts at 1.5 s and the window is hidden shortly
// after. Both forms are covered: sprites drawn by the icon's image, and scene objects hung under
// the icon.
class LoadingTransition : public UiScene {
  protected:
    std::shared_ptr<eg::Sprite> human = GameAsset::LoadRaceIconByName("human");
    std::shared_ptr<eg::Sprite> tomb = GameAsset::LoadRaceIconByName("tomb");
    std::shared_ptr<eg::Sprite> goblin = GameAsset::LoadRaceIconByName("goblin");
    int actions = 0;

    MsgManager& msg() { return *MsgManager::Instance(); }
    UIMsgLoading& window() { return *Ui("msg/msg_loading")->getComponent<UIMsgLoading>(); }
    eg::Object& icon() { return *window().icon; }
    std::shared_ptr<eg::Sprite> shown() { return icon().getComponent<eg::Image>()->sprite; }
    bool open() { return Active("msg/msg_loading"); }
    std::function<void()> Count() {
        // The callable captures the fixture by pointer, so it must not be run after the test's
        // fixture is gone.
        return [this] { ++actions; };
    }
    /// An inactive object of the scene standing for a soldier look.
    eg::Object* Look(const char* name) {
        eg::Object* o = driver.engine().scene().createObject(name);
        o->setActive(false);
        return o;
    }
};

TEST_F(LoadingTransition, SpriteModeSwapsAfterASecondThenClosesAndContinuesOnce) {
    // If both sprites failed to load, the comparisons below would compare null with null and prove
    // nothing.
    ASSERT_TRUE(human && tomb);
    msg().Loading(1.5f, human, tomb, Count());
    ASSERT_TRUE(open());
    EXPECT_TRUE(icon().getComponent<eg::Image>()->enabled());
    // The samples fall at 0.9 s (before the swap), 1.2 s (after it), 1.6 s (just past the 1.5 s
    // close), 1.9 s (hidden) and 3.9 s, where a continuation run twice would show.
    driver.seconds(0.9);
    EXPECT_EQ(shown(), human);
    EXPECT_LT(icon().localScale().x, 0.8f) << "shrinking";
    driver.seconds(0.3);
    EXPECT_EQ(shown(), tomb);
    EXPECT_EQ(actions, 0);
    driver.seconds(0.4);
    EXPECT_EQ(actions, 1) << "right after the close starts";
    EXPECT_FLOAT_EQ(icon().localScale().x, 1);
    driver.seconds(0.3);
    EXPECT_FALSE(open());
    driver.seconds(2);
    EXPECT_EQ(actions, 1);
}

TEST_F(LoadingTransition, AnEmptyContinuationOnlyCloses) {
    msg().Loading(1.5f, human, tomb, nullptr);
    driver.seconds(2);
    EXPECT_FALSE(open());
}

TEST_F(LoadingTransition, ClosingAllPopupsStopsTheTimedCloseAndTheContinuation) {
    msg().Loading(1.5f, human, tomb, Count());
    driver.seconds(0.5);
    // At 0.5 s both the swap and the timed close are still to come. Waiting until 2.5 s passes
    // both moments, so a timer that survived the close would raise the counter.
    msg().Close();
    EXPECT_FALSE(open());
    driver.seconds(2);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(open());
}

TEST_F(LoadingTransition, ASecondSpriteTransitionReplacesTheFirstOnesAnimationAndClose) {
    int second = 0;
    msg().Loading(1.5f, human, tomb, Count());
    // The second transition starts at 0.6 s, so its swap is due at 1.6 s and its close at 2.1 s.
    // The samples at 1.2 s, 1.7 s and 2.3 s each lie between a moment of the first transition and
    // the matching one of the second. The first continuation is dropped, not run early.
    driver.seconds(0.6);
    msg().Loading(1.5f, tomb, goblin, [&second] { ++second; });
    EXPECT_EQ(shown(), tomb);
    // The first shrink would have swapped at 1 s and the first close come at 1.5 s.
    driver.seconds(0.6);
    EXPECT_EQ(shown(), tomb) << "the first transition's shrink swapped the second's icon";
    driver.seconds(0.5);
    EXPECT_TRUE(open()) << "the first transition's timer closed the second";
    EXPECT_EQ(shown(), goblin);
    driver.seconds(0.6);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(actions, 0);
}

TEST_F(LoadingTransition, ObjectModeShowsTheOldLookThenTheNewOneUnderTheIcon) {
    eg::Object* before = Look("old");
    eg::Object* after = Look("new");
    before->setLocalScale({-1.2f, 1.2f, 1});
    // The handles become empty when their objects are destroyed. The raw pointer before must not
    // be used after the swap, which is why the check there goes through oldRef.
    eg::Ref<eg::Object> oldRef(before), newRef(after);
    msg().Loading(1.5f, before, after, Count());
    EXPECT_FALSE(icon().getComponent<eg::Image>()->enabled());
    EXPECT_EQ(before->parent(), &icon());
    EXPECT_EQ(after->parent(), &icon());
    EXPECT_TRUE(before->activeSelf());
    EXPECT_FALSE(after->activeSelf());
    EXPECT_FLOAT_EQ(before->localScale().x, -1.2f) << "the caller's scale is kept";
    driver.seconds(1.1);
    EXPECT_FALSE(oldRef) << "the old look is destroyed at the swap";
    ASSERT_TRUE(newRef);
    EXPECT_TRUE(after->activeSelf());
    driver.seconds(0.6);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(after->parent(), &icon()) << "the new look stays under the icon after the close";
}

TEST_F(LoadingTransition, AnotherOpeningDestroysTheEarlierObjectsAndShowsItsOwnSprite) {
    eg::Object* before = Look("old");
    eg::Object* after = Look("new");
    eg::Ref<eg::Object> oldRef(before), newRef(after);
    msg().Loading(1.5f, before, after, nullptr);
    // By now the first transition is over: the old look went at the swap and the new one is the
    // only object left under the icon. The next opening has to remove it and switch the image,
    // disabled in object mode, back on.
    driver.seconds(2);
    msg().Loading(1.5f, human, tomb, nullptr);
    driver.frames(2);
    EXPECT_FALSE(newRef);
    EXPECT_EQ(icon().childCount(), 0);
    EXPECT_TRUE(icon().getComponent<eg::Image>()->enabled());
    EXPECT_EQ(shown(), human);
}

}  // namespace
}  // namespace ui_test
