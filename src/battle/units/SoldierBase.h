// The behaviour every soldier of both sides shares: stats, walking, attacking, dying and buffs.
#pragma once

#include <string>

#include "battle/units/Unit.h"
#include "core/framework/EnumType.h"
#include "platform/core/Math.h"

class AnimatorTook;
class MoveVelocity;
class WhiteFlashController;
namespace eg {
class CircleCollider2D;
class Object;
}  // namespace eg

/// A soldier walks to the nearest living opponent, stops in reach, starts an attack whenever its
/// interval allows and deals the damage when the attack animation raises its "Attack" event. It
/// dies one frame after the hit that empties its health. The kinds (archer, knight, ...) change
/// only how an attack lands.
///
/// Object layout it needs: "people/all/body", "people/all/dot" (Animator, AnimatorTook),
/// "people/all/dot/weapon", "people/shadow" (sprite renderers), "top"; on the root a
/// `MoveVelocity`, a Rigidbody2D and a CircleCollider2D. `WarManager` calls `SetData`, then
/// `ChangeState(UnitState::Idle)`, before the soldier's first frame.
class SoldierBase : public Unit {
  public:
    /// Normal walking speed, in world units per second of game time.
    float baseMoveSpeed = 0.35f;
    /// Minimum seconds between two attack starts; set on the template.
    float attackInterval = 1;
    /// Reach; set on the template.
    float attackDistance = 0.5f;
    /// Walk with the bounce tween.
    bool isBounce = true;
    /// The body has an animator of its own with states "idle" and "run" instead of the bounce.
    bool isCutout = false;
    /// The bounce tween is on (kept beside isBounce: a walking soldier reads both every frame).
    bool isRun = false;
    /// Current walking speed; buffs change it, and it reaches the mover at the next target search.
    float speed = 0.35f;
    float attackDamage = 0;
    /// Coins dropped when an enemy soldier dies outside a dungeon.
    float coin = 0;
    /// Game time of the last attack start; 0 means none yet.
    float lastAttackTime = 0;
    /// The kind's attack sound, also the name part of its attack effects; set on the template.
    EnumType::SFXName Sfx = EnumType::SFXName::Null;
    MoveVelocity* moveVelocity = nullptr;
    float rediscover = 3;
    float lastrediscover = 0;
    AnimatorTook* animatorTook = nullptr;
    WhiteFlashController* flash = nullptr;
    eg::CircleCollider2D* thisCollider = nullptr;
    eg::Object* all = nullptr;
    eg::Object* people = nullptr;
    eg::Object* shadow = nullptr;
    eg::Color newcolor{1, 1, 1, 0.5f};
    eg::Vec3 baselocalPosition{};
    eg::Vec3 baselocalScale{1, 1, 1};
    eg::Color color{1, 1, 1, 1};
    /// Race name, as in the resource paths.
    std::string race;
    /// Soldier kind, 1 to 3.
    int index = 1;
    int level = 1;

    /// Sets the soldier up for a battle: stats from the formulas with the card bonuses (player)
    /// or the chapter factor (enemy outside dungeons), sprites, facing, the birth effect and,
    /// one time in six, a speech bubble 1.5 s later.
    void SetData(bool ismy, const std::string& name, int index, int level, bool isdungeons);

    void UpdataBuff(const BuffData& buffData) override;
    void StartBuff(BuffData buffData) override;
    void CloseBuff(const BuffData& buffData) override;
    void IdleEnter() override;
    void IdleUpdata() override;
    void RunEnter() override;
    void RunUpdata() override;
    void AttackEnter() override;
    void AttackUpdata() override;
    void DieEnter() override;
    void WinEnter() override;
    /// Subtracts the damage and shows the hit; the death check runs one frame later.
    void TakeDamage(float damage) override;
    void DamegeVFX(float damage) override;

    /// The soldier vanishes: coins and a kill for an enemy outside dungeons, then removal from
    /// the battle. Acts at most once (an inactive object does nothing).
    virtual void OnDieComplete();
    /// The attack animation's hit moment.
    virtual void AttackAction();
    /// The attack animation's end: back to `Idle` when the target is gone.
    virtual void ArrackComplete();
    /// Strikes the target: `HitVFX`, then the damage.
    virtual void Attack();
    virtual void HitVFX();
    /// `target` = the nearest living opponent at any distance.
    virtual void FindTarget();
    /// `FindTarget`, then the mover takes `speed`.
    virtual void FindSetTarget();
    /// `target` = the nearest living opponent within `attackDistance`, then the mover takes `speed`.
    virtual void FindRangeTarget();
    /// Rigid body for attacking: rotation frozen, mass 25.
    virtual void Lock();

    void StopMove();
    void SetMove(eg::Vec3 vector);
    void SetMoveSpeed(float value);
    void OnMoveTo(eg::Vec2 vector);
    /// Rigid body for walking: rotation frozen, mass 10.
    void Unlcok();
    /// Returns the body to its rest pose.
    void ShopMoveAnimation();
    /// Draws the player's soldiers mirrored.
    void OnFaceTarget();
    void OnFaceTargetVector();

    /// Whether `unit` is within reach: `attackDistance`, plus 0.2 when it is an egg.
    bool InReach(const Unit& unit) const;

    void onWake() override;
    void onStart() override;

  protected:
    /// Starts the walking bounce of `all`.
    void StartBounce();
    /// One frame later: dies when health is gone and not already dying.
    eg::Routine ExecuteNextFrame();
    /// Sets mass and frozen rotation of the object's rigid body, if it has one.
    void SetBody(float mass);
};
