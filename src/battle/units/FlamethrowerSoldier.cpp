/*
 * Damages a group of opponents at the hit moment instead of a single target. Attack takes the
 * direction to the target, tests the opponents in range with InCone and damages those that pass,
 * while AttackAction sends the soldier back to Idle once its target is gone or dying.
 */
#include "battle/units/FlamethrowerSoldier.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "battle/units/SoldierFields.h"
#include "battle/war/WarManager.h"
#include "platform/scene/Object.h"

EG_COMPONENT(FlamethrowerSoldier) { DescribeSoldierFields(type); }

namespace {
constexpr size_t kMaxBurned = 5;
constexpr float kHalfAngleDegrees = 30.0f;
}  // namespace

void FlamethrowerSoldier::TakeDamage(float damage) {
    if (state == UnitState::Die) return;
    SoldierBase::TakeDamage(damage);
}

void FlamethrowerSoldier::AttackAction() {
    Attack();
    HitVFX();
    Unit* t = target.get();
    if ((!t || t->State() == UnitState::Die) && state != UnitState::Idle) ChangeState(UnitState::Idle);
}

bool FlamethrowerSoldier::InCone(eg::Vec3 dir, eg::Vec3 d, float reach) {
    const float dirSqr = dir.x * dir.x + dir.y * dir.y + dir.z * dir.z;
    const float dSqr = d.x * d.x + d.y * d.y + d.z * d.z;
    const float root = std::sqrt(dirSqr * dSqr);
    // For a zero dir, or a unit at the same spot, there is no angle to measure, so distance alone
    // decides.
    if (root >= 1e-15f) {
        const float dot = dir.x * d.x + dir.y * d.y + dir.z * d.z;
        // Rounding can push the quotient just past 1, where acos gives NaN.
        const float cosine = std::clamp(dot / root, -1.0f, 1.0f);
        const float degrees = std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
        // With dir (1, 0, 0), an offset of (2, 1, 0) is at about 27 degrees and passes; (1, 1, 0)
        // is at 45 and fails.
        if (degrees > kHalfAngleDegrees) return false;
    }
    return d.length() <= reach;
}

void FlamethrowerSoldier::Attack() {
    Unit* t = target.get();
    WarManager* war = WarManager::Instance();
    if (!t || !war) return;

    const eg::Vec3 from = object().position();
    const eg::Vec3 toTarget = t->object().position() - from;
    const float length = toTarget.length();
    const eg::Vec3 dir = length <= 1e-5f ? eg::Vec3{} : toTarget * (1.0f / length);

    // Collected first and burned afterwards: a hit may change the lists being walked.
    // Only the opponents within reach can be in the cone; they come in list order, as the cap
    // on the burned counts them.
    std::vector<eg::Ref<Unit>> burned;
    for (Unit* u : war->GetInRange(isMy, from, attackDistance)) {
        if (u->State() == UnitState::Idle) continue;
        if (burned.size() >= kMaxBurned) break;
        if (InCone(dir, u->object().position() - from, attackDistance)) burned.emplace_back(u);
    }
    // A Ref whose unit vanished through an earlier hit comes back null and is skipped.
    for (const auto& ref : burned)
        if (Unit* u = ref.get()) u->TakeDamage(attackDamage);
}
