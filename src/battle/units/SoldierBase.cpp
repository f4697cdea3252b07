/*
 * Runs a soldier from spawn to death as a state machine. SetData fills in the stats and look; Idle
 * searches for a target, Run walks toward it and Attack plays the attack clip at intervals. The
 * clip's events come back through the callbacks set in onStart, and AttackAction then deals the
 * damage. Damage leads to death one frame later through ExecuteNextFrame, and DieEnter hands the
 * soldier to the WarManager. Movement is shared with MoveVelocity: the states set its direction,
 * and the target searches copy speed into it.
 */
#include "battle/units/SoldierBase.h"

#include <cmath>
#include <string>

#include "battle/units/AnimatorTook.h"
#include "battle/units/MoveVelocity.h"
#include "battle/units/UnitEffects.h"
#include "battle/units/WhiteFlashController.h"
#include "battle/war/WarManager.h"
#include "core/assets/GameAsset.h"
#include "core/data/Formula.h"
#include "core/data/GameData.h"
#include "core/data/MiscData.h"
#include "core/data/Utility.h"
#include "core/framework/TimerTick.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "progression/tasks/TaskSystem.h"

namespace {

constexpr float kWalkSpeed = 0.35f;
// Eggs are big: soldiers strike them from a little further away.
constexpr float kEggReachBonus = 0.2f;
// A soldier away from its rest point by this squared distance or more starts walking.
constexpr float kRestSqrDistance = 9.9999994e-11f;

eg::SpriteRenderer* RendererAt(eg::Object* root, const char* path) {
    eg::Object* o = root ? root->find(path) : nullptr;
    return o ? o->getComponent<eg::SpriteRenderer>() : nullptr;
}

eg::Vec3 DirectionTo(eg::Vec3 from, eg::Vec3 to) {
    const eg::Vec3 d = to - from;
    const float length = d.length();
    // Points closer than 1e-5 give a zero direction, which avoids dividing by a length near zero.
    return length <= 1e-5f ? eg::Vec3{} : d * (1.0f / length);
}

// Most frames find the unit the frame before found: the hold on it is kept rather than taken anew.
void Aim(eg::Ref<Unit>& target, Unit* found) {
    if (found && target.get() == found) return;
    target = eg::Ref<Unit>(found);
}

}  // namespace

// --- set-up ---

void SoldierBase::onWake() {
    Unit::onWake();
    people = object().find("people");
    all = people ? people->find("all") : nullptr;
    shadow = people ? people->find("shadow") : nullptr;
    if (!all || !shadow)
        eg::Log::error("soldier " + object().path() + " lacks \"people/all\" or \"people/shadow\"");

    if (all) {
        all->setLocalScale(eg::Vec3{0.35f, 0.35f, 0.35f});
        // The rest pose is recorded here, before a bounce can move it; StartBounce starts from it
        // and ShopMoveAnimation returns to it.
        baselocalPosition = all->localPosition();
    }
    if (shadow) {
        baselocalScale = shadow->localScale();
        if (auto* sr = shadow->getComponent<eg::SpriteRenderer>()) {
            color = sr->color;
            newcolor = eg::Color{color.r, color.g, color.b, 0.5f};
        }
    }
    if (eg::Object* dot = all ? all->find("dot") : nullptr) animatorTook = dot->getComponent<AnimatorTook>();
    moveVelocity = object().getComponent<MoveVelocity>();
    thisCollider = object().getComponent<eg::CircleCollider2D>();
    if (thisCollider) thisCollider->setRadius(0.1f);
}

void SoldierBase::onStart() {
    if (animatorTook) {
        // Through the virtual calls, so that a kind's override is what the events run.
        eg::Ref<SoldierBase> self(this);
        // The callbacks hold a Ref, so an event that arrives after the soldier is gone does
        // nothing.
        animatorTook->AttackAction = [self] {
            if (auto* s = self.get()) s->AttackAction();
        };
        animatorTook->DieAction = [self] {
            if (auto* s = self.get()) s->OnDieComplete();
        };
        animatorTook->ArrackComplete = [self] {
            if (auto* s = self.get()) s->ArrackComplete();
        };
    }
    flash = object().addComponent<WhiteFlashController>();
    flash->Init();
    baseMoveSpeed = kWalkSpeed;
    speed = kWalkSpeed;
}

