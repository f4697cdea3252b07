// Targets and splash answered from the sorted index agree with a walk over the whole list, on
// random crowds with many equal distances, fallen units, destroyed units and units moved between
// two questions in the same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "battle/war/TargetIndex.h"
#include "unit_fixture.h"

namespace unittest {
namespace {

// The plain walks the index stands in for: the first in list order wins a tie.
Unit* WalkNearest(const std::vector<eg::Ref<Unit>>& list, eg::Vec3 from, float limit) {
    Unit* best = nullptr;
    float bestDistance = 0;
    for (const auto& ref : list) {
        Unit* unit = ref.get();
        if (!unit || unit->State() == UnitState::Die) continue;
        const float d = eg::Vec3::distance(unit->object().position(), from);
        if (d > limit) continue;
        if (!best || d < bestDistance) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<Unit*> WalkWithin(const std::vector<eg::Ref<Unit>>& list, eg::Vec3 at, float radius) {
    std::vector<Unit*> out;
    for (const auto& ref : list)
        if (Unit* unit = ref.get(); unit && eg::Vec3::distance(unit->object().position(), at) <= radius)
            out.push_back(unit);
    return out;
}

// On a coarse grid, so that many units stand at the same distance from a question's point.
eg::Vec3 GridPoint(std::mt19937& rng) {
    std::uniform_int_distribution<int> x(-24, 24), y(-4, 4);
    return {x(rng) * 0.25f, y(rng) * 0.25f, 0};
}

class Targeting : public UnitFixture, public ::testing::WithParamInterface<int> {
  protected:
    std::mt19937 rng{12345};

    void Crowd(int size) {
        for (int i = 0; i < size; ++i) {
            SoldierBase* s = Bystander("human", i % 3 + 1, false, GridPoint(rng));
            ASSERT_NE(s, nullptr);
            if (i % 5 == 4) s->ChangeState(UnitState::Die);
        }
        if (size > 3) scene().destroyImmediate(&war->enemySoldiers[1]->object());
    }

    void ExpectSameAnswers(int questions) {
        const float limits[] = {0, 0.25f, 0.3f, 1, 3, std::numeric_limits<float>::infinity()};
        for (int q = 0; q < questions; ++q) {
            const eg::Vec3 at = GridPoint(rng);
            SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
            EXPECT_EQ(war->GetTarget(true, at),
                      WalkNearest(war->enemySoldiers, at, std::numeric_limits<float>::infinity()));
            for (float limit : limits)
                EXPECT_EQ(war->GetTarget(true, at, limit), WalkNearest(war->enemySoldiers, at, limit))
                    << "limit " << limit;
            for (float radius : {WarManager::attackRadius, 0.5f, 2.0f})
                EXPECT_EQ(index.Within(war->enemySoldiers, at, radius),
                          WalkWithin(war->enemySoldiers, at, radius))
                    << "radius " << radius;
        }
    }

    TargetIndex index;
};

TEST_P(Targeting, AgreesWithAWalkOverTheList) {
    Crowd(GetParam());
    ExpectSameAnswers(60);

    // Moved and fallen units within the same frame are seen at the next question, however much
    // their order along the road changed; then a new unit too.
    for (int i = 0; i < GetParam() / 3 + 1; ++i) {
        auto& list = war->enemySoldiers;
        if (list.empty()) break;
        Unit* unit = list[static_cast<size_t>(i * 7) % list.size()].get();
        if (!unit) continue;
        if (i % 2 == 0)
            unit->object().setPosition(GridPoint(rng));
        else
            unit->ChangeState(UnitState::Die);
    }
    ExpectSameAnswers(30);
    for (auto& ref : war->enemySoldiers)
        if (Unit* unit = ref.get()) unit->object().setPosition(GridPoint(rng));
    ExpectSameAnswers(30);
    Bystander("human", 1, false, GridPoint(rng));
    ExpectSameAnswers(30);

    // And after the frame has moved everything the physics moves.
    Frames(3);
    ExpectSameAnswers(30);
}

INSTANTIATE_TEST_SUITE_P(CrowdSizes, Targeting, ::testing::Values(0, 1, 2, 7, 40, 160, 400),
                         [](const auto& info) { return "units" + std::to_string(info.param); });

TEST_F(UnitFixture, TargetOfAParentMovedInTheSameFrameIsSeen) {
    // A unit under a holder that moves: its world position changes though it never moved itself.
    eg::Object* holder = scene().createObject("holder");
    SoldierBase* near = Bystander("human", 1, false, {5, 0, 0});
    SoldierBase* far = Bystander("human", 1, false, {2, 0, 0});
    near->object().setParent(holder, true);
    EXPECT_EQ(war->GetTarget(true, {0, 0, 0}), far);
    holder->setPosition({-4, 0, 0});
    EXPECT_EQ(war->GetTarget(true, {0, 0, 0}), near);
}

TEST_F(UnitFixture, ADestroyedUnitIsNeverAnsweredAfterTheIndexWasBuilt) {
    SoldierBase* near = Bystander("human", 1, false, {1, 0, 0});
    SoldierBase* far = Bystander("human", 1, false, {3, 0, 0});
    ASSERT_EQ(war->GetTarget(true, {0, 0, 0}), near);
    // Still in the list, but gone: the answer must not point at freed memory.
    scene().destroyImmediate(&near->object());
    EXPECT_EQ(war->GetTarget(true, {0, 0, 0}), far);
    scene().destroyImmediate(&far->object());
    EXPECT_EQ(war->GetTarget(true, {0, 0, 0}), nullptr);
    EXPECT_EQ(war->GetTarget(true, {0, 0, 0}, 5), nullptr);
}

}  // namespace
}  // namespace unittest
