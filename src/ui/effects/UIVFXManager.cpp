/*
 * Plays short-lived interface effects on pooled objects: icons that hop out of a point and fly to
 * a counter, timed bursts, confetti and the reminder hint. `Take` fetches an object by pool and
 * template name; the end of a flight, or the timer in `Kill`, hands it back under the same pool
 * name. Both flights are coroutines that wait for their sprite, so they hold references to the
 * manager and the icon and test them again after the wait. Tweens then carry the icon, and the
 * last one's completion runs the caller's callback.
 */
#include "ui/effects/UIVFXManager.h"

#include <algorithm>

#include "core/assets/GameAsset.h"
#include "core/audio/SoundControl.h"
#include "core/data/GameData.h"
#include "core/framework/PoolManager.h"
#include "core/framework/TimerTick.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/root/UI.h"
#include "ui/root/UIMain.h"
#include "ui/root/UIScenes.h"
#include "ui/root/UITop.h"
#include "ui/screens/UIDungeons.h"
#include "ui/screens/UIWar.h"

EG_COMPONENT(UIVFXManager) { type.field("reminder", &UIVFXManager::reminder); }

namespace {

constexpr int kMaxIcons = 15;
constexpr float kIconStagger = 0.05f;
constexpr float kBurstTime = 0.5f;
// Both kinds of flight share this pool, and the release must name the same pool the icon was taken
// from.
constexpr const char* kFlyPool = "flyui";

/// A sign for a hop or a swerve: negative when a value from 0 to 1 is at most 0.5.
float Signed(int magnitude) {
    const float v = eg::Random::cosmetic().value();
    return v <= 0.5f ? -static_cast<float>(magnitude) : static_cast<float>(magnitude);
}

// A missing object gives the same point as an unknown name in `GetPoint`, so callers get a
// position in either case.
eg::Vec3 WorldOf(eg::Object* o) { return o ? o->position() : eg::Vec3{1, 1, 1}; }

template <class T>
eg::Object* ObjectOf(const eg::Ref<T>& c) {
    return c ? &c->object() : nullptr;
}

}  // namespace

// Gives null, with one log message for both cases, when there is no pool manager or
// `GameData::vfx` lacks the template. Callers that go on to use the object test for that first.
eg::Object* UIVFXManager::Take(const std::string& pool, const std::string& templateName) {
    auto* pools = PoolManager::Instance();
    auto it = GameData::vfx.find(templateName);
    if (!pools || it == GameData::vfx.end()) {
        eg::Log::error("UI effect \"" + templateName + "\" is missing");
        return nullptr;
    }
    return pools->GetObject(pool, it->second, &object(), true, 200, Pool::PoolRelease::Nomel, nullptr);
}

// Each link of the interface tree is tested before it is followed, because a screen or its counter
// may not exist at the time of the call.
eg::Vec3 UIVFXManager::GetPoint(const std::string& name) const {
    const UI* ui = UI::Instance();
    const UITop* top = ui && ui->uiMain ? ui->uiMain->uiTop.get() : nullptr;
    const UIScenes* scenes = ui ? ui->uiScenes.get() : nullptr;
    if (name == "gem") return WorldOf(top ? top->gem.get() : nullptr);
    if (name == "coin") return WorldOf(top ? top->coin.get() : nullptr);
    if (name == "ready_coin")
        return WorldOf(scenes && scenes->uiWar ? scenes->uiWar->coinget.get() : nullptr);
    if (name == "key") return WorldOf(scenes && scenes->uIDungeons ? scenes->uIDungeons->key.get() : nullptr);
    return {1, 1, 1};
}

void UIVFXManager::PlayCollectCurrencyFX(const std::string& iconName, const std::string& targetName,
                                         eg::Vec2 spawmPoint, int num, int animID, bool isWorldSpace,
                                         std::function<void()> callback) {
    if (num < 1) return;
    // Caps the number of icons, not the amount they stand for: num = 40 gives 15 icons, the last
    // starting 14 x 0.05 = 0.7 s after the call.
    const int count = std::min(num, kMaxIcons);
    eg::Ref<UIVFXManager> self(this);
    for (int i = 0; i < count; ++i) {
        // The stagger runs on real time, so a paused game still releases its icons.
        eg::tween::delayedCall(
            static_cast<float>(i) * kIconStagger,
            [self, i, iconName, targetName, spawmPoint, animID, isWorldSpace, callback] {
                if (self) self->FlyIcon(i, iconName, targetName, spawmPoint, animID, isWorldSpace, callback);
            },
            true)
            .setTarget(this);
    }
}

