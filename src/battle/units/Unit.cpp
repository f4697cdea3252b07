/*
 * Runs the operation of the unit's current state each frame and then counts its buffs down, while
 * ChangeState runs a state's enter operation once, on the change. State and damage operations are
 * empty here and come from subclasses. DamegeVFX draws the health bar from currentHealth, so
 * health has to be lowered before it is called. The speech bubble and health bar are created from
 * templates when first needed and later found again by object name under "top", not through stored
 * pointers.
 */
#include "battle/units/Unit.h"

#include <utility>

#include "battle/units/UnitEffects.h"
#include "core/data/GameData.h"
#include "core/framework/TimerTick.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Slider.h"

namespace {

// A missing name and a name with an empty pointer end the same way, logged and null, so callers
// have a single result to test.
std::shared_ptr<eg::Template> UnitTemplate(const std::string& name) {
    auto it = GameData::templateDic.find(name);
    if (it == GameData::templateDic.end() || !it->second) {
        eg::Log::error("unit template \"" + name + "\" is not registered (Local/prefab/unit)");
        return nullptr;
    }
    return it->second;
}

// Null covers both a missing child and a child without a slider. Callers test it, so a bar lacking
// one part still updates the others.
eg::Slider* SliderAt(eg::Object& bar, const char* path) {
    eg::Object* o = bar.find(path);
    return o ? o->getComponent<eg::Slider>() : nullptr;
}

void SetActiveAt(eg::Object& bar, const char* path, bool active) {
    if (eg::Object* o = bar.find(path)) o->setActive(active);
}

}  // namespace

void Unit::ChangeState(UnitState next) {
    if (state == next) return;
    // An enter operation may itself call ChangeState. Because the field is written first and
    // nothing after the switch writes it, the nested change is the one that lasts.
    state = next;
    switch (next) {
        case UnitState::Idle:
            IdleEnter();
            break;
        case UnitState::Run:
            RunEnter();
            break;
        case UnitState::Attack:
            AttackEnter();
            break;
        case UnitState::Die:
            DieEnter();
            break;
        case UnitState::Will:
            WinEnter();
            break;
        case UnitState::Null:
            break;
    }
}

void Unit::SetTarget(Unit* unit) {
    if (unit) target = eg::Ref<Unit>(unit);
}

void Unit::Bubble(const std::string& text) {
    eg::Object* top = object().find("top");
    if (!top) {
        eg::Log::error("unit " + object().path() + " has no child \"top\" for its speech bubble");
        return;
    }
    auto tmpl = UnitTemplate("bubble");
    if (!tmpl) return;
    eg::Object* bubble = eg::instantiate(tmpl, top, top->position());
    if (!bubble) return;
    // DamegeVFX finds the bubble by this name, so the two must stay the same.
    bubble->setName("bubble");
    if (eg::Object* label = bubble->find("text"))
        UnitEffects::Localize(*label, text);
    else
        eg::Log::error("speech bubble template has no child \"text\"");

    // The unit may be gone by then (the routine ends with it); the bubble may have been hit away.
    eg::Ref<eg::Object> bubbleRef(bubble);
    startRoutine(TimerTick::Start(5.0f, [bubbleRef] {
        if (eg::Object* b = bubbleRef.get(); b && !b->destroyRequested()) b->scene().destroy(b);
    }));
}

void Unit::UpdataBuff(const BuffData&) {}

// Nothing is merged: starting the same buff twice gives two entries, each with its own remaining
// time and its own CloseBuff call.
void Unit::StartBuff(BuffData buffData) { buffs.push_back(buffData); }

void Unit::CloseBuff(const BuffData&) {}

void Unit::IdleEnter() {}
void Unit::IdleUpdata() {}
void Unit::RunEnter() {}
void Unit::RunUpdata() {}
void Unit::AttackEnter() {}
void Unit::AttackUpdata() {}
void Unit::DieEnter() {}
void Unit::WinEnter() {}

void Unit::TakeDamage(float) {}

