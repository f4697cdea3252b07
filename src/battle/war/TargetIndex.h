// The units of one side sorted along the road, so that a soldier finds its nearest opponent, and
// a splash its victims, without measuring the distance to every unit of the other side.
#pragma once

#include <cstddef>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Ref.h"

class Unit;

/// Answers nearest-opponent and radius questions about one side's list exactly as a walk over the
/// whole list would: the same distances, and a tie goes to the unit first in list order.
///
/// The sorted copy is brought up to date at the first question after the list or any listed unit's
/// world position changed (the objects are watched for moves), so positions changed in the middle
/// of a frame are seen too. Holds raw pointers only between such checks; keeps nothing alive.
class TargetIndex {
  public:
    /// The nearest unit of `list` not in `Die`, at distance `limit` or less from `from`; null when
    /// there is none.
    Unit* Nearest(const std::vector<eg::Ref<Unit>>& list, eg::Vec3 from,
                  float limit = std::numeric_limits<float>::infinity());
    /// Every unit of `list` at distance `radius` or less from `at`, whatever its state, in list order.
    std::vector<Unit*> Within(const std::vector<eg::Ref<Unit>>& list, eg::Vec3 at, float radius);

    struct Entry {
        float x;  // the sort key: the road runs along x
        eg::Vec3 position;
        int order;  // index in the list, for ties
        Unit* unit;
    };

  private:
    std::vector<Entry> entries_;
    // What the entries were taken from, to tell when they are out of date.
    const void* listData_ = nullptr;
    size_t listSize_ = 0;
    const Unit* listFirst_ = nullptr;
    const Unit* listLast_ = nullptr;
    unsigned long long moves_ = 0;
    bool built_ = false;

    void Refresh(const std::vector<eg::Ref<Unit>>& list);
    size_t LowerBound(float x) const;
};