// The strings and the callback come by value because the coroutine outlives the delayed call that
// starts it; references would dangle after the wait for the sprite.
eg::Task<void> UIVFXManager::FlyIcon(int i, std::string iconName, std::string targetName, eg::Vec2 spawmPoint,
                                     int animID, bool isWorldSpace, std::function<void()> callback) {
    // Read once per icon as it starts, so a counter that moves during the volley is followed by
    // later icons but not by those already on their way.
    const eg::Vec3 target = GetPoint(targetName);
    eg::Ref<UIVFXManager> self(this);
    eg::Ref<eg::Object> icon(Take(kFlyPool, "flyui"));
    if (!icon) co_return;
    icon->setPosition({spawmPoint.x, spawmPoint.y, 0});
    // An icon from the pool may still have the half size of its last flight, so the scale is reset
    // before it pops in.
    icon->setLocalScale({0, 0, 0});
    eg::tween::scale(icon.get(), 1, 0.35f).setEase(eg::Ease::OutBack);

    auto load = GameAsset::LoadIconByName("icon_" + iconName);
    auto sprite = co_await load;
    // The manager or the icon may have been destroyed while the sprite loaded.
    if (!self || !icon) co_return;
    if (auto* image = icon->getComponent<eg::Image>()) image->sprite = sprite;

    if (isWorldSpace) {
        if (auto* camera = eg::Camera::main()) {
            const eg::Vec3 p = camera->worldToScreen({spawmPoint.x, spawmPoint.y, 0});
            icon->setPosition({p.x, p.y, 0});
        }
    }
    // Has to follow the conversion above, since the hop starts from the icon's current position.
    const eg::Vec3 hopEnd = GetSpawmOffsetPos(animID, icon.get());
    const float swerve = Signed(eg::Random::cosmetic().range(80, 150));
    // The middle point of the flight is 0.35 of the sum of both ends, pushed sideways. With hopEnd
    // (100, 200), target (500, 800) and a swerve of 100 it is (210 + 100, 350) = (310, 350). The
    // random swerve keeps the icons of one volley from sharing a single line.
    eg::Vec3 control = (hopEnd + target) * 0.35f;
    control.x += swerve;
    // The 0.8 s delay outlasts both hops (0.3 s and 0.6 s), so two tweens never move the icon at
    // the same time.
    eg::tween::path(icon.get(), {hopEnd, control, target}, 0.8f, 10)
        .setEase(eg::Ease::InSine)
        .setDelay(0.8f)
        .onComplete([self, icon, i, iconName, callback] {
            if (!self || !icon) return;
            // Tweens are stopped before the release; one left running would go on changing the
            // icon after the pool hands it out again.
            eg::tween::kill(icon.get());
            if (auto* pools = PoolManager::Instance()) pools->Release(kFlyPool, icon.get());
            if (i == 0 && callback) callback();
            SoundControl::PlaySFX("drop_" + iconName);
        });
    // Same delay and duration as the flight, so the icon reaches half size just as it lands.
    eg::tween::scale(icon.get(), 0.5f, 0.8f).setEase(eg::Ease::InSine).setDelay(0.8f);
}

