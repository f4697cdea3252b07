// The spotlight mask: its mesh around the hole, and the touches it lets through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SpotlightMask.h"
#include "support/UiFixture.h"
#include "support/CaseNames.h"

namespace {

using eg::test::PrintTo;

using eg::Object;
using eg::Vec2;

struct MeshCase {
    const char* name;
    Vec2 size, pivot, holeMin, holeMax;
    // Outer corners first, then the hole's, both from the upper left clockwise with y pointing up.
    // Hole corner i + 4 thus faces outer corner i, which is what the indices in kBands count on.
    std::vector<Vec2> vertices;  // worked out by hand from the rectangle and the hole
};

// The four bands around the hole: above, right, below, left.
const std::vector<int> kBands = {4, 0, 1, 4, 1, 5, 5, 1, 2, 5, 2, 6, 6, 2, 3, 6, 3, 7, 7, 3, 0, 7, 0, 4};

class MaskMesh : public eg::test::UiFixture, public ::testing::WithParamInterface<MeshCase> {};

TEST_P(MaskMesh, HasEightVerticesAroundTheHoleInFourBands) {
    const MeshCase& c = GetParam();
    Object* root = canvas("c", 0);
    auto* mask = addGraphic<eg::SpotlightMask>(root, "mask", {0, 0}, c.size);
    // The rectangle is laid out around the pivot, so this must be set before the mesh is read. For
    // a width of 200 and a pivot x of 0.25, the left edge is at -50 and the right at 150.
    mask->object().rectData()->pivot = c.pivot;
    // The hole is given in the same pivot-relative coordinates and is not shifted: in the first
    // case holeMin (-100, -50) becomes vertex 7 and holeMax (300, 150) vertex 5.
    mask->setHole(c.holeMin, c.holeMax);
    const auto& mesh = mask->mesh();
    // Fatal on a mismatch, since the loop indexes both lists by the expected size.
    ASSERT_EQ(mesh.vertices.size(), c.vertices.size());
    for (size_t i = 0; i < c.vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(mesh.vertices[i].x, c.vertices[i].x) << "vertex " << i;
        EXPECT_FLOAT_EQ(mesh.vertices[i].y, c.vertices[i].y) << "vertex " << i;
    }
    // The same 24 indices hold for each case: two triangles per band, all wound clockwise, with
    // size, pivot and hole changing only the vertices.
    EXPECT_EQ(mesh.triangles, kBands);
}

INSTANTIATE_TEST_SUITE_P(
    Holes, MaskMesh,
    ::testing::Values(
        // 1000 x 2000 about its centre: L -500, B -1000, R 500, T 1000.
        MeshCase{"CentredPivot",
                 {1000, 2000},
                 {0.5f, 0.5f},
                 {-100, -50},
                 {300, 150},
                 {{-500, 1000},
                  {500, 1000},
                  {500, -1000},
                  {-500, -1000},
                  {-100, 150},
                  {300, 150},
                  {300, -50},
                  {-100, -50}}},
        // 400 x 300 from its lower left: L 0, B 0, R 400, T 300.
        MeshCase{"LowerLeftPivot",
                 {400, 300},
                 {0, 0},
                 {10, 20},
                 {110, 220},
                 {{0, 300}, {400, 300}, {400, 0}, {0, 0}, {10, 220}, {110, 220}, {110, 20}, {10, 20}}},
        // 200 x 100 with the pivot at (0.25, 1): L -50, B -100, R 150, T 0.
        MeshCase{
            "TopPivot",
            {200, 100},
            {0.25f, 1},
            {-10, -60},
            {30, -20},
            {{-50, 0}, {150, 0}, {150, -100}, {-50, -100}, {-10, -20}, {30, -20}, {30, -60}, {-10, -60}}}),
    [](const auto& info) { return std::string(info.param.name); });

using SpotlightTouches = eg::test::UiFixture;

TEST_F(SpotlightTouches, WithoutAHoleTheMaskDrawsItsRectangleAndSwallowsEveryTouch) {
    Object* root = canvas("c", 0);
    auto* mask = addGraphic<eg::SpotlightMask>(root, "mask", {0, 0}, {1080, 1920});
    EXPECT_FALSE(mask->hasHole());
    // A plain rectangle: four corners and two triangles, without the bands.
    EXPECT_EQ(mask->mesh().vertices.size(), 4u);
    EXPECT_EQ(mask->mesh().triangles.size(), 6u);
    for (Vec2 p : {Vec2{5, 5}, Vec2{540, 960}, Vec2{1075, 1915}}) {
        // Nothing under the point gives null, which is turned into a name so that the check fails
        // with a readable message.
        Object* hit = eg::ui::hitObject(p);
        EXPECT_EQ(hit ? hit->name() : "<none>", "mask") << p.x << "," << p.y;
    }
}

TEST_F(SpotlightTouches, OnlyTouchesOverThePassThroughObjectReachWhatIsUnder) {
    Object* root = canvas("c", 0);
    Object* target = &addGraphic<eg::Image>(root, "target", {400, 800}, {200, 100})->object();
    // Added after the target and covering it, so the mask would take these touches if nothing let
    // them through.
    auto* mask = addGraphic<eg::SpotlightMask>(root, "mask", {0, 0}, {1080, 1920});
    // No hole is set here: the object's rectangle alone decides which touches pass.
    mask->passThrough = target->ref();
    struct Touch {
        Vec2 at;
        const char* hits;
    };
    // The target covers x 400 to 600 and y 800 to 900. (401, 801) and (599, 899) lie one unit
    // inside opposite corners, while (399, 850) and (500, 901) lie one unit outside an edge.
    for (const Touch& t :
         {Touch{{500, 850}, "target"}, Touch{{401, 801}, "target"}, Touch{{599, 899}, "target"},
          Touch{{399, 850}, "mask"}, Touch{{500, 901}, "mask"}, Touch{{100, 100}, "mask"}}) {
        Object* hit = eg::ui::hitObject(t.at);
        EXPECT_EQ(hit ? hit->name() : "<none>", t.hits) << t.at.x << "," << t.at.y;
    }
    // The pass-through follows the object where it is now.
    target->setPosition({0, 0, 0});
    // The same point reached the target before the move. Now the target no longer lies under it,
    // so the mask takes the touch, though passThrough was not set again.
    Object* hit = eg::ui::hitObject({500, 850});
    EXPECT_EQ(hit ? hit->name() : "<none>", "mask");
}

}  // namespace
