// World transforms and the active state read back after every kind of change up the tree: both
// are cached, so a change that forgets to reach the subtree would leave a stale answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "support/TestDriver.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::Object;
using eg::Vec3;

/// root (10, 0, 0) scaled 2 -> mid (1, 0, 0) -> leaf (1, 0, 0), and a spare root at (0, -3, 0).
struct Tree {
    Object* root;
    Object* mid;
    // A change may point this at another object, as newChildOfAnInactiveParent does, so the tests
    // read the leaf through the tree again after the change rather than keep the pointer.
    Object* leaf;
    Object* spare;
};

// The leaf's world x starts at 10 + 2 * (1 + 1) = 14, since root's scale doubles both offsets
// below it. Every expected position in the table is worked out from these numbers, so a new offset
// or scale here means new answers there.
Tree makeTree(eg::Scene& scene) {
    Tree t{scene.createObject("root"), nullptr, nullptr, scene.createObject("spare")};
    t.mid = scene.createObject("mid", t.root);
    t.leaf = scene.createObject("leaf", t.mid);
    t.root->setLocalPosition({10, 0, 0});
    t.root->setLocalScale({2, 2, 2});
    t.mid->setLocalPosition({1, 0, 0});
    t.leaf->setLocalPosition({1, 0, 0});
    t.spare->setLocalPosition({0, -3, 0});
    return t;
}

struct MoveCase {
    const char* name;
    // Gets the tree by reference, so it can rebind a pointer as well as move or reparent the
    // objects.
    std::function<void(Tree&)> change;
    Vec3 leaf;  // the leaf's world position afterwards
};

class TransformCache : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TransformCache, LeafFollowsAChangeAboveIt) {
    eg::test::TestDriver driver;
    Tree t = makeTree(driver.engine().scene());
    // Read first, so that every matrix on the way is cached before the change.
    ASSERT_NEAR(t.leaf->position().x, 14, 1e-4f);
    // Runs with a clean cache behind it: a change that marked only the moved object itself would
    // leave the leaf answering 14 here.
    GetParam().change(t);
    const Vec3 p = t.leaf->position();
    EXPECT_NEAR(p.x, GetParam().leaf.x, 1e-4f);
    EXPECT_NEAR(p.y, GetParam().leaf.y, 1e-4f);
    EXPECT_NEAR(p.z, GetParam().leaf.z, 1e-4f);
    // The matrix says the same as the position.
    const Vec3 m = t.leaf->worldMatrix().transformPoint({0, 0, 0});
    // Sends the leaf's own origin through its matrix, so a position refreshed without the matrix,
    // or the other way round, shows up as a difference between the two.
    EXPECT_NEAR(m.x, p.x, 1e-4f);
    EXPECT_NEAR(m.y, p.y, 1e-4f);
}