void SoldierBase::SetData(bool ismy, const std::string& name, int kind, int soldierLevel, bool isdungeons) {
    isMy = ismy;
    maxHealth = Formula::GetSoldierhp(kind, soldierLevel);
    race = name;
    index = kind;
    level = soldierLevel;
    // The kind and level must be set by now. attackInterval goes into the damage too, and a later
    // change of the interval leaves attackDamage as computed here.
    attackDamage = Formula::GetAttack(index, level, attackInterval);
    coin = Formula::GetSoloierCoin(index, level);

    if (auto* body = RendererAt(all, "body")) body->sprite = GameAsset::LoadSoldierBody(race, level, index);
    if (auto* weapon = RendererAt(all, "dot/weapon"))
        weapon->sprite = GameAsset::LoadSoldierWp(race, level, index);
    if (auto* shadowSprite = RendererAt(people, "shadow"))
        shadowSprite->sprite = GameAsset::LoadSoldierShadow(race);

    if (isMy) {
        // The bonuses multiply: 100 health with AddHp 0.2 becomes 120, and 132 in a normal stage.
        maxHealth *= 1.0f + MiscData::AddHp;
        attackDamage *= 1.0f + MiscData::AddAtk;
        if (!isdungeons) {
            maxHealth *= 1.1f;
            attackDamage *= 1.1f;
        }
        Utility::Haptic(eg::HapticPreset::LightImpact);
    } else if (!isdungeons) {
        const int chapter = GameData::userForeverData->timeline;
        if (chapter >= 3) {
            // Chapter 3 gives a factor of 1.0, chapter 5 gives 1.1.
            const float factor = 1.0f + 0.05f * static_cast<float>(chapter - 3);
            maxHealth *= factor;
            attackDamage *= factor;
        }
    }
    // Set after the factors above, so the soldier starts with full health.
    currentHealth = maxHealth;

    OnFaceTarget();
    UnitEffects::Birth(object().position());

    // What a soldier says is looks only: it never draws from the stream that decides battles.
    if (eg::Random::cosmetic().value() < 0.16666667f) {
        eg::Ref<SoldierBase> self(this);
        startRoutine(TimerTick::Start(1.5f, [self] {
            // The soldier can be dead or gone when the 1.5 s are over.
            SoldierBase* s = self.get();
            if (!s || s->state == UnitState::Die) return;
            const int n = eg::Random::cosmetic().range(1, 4);
            s->Bubble("race/" + s->race + "_dialogue_" + std::to_string(n));
        }));
    }
}

// --- target search and reach ---

void SoldierBase::FindTarget() {
    WarManager* war = WarManager::Instance();
    Aim(target, war ? war->GetTarget(isMy, object().position()) : nullptr);
}

void SoldierBase::FindSetTarget() {
    FindTarget();
    // Buffs and SetMoveSpeed change speed alone; this copy is what brings the new value to the
    // mover.
    if (moveVelocity) moveVelocity->moveSpeed = speed;
}

void SoldierBase::FindRangeTarget() {
    WarManager* war = WarManager::Instance();
    // Unlike FindTarget, the search is limited to attackDistance, so a replacement target can be
    // hit without walking.
    Aim(target, war ? war->GetTarget(isMy, object().position(), attackDistance) : nullptr);
    if (moveVelocity) moveVelocity->moveSpeed = speed;
}

bool SoldierBase::InReach(const Unit& unit) const {
    float reach = attackDistance;
    // An attackDistance of 0.5 reaches an egg at 0.7.
    if (unit.IsEgg()) reach += kEggReachBonus;
    return eg::Vec3::distance(object().position(), unit.object().position()) <= reach;
}

// --- states ---

void SoldierBase::IdleEnter() {
    StopMove();
    if (animatorTook) animatorTook->PlayIdle();
    ShopMoveAnimation();
}

void SoldierBase::IdleUpdata() {
    FindSetTarget();
    const eg::Vec3 away = object().position() - targetVector;
    const float sqrDistance = away.x * away.x + away.y * away.y + away.z * away.z;
    if (target.get() || sqrDistance >= kRestSqrDistance) ChangeState(UnitState::Run);
}

void SoldierBase::RunEnter() {
    if (!target.get()) return;
    Unlcok();
    if (isCutout) {
        if (auto* body = all ? all->find("body") : nullptr)
            if (auto* animator = body->getComponent<eg::Animator>()) animator->play("run");
        return;
    }
    if (isBounce) {
        // isRun keeps a bounce already under way from being restarted.
        if (!isRun) StartBounce();
        if (shadow) eg::tween::kill(shadow);
    }
}

void SoldierBase::RunUpdata() {
    FindSetTarget();
    Unit* t = target.get();
    if (!t) {
        ChangeState(UnitState::Idle);
        return;
    }
    if (!InReach(*t)) {
        if (moveVelocity)
            moveVelocity->velocityVector = DirectionTo(object().position(), t->object().position());
        // RunEnter returns early without a target, so the bounce may still have to start here.
        if (isBounce && !isRun) StartBounce();
    } else {
        ChangeState(UnitState::Attack);
    }
}