void Unit::DamegeVFX(float) {
    if (eg::Object* bubble = object().find("top/bubble"); bubble && !bubble->destroyRequested()) {
        // Renamed so that a bubble shown later in this frame is not taken for it.
        bubble->setName("bubble_closed");
        scene().destroy(bubble);
    }

    // Null until a first hit leaves some health. A unit killed by its first hit therefore never
    // gets a bar.
    eg::Object* hp = object().find("top/hp");
    if (currentHealth > 0) {
        // With maxHealth 200 and currentHealth 150 the ratio is 0.75. A maxHealth of 0 gives 0
        // instead of a division by zero.
        const float ratio = maxHealth > 0 ? currentHealth / maxHealth : 0.0f;
        if (hp) {
            SetActiveAt(*hp, "hpcontroll/white", true);
            if (auto* fill = SliderAt(*hp, "fillcontroll")) fill->setValue(ratio);
        } else {
            eg::Object* top = object().find("top");
            auto tmpl = top ? UnitTemplate("hp") : nullptr;
            if (!top) eg::Log::error("unit " + object().path() + " has no child \"top\" for its health bar");
            // Without "top" the template was not looked up and is null too, so this return covers
            // both failures.
            if (!tmpl) return;
            hp = eg::instantiate(tmpl, top, top->position());
            if (!hp) return;
            hp->setName("hp");
            SetActiveAt(*hp, "hpcontroll/white", true);
            if (auto* fill = SliderAt(*hp, "fillcontroll")) fill->setValue(ratio);
            // A new bar's trail starts at 1 to give the tween below a distance to cover: after a
            // first hit down to 0.75 the fill jumps there at once and the trail slides from 1 to
            // 0.75 in 0.2 s.
            if (auto* trail = SliderAt(*hp, "hpcontroll")) trail->setValue(1);
        }
        // The trailing bar catches up with the fill, highlighted while it moves. An earlier
        // tween still running is left alone: both move the bar, and each completion hides the
        // highlight.
        if (auto* trail = SliderAt(*hp, "hpcontroll")) {
            // Held as a Ref because the bar may be destroyed before the tween completes.
            eg::Ref<eg::Object> white(hp->find("hpcontroll/white"));
            eg::tween::value(trail, ratio, 0.2f).setEase(eg::Ease::Linear).onComplete([white] {
                if (eg::Object* w = white.get()) w->setActive(false);
            });
        }
    } else if (hp) {
        hp->setActive(false);
    }
}

void Unit::SetReward(std::vector<DropItem> rewards) { rewardRatio.AddDropItems(std::move(rewards)); }

void Unit::onWake() {
    targetVector = eg::Vec3{};
    buffs.clear();
}

void Unit::onUpdate() {
    // The state is read once per frame. If an operation changes it, the new state's enter
    // operation runs immediately, but its per-frame operation first runs in the next frame.
    switch (state) {
        case UnitState::Idle:
            IdleUpdata();
            break;
        case UnitState::Run:
            RunUpdata();
            break;
        case UnitState::Attack:
            AttackUpdata();
            break;
        // These states have no per-frame operation, yet the buffs below still run down in them.
        case UnitState::Null:
        case UnitState::Die:
        case UnitState::Will:
            break;
    }

    // Last to first, so that removing an entry leaves the ones still to visit in place. The
    // callbacks get a copy: they may start or close buffs and move the list's storage.
    const float dt = eg::Time::deltaTime();
    // The index is unsigned, so it is tested before it is decremented: three buffs are visited as
    // 2, 1, 0, and an empty list is never entered.
    for (size_t i = buffs.size(); i-- > 0;) {
        // A callback may have shortened the list since the last pass, so the index is checked
        // again before use.
        if (i >= buffs.size()) continue;
        buffs[i].time -= dt;
        // Copied after the countdown, so both callbacks see the time that is left now. With 0.01 s
        // left and a 0.016 s frame they get -0.006: UpdataBuff runs one last time, then CloseBuff
        // in the same frame.
        const BuffData entry = buffs[i];
        UpdataBuff(entry);
        if (entry.time <= 0) {
            CloseBuff(entry);
            // The entry is erased only after CloseBuff, so during that call the ending buff is
            // still counted in the list.
            if (i < buffs.size()) buffs.erase(buffs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
