#include "battle/war/TargetIndex.h"

#include <algorithm>
#include <cmath>

#include "battle/units/Unit.h"
#include "platform/scene/Object.h"

namespace {

// No unit along x can be nearer than this: the same rounding as the full distance, with the other
// terms left out, never gives more (each float step rounds monotonically).
float AlongX(float x, float from) {
    const float dx = x - from;
    return std::sqrt(dx * dx);
}

// A lambda rather than a function, so that the sorts inline it.
constexpr auto Before = [](const TargetIndex::Entry& a, const TargetIndex::Entry& b) {
    return a.x < b.x || (a.x == b.x && a.order < b.order);
};

// Sorts entries that were in order before their units moved a little: an insertion sort, which
// costs a step an entry plus one a place an entry moves, gives up for the general sort when the
// moves turn out not to be little.
void Resort(std::vector<TargetIndex::Entry>& entries) {
    size_t budget = 8 * entries.size();
    for (size_t i = 1; i < entries.size(); ++i) {
        if (!Before(entries[i], entries[i - 1])) continue;
        const TargetIndex::Entry moved = entries[i];
        size_t j = i;
        for (; j > 0 && Before(moved, entries[j - 1]); --j) {
            entries[j] = entries[j - 1];
            if (budget-- == 0) {
                entries[j - 1] = moved;
                std::sort(entries.begin(), entries.end(), Before);
                return;
            }
        }
        entries[j] = moved;
    }
}

}  // namespace

void TargetIndex::Refresh(const std::vector<eg::Ref<Unit>>& list) {
    const Unit* first = list.empty() ? nullptr : list.front().raw();
    const Unit* last = list.empty() ? nullptr : list.back().raw();
    const bool sameList = built_ && listData_ == list.data() && listSize_ == list.size() &&
                          listFirst_ == first && listLast_ == last;
    if (sameList && moves_ == eg::Object::watchedMoves()) return;
    if (sameList) {
        // The same units in the same places of the list, some of them moved (or gone): their new
        // positions in the order of the last sort, which a frame's walk changes in a few places.
        // A unit that is gone stays gone, and the list never puts another in its place.
        size_t kept = 0;
        for (const Entry& e : entries_) {
            Unit* unit = list[static_cast<size_t>(e.order)].get();
            if (!unit) continue;
            const eg::Vec3 p = unit->object().position();
            entries_[kept++] = {p.x, p, e.order, unit};
        }
        entries_.resize(kept);
        Resort(entries_);
    } else {
        entries_.clear();
        entries_.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            Unit* unit = list[i].get();
            if (!unit) continue;
            eg::Object& object = unit->object();
            object.watchMoves();
            const eg::Vec3 p = object.position();
            entries_.push_back({p.x, p, static_cast<int>(i), unit});
        }
        std::sort(entries_.begin(), entries_.end(), Before);
    }
    listData_ = list.data();
    listSize_ = list.size();
    listFirst_ = first;
    listLast_ = last;
    // Read after the positions: reading them cleans the caches that count the moves.
    moves_ = eg::Object::watchedMoves();
    built_ = true;
}

size_t TargetIndex::LowerBound(float x) const {
    return static_cast<size_t>(std::lower_bound(entries_.begin(), entries_.end(), x,
                                                [](const Entry& e, float v) { return e.x < v; }) -
                               entries_.begin());
}

Unit* TargetIndex::Nearest(const std::vector<eg::Ref<Unit>>& list, eg::Vec3 from, float limit) {
    Refresh(list);
    const Entry* best = nullptr;
    float bestDistance = 0;
    const auto consider = [&](const Entry& e) {
        const float d = eg::Vec3::distance(e.position, from);
        if (d > limit) return;
        if (best && !(d < bestDistance || (d == bestDistance && e.order < best->order))) return;
        // The unit itself is read last, only for an entry that would win: in a crowd most entries
        // lose on distance alone, and each unit lies elsewhere in memory.
        if (e.unit->State() == UnitState::Die) return;
        best = &e;
        bestDistance = d;
    };
    // Out from the query point both ways, until the distance along the road alone rules out a
    // nearer (or equally near, earlier) unit.
    const auto beyond = [&](const Entry& e) {
        const float along = AlongX(e.x, from.x);
        return along > limit || (best && along > bestDistance);
    };
    const size_t start = LowerBound(from.x);
    size_t right = start;
    size_t left = start;
    while (right < entries_.size() || left > 0) {
        if (right < entries_.size()) {
            if (beyond(entries_[right]))
                right = entries_.size();
            else
                consider(entries_[right++]);
        }
        if (left > 0) {
            if (beyond(entries_[left - 1]))
                left = 0;
            else
                consider(entries_[--left]);
        }
    }
    return best ? best->unit : nullptr;
}

std::vector<Unit*> TargetIndex::Within(const std::vector<eg::Ref<Unit>>& list, eg::Vec3 at, float radius) {
    Refresh(list);
    std::vector<const Entry*> hits;
    const size_t start = LowerBound(at.x);
    const auto take = [&](const Entry& e) {
        if (eg::Vec3::distance(e.position, at) <= radius) hits.push_back(&e);
    };
    for (size_t i = start; i < entries_.size() && !(AlongX(entries_[i].x, at.x) > radius); ++i)
        take(entries_[i]);
    for (size_t i = start; i > 0 && !(AlongX(entries_[i - 1].x, at.x) > radius); --i) take(entries_[i - 1]);
    std::sort(hits.begin(), hits.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    std::vector<Unit*> out;
    out.reserve(hits.size());
    for (const Entry* e : hits) out.push_back(e->unit);
    return out;
}