void SoldierBase::StartBounce() {
    if (!all) return;
    isRun = true;
    eg::tween::kill(all);
    // Reset to the rest position first, so that the bounce runs between it and 0.03 above;
    // starting from a pose caught in mid-tween would shift the lower end.
    all->setLocalPosition(baselocalPosition);
    // Loops without end, 0.1 s up and 0.1 s down, until the tween is killed.
    eg::tween::localMoveY(all, baselocalPosition.y + 0.03f, 0.1f)
        .setEase(eg::Ease::InOutSine)
        .setLoops(-1, eg::LoopType::Yoyo);
}

void SoldierBase::AttackEnter() {
    StopMove();
    // The base Lock raises the mass from 10 to 25, so walking soldiers push a standing one less.
    if (object().activeInHierarchy()) Lock();
    ShopMoveAnimation();
}

void SoldierBase::AttackUpdata() {
    Unit* t = target.get();
    if (!t) {
        ChangeState(UnitState::Idle);
        return;
    }
    if (t->State() == UnitState::Die) {
        target = nullptr;
        ChangeState(UnitState::Idle);
        return;
    }
    const float d = eg::Vec3::distance(object().position(), t->object().position());
    float reach = attackDistance;
    if (t->IsEgg()) {
        // Standing at the egg, the soldier turns to any opponent that comes nearer; the distance
        // that decides stays the one to the egg.
        FindSetTarget();
        reach += kEggReachBonus;
    }
    if (d <= reach) {
        const float now = static_cast<float>(eg::Time::time());
        // 0 means no attack yet, so the first one starts at once. With an interval of 1.0 and a
        // last attack at 10.0, the next starts after 11.0.
        if (lastAttackTime != 0 && now <= lastAttackTime + attackInterval) return;
        lastAttackTime = now;
        // Starts the clip; the damage waits for its "Attack" event, which runs AttackAction.
        if (animatorTook) animatorTook->PlayAttack();
    } else {
        ChangeState(UnitState::Idle);
    }
}

