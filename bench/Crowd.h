// A running battle kept crowded for as long as a benchmark frames it: both eggs unbreakable, no
// schedule, and each side topped up to a number of soldiers of all three kinds.
#pragma once

#include <algorithm>
#include <vector>

#include "battle/units/EggObject.h"
#include "battle/war/WarManager.h"
#include "platform/engine/Engine.h"

namespace bench {

class Crowd {
  public:
    /// New soldiers a side while the crowd is built: quicker than food or an enemy schedule ever
    /// sends them, without piling a crowd on its spawn point.
    static constexpr int kArrivalsPerFrame = 4;

    /// Takes over the battle that WarManager runs now.
    explicit Crowd(int perSide) : perSide_(perSide), war_(*WarManager::Instance()) {
        for (const auto* side : {&war_.mySoldiers, &war_.enemySoldiers})
            for (const auto& ref : *side)
                if (auto* egg = dynamic_cast<EggObject*>(ref.get()))
                    egg->currentHealth = egg->maxHealth = 1e12f;
        war_.timeLineList.clear();
        // Far more than the battle will ever remove, so the schedule is never cleared and no rush
        // starts.
        war_.maxsoldier = war_.currentSoldier = 1 << 30;
    }

    /// Sends at most `most` soldiers a side, as many as each side lacks.
    void refill(int most) {
        war_.foodnum = 1 << 20;
        for (int n = std::min(most, missing(war_.mySoldiers)); n > 0; --n)
            war_.CraftMyIndex(1, kind_++ % 3 + 1);
        for (int n = std::min(most, missing(war_.enemySoldiers)); n > 0; --n)
            war_.CraftEnemy(kind_++ % 3 + 1, 1);
    }
    void refill() { refill(perSide_); }

    /// The crowds march in a few soldiers a frame, as a battle fills its road, then meet. Hundreds
    /// spawned on one spot in one frame would overlap in well over a hundred thousand Box2D
    /// contacts for a while, and Box2D's contact pool, which never shrinks, would leave the crowd's
    /// contacts strewn over tens of megabytes for the rest of the run.
    void build(eg::Engine& engine, int framesToMeet = 120) {
        while (missing(war_.mySoldiers) > 0 || missing(war_.enemySoldiers) > 0) {
            refill(kArrivalsPerFrame);
            engine.frame();
        }
        for (int i = 0; i < framesToMeet; ++i) {
            refill(kArrivalsPerFrame);
            engine.frame();
        }
    }

    int units() const { return static_cast<int>(war_.mySoldiers.size() + war_.enemySoldiers.size()); }

  private:
    int perSide_;
    WarManager& war_;
    int kind_ = 0;

    int missing(const std::vector<eg::Ref<Unit>>& side) const {
        return perSide_ - (static_cast<int>(side.size()) - 1);  // the egg is listed too
    }
};

}  // namespace bench
