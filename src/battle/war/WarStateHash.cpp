/*
 * Reduces a battle to one 64-bit number: Compute feeds the manager's flags and counters, then both
 * unit lists, into a Fold whose running value depends on everything added before. The order of the
 * add calls is therefore part of the result, and values compare only when computed with the same
 * order.
 */
#include "battle/war/WarStateHash.h"

#include <bit>
#include <vector>

#include "battle/units/Unit.h"
#include "battle/war/WarManager.h"
#include "platform/scene/Object.h"

namespace {

// FNV-1a over 32-bit words: small, stable across builds and platforms.
class Fold {
  public:
    // Takes the bytes lowest first by shifting, so the machine's byte order plays no part: 1 goes
    // in as 1, 0, 0, 0.
    void add(uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value_ ^= (word >> (i * 8)) & 0xffu;
            value_ *= 0x100000001b3ull;
        }
    }
    void add(int v) { add(static_cast<uint32_t>(v)); }
    void add(bool v) { add(v ? 1u : 0u); }
    // 1.0f goes in as 0x3f800000; 0.0f and -0.0f compare equal yet fold differently.
    void add(float v) { add(std::bit_cast<uint32_t>(v)); }
    uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

void AddSide(Fold& fold, const std::vector<eg::Ref<Unit>>& side) {
    // The count marks where one side ends and the next begins.
    fold.add(static_cast<int>(side.size()));
    for (const auto& ref : side) {
        const Unit* unit = ref.get();
        // A destroyed unit still adds a word, a 0.
        fold.add(unit != nullptr);
        if (!unit) continue;
        fold.add(unit->isMy);
        fold.add(static_cast<int>(unit->state));
        const eg::Vec3 p = unit->object().position();
        fold.add(p.x);
        fold.add(p.y);
        fold.add(p.z);
        fold.add(unit->currentHealth);
        fold.add(unit->maxHealth);
    }
}

}  // namespace

uint64_t WarStateHash::Compute(const WarManager& war) {
    Fold fold;
    fold.add(war.isStart);
    fold.add(war.isSpeed);
    fold.add(war.isDungeons);
    fold.add(war.iswin);
    fold.add(war.currentTime);
    fold.add(war.foodtime);
    fold.add(war.foodnum);
    fold.add(war.skillTime);
    fold.add(war.isSkill);
    fold.add(war.isFreeSkill);
    fold.add(war.coin);
    fold.add(war.maxsoldier);
    fold.add(war.currentSoldier);
    fold.add(war.myindex);
    fold.add(war.enemyindex);
    // Only the number of entries left is folded, not their content.
    fold.add(static_cast<int>(war.timeLineList.size()));
    AddSide(fold, war.mySoldiers);
    AddSide(fold, war.enemySoldiers);
    return fold.value();
}