// The end point is worked out before the tween runs, so the caller can plan the flight from it at
// once. A null `t` gives the zero vector.
eg::Vec3 UIVFXManager::GetSpawmOffsetPos(int animID, eg::Object* t) {
    if (!t) return {};
    const eg::Vec3 p = t->position();
    auto& random = eg::Random::cosmetic();
    if (animID == 2) {
        // A sideways bounce that ends at the starting height. From x = 100 with an offset of 200,
        // endX is 300, midX 200 and quarterX 250: the icon rises 100 at x = 200, touches down at
        // 250, rises 50 there and settles at 300. A negative offset mirrors this.
        const float endX = p.x + Signed(random.range(50, 250));
        const float midX = (endX + p.x) / 2;
        const float quarterX = (endX + midX) / 2;
        const eg::Vec3 end{endX, p.y, 0};
        eg::tween::path(t, {p, {midX, p.y + 100, 0}, {quarterX, p.y, 0}, {quarterX, p.y + 50, 0}, end}, 0.6f,
                        10)
            .setEase(eg::Ease::Linear);
        return end;
    }
    if (animID == 1) {
        // A straight hop to either side and always towards greater y: from (100, 100) with a = -60
        // and b = 120 it ends at (40, 220).
        const float a = Signed(random.range(50, 250));
        const float b = static_cast<float>(random.range(50, 200));
        const eg::Vec3 end{p.x + a, p.y + b, 0};
        eg::tween::move(t, end, 0.3f).setEase(eg::Ease::OutSine);
        return end;
    }
    return {};
}

void UIVFXManager::Kill(const std::string& name, eg::Object* go, float duration) {
    // The object may be destroyed before the timer ends, so the timer holds a reference it can
    // test instead of the bare pointer.
    eg::Ref<eg::Object> target(go);
    startRoutine(TimerTick::Start(duration, [name, target] {
        if (!target) return;
        if (auto* pools = PoolManager::Instance()) pools->Release(name, target.get());
    }));
}

void UIVFXManager::Burst(const std::string& pool, const std::string& templateName, eg::Vec3 at) {
    eg::Object* go = Take(pool, templateName);
    if (!go) return;
    go->setPosition(at);
    Kill(pool, go, kBurstTime);
}

void UIVFXManager::Upgrade(eg::Object* trans) {
    if (trans) Burst("vfx_upgrade", "vfx_upgrade", trans->position());
}

// The pool and the template have different names here: the first is needed for the release, the
// second for the lookup in `GameData::vfx`.
void UIVFXManager::UpgradeVFX(eg::Vec3 pot) { Burst("ui_upgrade", "vfx_ui_upgrade", pot); }

void UIVFXManager::PlaySpendCoinVFX(float x, float y, float z) {
    Burst("spendCoinVfx", "vfx_coin", {x, y, z});
}

void UIVFXManager::PlayOpenVFx() { Take("openVfx", "confetti"); }

void UIVFXManager::PlayFlyerToTargetFX(const std::string& spriteName, eg::Vec3 origin, eg::Vec3 targetPos,
                                       float flyTime, float delay, std::function<void()> callback) {
    FlyOne(spriteName, origin, targetPos, flyTime, delay, std::move(callback));
}

// Unlike `FlyIcon`, this uses the sprite name as given, without the "icon_" prefix, and places and
// scales the icon only once the sprite is there.
eg::Task<void> UIVFXManager::FlyOne(std::string spriteName, eg::Vec3 origin, eg::Vec3 targetPos,
                                    float flyTime, float delay, std::function<void()> callback) {
    eg::Ref<UIVFXManager> self(this);
    eg::Ref<eg::Object> icon(Take(kFlyPool, "flyui"));
    if (!icon) co_return;
    auto load = GameAsset::LoadIconByName(spriteName);
    auto sprite = co_await load;
    if (!self || !icon) co_return;
    if (auto* image = icon->getComponent<eg::Image>()) image->sprite = sprite;
    icon->setLocalScale({0, 0, 0});
    eg::tween::scale(icon.get(), 1, 0.3f).setEase(eg::Ease::OutBack);
    // Starts after the 0.3 s pop-in has ended. Its timing is fixed and does not follow `flyTime`
    // or `delay`.
    eg::tween::scale(icon.get(), 0.5f, 0.5f).setDelay(0.5f);
    icon->setPosition(origin);
    eg::tween::move(icon.get(), targetPos, flyTime)
        .setDelay(delay)
        .setEase(eg::Ease::InSine)
        .onComplete([icon, callback] {
            // The callback does not depend on the icon: it runs even if the icon has been
            // destroyed by then.
            if (callback) callback();
            if (icon)
                if (auto* pools = PoolManager::Instance()) pools->Release(kFlyPool, icon.get());
        });
}

void UIVFXManager::ShowReminder() {
    if (reminder) reminder->setActive(true);
}