void SoldierBase::DieEnter() {
    currentHealth = 0;
    target = nullptr;
    StopMove();
    ShopMoveAnimation();
    OnDieComplete();
    UnitEffects::Die(object().position());
    // The index is checked against the size before each access, so the loop holds even if closing
    // a buff shortens the list; the entry is copied for the same reason.
    for (size_t i = buffs.size(); i-- > 0;) {
        if (i >= buffs.size()) continue;
        const BuffData entry = buffs[i];
        CloseBuff(entry);
        if (i < buffs.size()) buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SoldierBase::WinEnter() {
    ShopMoveAnimation();
    target = nullptr;
    StopMove();
}

// --- attack cycle ---

void SoldierBase::AttackAction() {
    Unit* t = target.get();
    if (!t) return;
    if (t->State() == UnitState::Die) {
        // The hit goes to the nearest living opponent in reach instead, or is lost.
        target = nullptr;
        FindRangeTarget();
        if (target.get()) Attack();
        return;
    }
    // A target that left reach during the swing escapes the hit.
    if (!InReach(*t)) return;
    Attack();
}

void SoldierBase::Attack() {
    // The effect comes before the damage, so overrides of HitVFX see the target before this hit
    // changes it.
    HitVFX();
    if (Unit* t = target.get()) t->TakeDamage(attackDamage);
}

void SoldierBase::HitVFX() {}

void SoldierBase::ArrackComplete() {
    // Ends the attack state when the target was lost during the clip; otherwise AttackUpdata
    // decides about the next strike.
    if (!target.get() && state != UnitState::Idle) ChangeState(UnitState::Idle);
}

// --- damage and death ---

void SoldierBase::TakeDamage(float damage) {
    // Health may go below zero here. Two hits of 4 on 5 health in one frame leave -3 and start two
    // routines; the first sets Die, and the second finds that state and does nothing.
    currentHealth -= damage;
    DamegeVFX(damage);
    startRoutine(ExecuteNextFrame());
}

eg::Routine SoldierBase::ExecuteNextFrame() {
    co_await eg::NextFrame();
    if (currentHealth <= 0 && state != UnitState::Die) {
        state = UnitState::Die;
        DieEnter();
    }
}

void SoldierBase::DamegeVFX(float damage) {
    Unit::DamegeVFX(damage);
    if (flash) flash->Flash();
}

void SoldierBase::OnDieComplete() {
    // Reached from DieEnter and from the clip's "Die" event. The first call deactivates the
    // object, so a second returns here and the coins and the kill are not counted twice.
    if (!object().activeSelf()) return;
    if (isCutout)
        if (auto* body = all ? all->find("body") : nullptr)
            if (auto* animator = body->getComponent<eg::Animator>()) animator->setEnabled(false);
    object().setActive(false);
    WarManager* war = WarManager::Instance();
    if (!war) return;
    if (!isMy && !war->isDungeons) {
        war->DropCoin(coin, object().position());
        if (auto* tasks = TaskSystem::Instance()) tasks->AddTargetNum(EnumType::TaskType::KillEnemy, 1);
    }
    war->DestroySoldier(this);
}

// --- buffs ---

void SoldierBase::StartBuff(BuffData buffData) {
    Unit::StartBuff(buffData);
    switch (buffData.bUffType) {
        case BuffData::BUffType::Tomb:
        case BuffData::BUffType::Demon:
            // Taken from baseMoveSpeed, so slowing effects do not multiply: Tomb after Demon still
            // gives half speed.
            speed = baseMoveSpeed * 0.5f;
            break;
        case BuffData::BUffType::Slime:
            speed = 0;
            break;
        case BuffData::BUffType::Goblin:
            speed = baseMoveSpeed * 2.0f;
            // Doubles the attack rate at unchanged damage per hit. It scales the current value, so
            // CloseBuff must undo it exactly once: 1.0 becomes 0.5, then 1.0 again.
            attackInterval *= 0.5f;
            break;
        case BuffData::BUffType::Zombie:
        case BuffData::BUffType::Merfolk:
            break;
        default:
            return;  // an unknown type is only listed
    }
    UnitEffects::BuffAura(buffData, *this);
}

void SoldierBase::UpdataBuff(const BuffData& buffData) {
    if (buffData.bUffType != BuffData::BUffType::Tomb && buffData.bUffType != BuffData::BUffType::Demon)
        return;
    // One hit each time the remaining time passes a whole second, the last one included.
    const float t = buffData.time;
    const float dt = eg::Time::deltaTime();
    // Here t + dt stands for the time left a frame earlier: at t = 1.99 and dt = 0.02 the floors
    // are 1 and 2, so 5 % of maxHealth is taken.
    if (std::floor(t) < std::floor(t + dt)) TakeDamage(maxHealth * 0.05f);
}

void SoldierBase::CloseBuff(const BuffData& buffData) {
    switch (buffData.bUffType) {
        case BuffData::BUffType::Tomb:
        case BuffData::BUffType::Slime:
        case BuffData::BUffType::Demon:
            speed = baseMoveSpeed;
            break;
        case BuffData::BUffType::Goblin:
            speed = baseMoveSpeed;
            attackInterval *= 2.0f;
            break;
        default:
            return;  // the Zombie and Merfolk auras stay on the soldier
    }
    UnitEffects::CloseBuffAura(buffData, *this);
}

// --- movement and poses ---

void SoldierBase::StopMove() {
    // The mover stays enabled; a zero direction is what makes it stand still.
    if (moveVelocity) moveVelocity->velocityVector = eg::Vec3{};
}

void SoldierBase::SetMove(eg::Vec3 vector) {
    if (moveVelocity) moveVelocity->velocityVector = vector;
}

void SoldierBase::SetMoveSpeed(float value) { speed = value; }

// Sets the rest point that IdleUpdata compares the position with.
void SoldierBase::OnMoveTo(eg::Vec2 vector) { targetVector = eg::Vec3{vector.x, vector.y, 0}; }

void SoldierBase::SetBody(float mass) {
    if (auto* body = object().getComponent<eg::Rigidbody2D>()) {
        body->setFreezeRotation(true);
        body->setMass(mass);
    }
}

void SoldierBase::Unlcok() { SetBody(10); }

void SoldierBase::Lock() { SetBody(25); }

void SoldierBase::ShopMoveAnimation() {
    if (isCutout) {
        if (auto* body = all ? all->find("body") : nullptr)
            if (auto* animator = body->getComponent<eg::Animator>()) animator->play("idle");
        return;
    }
    if (!isBounce || !all) return;
    // The bounce loops forever, so it must be killed before the return to the rest pose.
    eg::tween::kill(all);
    eg::tween::localMove(all, baselocalPosition, 0.1f);
    isRun = false;
    if (!shadow) return;
    eg::tween::kill(shadow);
    if (auto* sr = shadow->getComponent<eg::SpriteRenderer>()) {
        // The colour tween is started on the renderer rather than on the shadow object, so it is
        // killed separately.
        eg::tween::kill(sr);
        eg::tween::color(sr, color, 0.1f);
    }
    eg::tween::scale(shadow, baselocalScale, 0.1f);
}

void SoldierBase::OnFaceTarget() {
    if (!people) return;
    eg::Vec3 s = people->localScale();
    // Working from the absolute value lets the call be repeated; a plain negation would turn the
    // soldier round each time.
    s.x = isMy ? -std::fabs(s.x) : std::fabs(s.x);
    people->setLocalScale(s);
}

void SoldierBase::OnFaceTargetVector() {
    // A zero targetVector is taken as no destination, and the facing is kept.
    if (!all || targetVector == eg::Vec3{}) return;
    eg::Vec3 s = all->localScale();
    s.x = targetVector.x > object().position().x ? -1.0f : 1.0f;
    all->setLocalScale(s);
}