// A cache of positions (the battle's targeting) watches its units and reads their positions; a
// change above a unit after such a read must reach the watch count even though nothing below the
// moved object had its own matrix rebuilt.
TEST_P(TransformCache, AWatcherOfTheLeafHearsOfEveryMoveOfIt) {
    eg::test::TestDriver driver;
    Tree t = makeTree(driver.engine().scene());
    t.leaf->watchMoves();
    const Vec3 before = t.leaf->position();  // what the watcher keeps
    // Taken after the read above, so that only what the change does can move the count. The count
    // is static, shared by all watched objects, and the test therefore asks only that it differs
    // and not by how much.
    const auto heard = Object::watchedMoves();
    GetParam().change(t);
    const Vec3 after = t.leaf->position();
    // Cases that leave the leaf in place ask nothing of the count: "nothing", and also
    // midLeavesKeepingWorld, which ends at (14, 0, 0) where it began.
    if ((after - before).length() > 1e-4f) {
        EXPECT_NE(Object::watchedMoves(), heard);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCache,
    ::testing::Values(
        MoveCase{"nothing", [](Tree&) {}, {14, 0, 0}},
        MoveCase{"rootMoves",
                 [](Tree& t) {
                     // Sets the world position, which for a root is the local one too: the leaf
                     // lands at x 0 + 2 * 2 = 4 and takes the y of 5.
                     t.root->setPosition({0, 5, 0});
                 },
                 {4, 5, 0}},
        MoveCase{"rootShrinks",
                 [](Tree& t) {
                     // Without the scale the offsets count once: 10 + 1 + 1 = 12.
                     t.root->setLocalScale({1, 1, 1});
                 },
                 {12, 0, 0}},
        MoveCase{"midTurns",
                 [](Tree& t) {
                     // Mid stays at x 10 + 2 * 1 = 12, and the quarter turn points the leaf's
                     // offset along y, doubled by root to 2.
                     t.mid->setLocalEuler({0, 0, 90});
                 },
                 {12, 2, 0}},
        MoveCase{"midTranslates",
                 [](Tree& t) {
                     // The step is taken below root's scale, so 1 becomes 2 in the world.
                     t.mid->translate({0, 1, 0});
                 },
                 {14, 2, 0}},
        MoveCase{"midLeavesKeepingWorld",
                 [](Tree& t) {
                     // With true the world transform is kept: mid stays at x 12 with a world scale
                     // of 2, and the leaf at 14. The false case below keeps the local values
                     // instead, giving 1 + 1 = 2.
                     t.mid->setParent(nullptr, true);
                     t.root->setPosition({100, 0, 0});  // no longer moves the leaf
                 },
                 {14, 0, 0}},
        MoveCase{"midLeavesAsItIs", [](Tree& t) { t.mid->setParent(nullptr, false); }, {2, 0, 0}},
        MoveCase{"leafMovesUnderTheSpare", [](Tree& t) { t.leaf->setParent(t.spare, false); }, {1, -3, 0}},
        MoveCase{"spareMovesAfterTakingTheLeaf",
                 [](Tree& t) {
                     // The local offset of 1 is kept under the new parent, giving (1, -3, 0). The
                     // read that follows caches the leaf there, so spare's later move has to reach
                     // a child that it gained after the tree was built.
                     t.leaf->setParent(t.spare, false);
                     (void)t.leaf->position();
                     t.spare->setLocalPosition({0, 7, 0});
                 },
                 {1, 7, 0}},
        MoveCase{"rootMovesTwiceBetweenReads",
                 [](Tree& t) {
                     t.root->setLocalPosition({0, 0, 0});
                     (void)t.mid->position();  // cleans the chain down to mid only
                     // Root and mid are clean again but the leaf is still stale from the first
                     // move. Marking that stops at an object already stale must still get past the
                     // clean mid, and the leaf must end at 20 + 2 * 2 = 24.
                     t.root->setLocalPosition({20, 0, 0});
                 },
                 {24, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ActiveCase {
    const char* name;
    std::function<void(Tree&)> change;
    bool leafActive;
};

class ActiveCache : public ::testing::TestWithParam<ActiveCase> {};

TEST_P(ActiveCache, LeafFollowsActivationAbove) {
    eg::test::TestDriver driver;
    Tree t = makeTree(driver.engine().scene());
    // Fills the cached state with true before the change, so that a false below has to come from
    // the change reaching the leaf.
    ASSERT_TRUE(t.leaf->activeInHierarchy());
    GetParam().change(t);
    // Reads the leaf from the tree after the change, since the last case puts a new object there.
    EXPECT_EQ(t.leaf->activeInHierarchy(), GetParam().leafActive);
}

INSTANTIATE_TEST_SUITE_P(Changes, ActiveCache,
                         ::testing::Values(ActiveCase{"rootOff", [](Tree& t) { t.root->setActive(false); },
                                                      false},
                                           ActiveCase{"rootOffAndOn",
                                                      [](Tree& t) {
                                                          t.root->setActive(false);
                                                          // Nothing below root was switched off by itself, so
                                                          // the leaf is active again as soon as root is.
                                                          t.root->setActive(true);
                                                      },
                                                      true},
                                           ActiveCase{"midOffWhileRootOffThenRootOn",
                                                      [](Tree& t) {
                                                          t.root->setActive(false);
                                                          // Mid's own flag changes while the leaf is already
                                                          // inactive through root, so the leaf's answer does
                                                          // not change at this step. The flag must still count
                                                          // once root is back on.
                                                          t.mid->setActive(false);
                                                          t.root->setActive(true);
                                                      },
                                                      false},
                                           ActiveCase{"leafLeavesAnInactiveParent",
                                                      [](Tree& t) {
                                                          t.mid->setActive(false);
                                                          // The leaf's own flag was never cleared; only mid
                                                          // held it inactive, so a move under an active parent
                                                          // is enough to bring it back.
                                                          t.leaf->setParent(t.spare);
                                                      },
                                                      true},
                                           ActiveCase{"leafJoinsAnInactiveParent",
                                                      [](Tree& t) {
                                                          t.spare->setActive(false);
                                                          // The reverse: the leaf brings a cached true along
                                                          // and must take on the state of its new parent.
                                                          t.leaf->setParent(t.spare);
                                                      },
                                                      false},
                                           ActiveCase{"newChildOfAnInactiveParent",
                                                      [](Tree& t) {
                                                          t.mid->setActive(false);
                                                          // The new object has no earlier answer to correct:
                                                          // its first one must already come from the parent.
                                                          // It takes the leaf's place in the tree so that the
                                                          // shared check reads it.
                                                          t.leaf = t.mid->scene().createObject("late", t.mid);
                                                      },
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
