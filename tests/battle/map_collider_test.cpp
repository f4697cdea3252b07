// Simplifying polygon colliders with Ramer-Douglas-Peucker.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "battle/map/PolygonColliderOptimizer.h"
#include "map_test_world.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using Collider2DOptimization::PolygonColliderOptimizer;
using Path = std::vector<eg::Vec2>;

// One row of the Simplify table: an input path, the tolerance passed with it and the exact points
// expected back. The name ends up in the generated test name, so it has to be unique within the
// table and made of characters gtest accepts there.
struct SimplifyCase {
    const char* name;
    Path points;
    // Distance from the chord up to which a point may be dropped. With 0.18 the straight run loses
    // its middle points, the farthest being 0.1 off, while the corner (2, 0) lies about 1.41 from
    // the chord (0, 0) to (2, 2) and stays.
    double tolerance;
    Path expected;
};
// Found by gtest through argument-dependent lookup, so a failing row is shown by its name.
void PrintTo(const SimplifyCase& c, std::ostream* os) { *os << c.name; }

class Simplify : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(Simplify, KeepsWhatLiesFartherThanTheTolerance) {
    const auto& c = GetParam();
    // The vectors are compared element by element, so kept points must be input points, unmoved
    // and in their first order.
    EXPECT_EQ(PolygonColliderOptimizer::DouglasPeuckerReduction(c.points, c.tolerance), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Simplify,
    ::testing::Values(SimplifyCase{"TwoPointsComeBackUnchanged", {{0, 0}, {1, 1}}, 0.18, {{0, 0}, {1, 1}}},
                      SimplifyCase{"AStraightRunCollapsesToItsEnds",
                                   {{0, 0}, {1, 0.05f}, {2, -0.1f}, {3, 0.1f}, {4, 0}},
                                   0.18,
                                   {{0, 0}, {4, 0}}},
                      SimplifyCase{"ACornerBeyondTheToleranceStays",
                                   {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
                                   0.18,
                                   {{0, 0}, {2, 0}, {2, 2}}},
                      // A closed outline that repeats its first point is simplified up to its last distinct
                      // point; the repeated end stays, so the outline stays closed.
                      SimplifyCase{"AClosedOutlineKeepsItsCorners",
                                   {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
                                   0.18,
                                   {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}},
                      SimplifyCase{"EveryPointEqualComesBackUnchanged",
                                   {{1, 1}, {1, 1}, {1, 1}},
                                   0.18,
                                   {{1, 1}, {1, 1}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A segment whose ends coincide has no direction: the distance is measured from the point, where a
// line formula would divide by zero.
TEST(CollapsedSegment, DistanceIsFromThePoint) {
    // (4, 5) lies 3 across and 4 up from the collapsed segment at (1, 1), so the distance is
    // sqrt(9 + 16) = 5.
    const double d = PolygonColliderOptimizer::PerpendicularDistance({1, 1}, {1, 1}, {4, 5});
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_DOUBLE_EQ(PolygonColliderOptimizer::PerpendicularDistance({0, 0}, {2, 0}, {1, 3}), 3.0);
}

TEST(ColliderOptimizer, InitStartsFromAFreshOutlineEachTime) {
    maptest::World world;
    eg::Object* egg = world.engine().scene().createObject("egg");
    auto* renderer = egg->addComponent<eg::SpriteRenderer>();
    renderer->sprite = world.engine().resources().sprite("Local/Sprites/human/home/lv3_home");
    ASSERT_NE(renderer->sprite, nullptr);
    auto* optimizer = egg->addComponent<PolygonColliderOptimizer>();
    optimizer->tolerance = 0.05f;

    optimizer->Init();
    ASSERT_NE(optimizer->coll, nullptr);
    ASSERT_EQ(optimizer->originalPaths.size(), 1u);
    // A copy, since the second Init fills originalPaths again and a reference would compare the
    // list with itself.
    const Path traced = optimizer->originalPaths[0];
    const size_t simplified = optimizer->coll->getPath(0).size();
    EXPECT_LT(simplified, traced.size());
    // Three points are the fewest that still enclose an area.
    EXPECT_GE(simplified, 3u);

    // The egg now carries a simplified collider. Taking that as the source would shrink the
    // outline with each call.
    optimizer->Init();
    EXPECT_EQ(optimizer->originalPaths[0], traced) << "traced again, not taken from the simplified collider";
    // The colliders are counted after a frame, which leaves room for a removal that takes effect
    // at the end of the frame.
    world.Frames(1);
    EXPECT_EQ(egg->getComponents<eg::PolygonCollider2D>().size(), 1u) << "the earlier colliders are gone";
    EXPECT_EQ(egg->getComponent<eg::PolygonCollider2D>()->getPath(0).size(), simplified);
}

}  // namespace
