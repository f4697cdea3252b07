// The base of everything that fights on the battlefield: soldiers of both sides and the two eggs.
#pragma once

#include <string>
#include <vector>

#include "battle/units/BuffData.h"
#include "battle/units/UnitState.h"
#include "core/data/DropItem.h"
#include "core/data/RewardRatio.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Holds a unit's side, health, target and running buffs; every frame it runs its state's
/// operation and counts its buffs down, and it shows the health bar and speech bubble that hang
/// from its child "top" ("top/hp", "top/bubble").
///
/// Subclasses fill in the virtual operations; `Unit` itself does nothing in any state.
class Unit : public eg::Component {
  public:
    /// Current state; `Null` until the first change.
    UnitState state = UnitState::Null;
    /// Full health, set by the subclass when the unit is set up.
    float maxHealth = 0;
    float currentHealth = 0;
    /// The opponent the unit goes for; reads as null once that unit's object is destroyed.
    eg::Ref<Unit> target;
    /// Rest point: the zero vector from waking on, never written again.
    eg::Vec3 targetVector{};
    /// True for the player's side.
    bool isMy = false;
    /// A drop table that only `SetReward` fills; the battle never reads it.
    RewardRatio rewardRatio;
    /// Running buffs in the order they were started.
    std::vector<BuffData> buffs;

    UnitState State() const { return state; }
    /// The current target, or null (none, or its object was destroyed).
    Unit* Target() const { return target.get(); }
    eg::Vec3 TargetVector() const { return targetVector; }
    bool IsMy() const { return isMy; }
    /// True for a side's egg; soldiers reach it from further away. Asked by every soldier every
    /// frame, so it is a virtual call rather than a type test.
    virtual bool IsEgg() const { return false; }

    /// Changes to `state` and runs its enter operation; a change to the state the unit is
    /// already in does nothing (no re-entry). The field is set before the enter operation runs.
    void ChangeState(UnitState state);
    /// Sets the target when `unit` is not null; null keeps the old one.
    void SetTarget(Unit* unit);
    /// Shows a speech bubble with the localized text of the key `text` under "top" for 5 s of
    /// game time, or until the next hit. Needs the unit template "bubble"; without it (or
    /// without "top") an error is logged and nothing shows.
    void Bubble(const std::string& text);

    /// Called every frame for each running buff after its time was counted down.
    virtual void UpdataBuff(const BuffData& buffData);
    /// Appends the buff to `buffs`; subclasses apply its start effect after calling this.
    virtual void StartBuff(BuffData buffData);
    /// Called once when a buff has run out, just before it leaves `buffs`.
    virtual void CloseBuff(const BuffData& buffData);

    virtual void IdleEnter();
    virtual void IdleUpdata();
    virtual void RunEnter();
    virtual void RunUpdata();
    virtual void AttackEnter();
    virtual void AttackUpdata();
    virtual void DieEnter();
    virtual void WinEnter();

    /// Deals damage; the base unit ignores it.
    virtual void TakeDamage(float damage);
    /// The health bar's update after a hit (removes the speech bubble at once). `damage` is not
    /// used here.
    virtual void DamegeVFX(float damage);
    /// Replaces the drop table's list.
    virtual void SetReward(std::vector<DropItem> rewards);

    /// The wake-up step: zero `targetVector`, empty `buffs`. A subclass that overrides it calls it.
    void onWake() override;
    /// Runs the state's per-frame operation, then counts the buffs down (last to first).
    void onUpdate() override;
};
