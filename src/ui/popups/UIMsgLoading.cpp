#include "ui/popups/UIMsgLoading.h"

#include "core/framework/TimerTick.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/effects/UIVFXManager.h"

EG_COMPONENT(UIMsgLoading) {
    DescribeMsgWindow(type);
    type.field("loadingText", &UIMsgLoading::loadingText).field("icon", &UIMsgLoading::icon);
}

namespace {
constexpr float kTilt = 10;
constexpr float kTiltTime = 0.05f;
constexpr int kWobbles = 5;
constexpr float kShrinkTime = 1;
constexpr float kGrowTime = 0.2f;
const eg::Vec3 kShrunk{0.7f, 0.7f, 1};
const eg::Vec3 kFull{1, 1, 1};
}  // namespace

void UIMsgLoading::SetData(std::function<void()> closeAction, std::shared_ptr<UIMsgArgs> arg) {
    UIMsgBase::SetData(std::move(closeAction), arg);
    isAnimating = true;
    auto data = std::dynamic_pointer_cast<UIloadArgs>(arg);
    if (!data) return;
    // A transition opened over an earlier one replaces it: the earlier shrink must not swap the new
    // icon, nor its timed close shut the new transition early.
    delay.stop();
    if (icon) {
        eg::tween::kill(icon.get());
        icon->setLocalEuler({0, 0, 0});
        icon->setLocalScale(kFull);
    }
    if (data->isSprite)
        PrepareSprite(*data);
    else
        PrepareObject(*data);

    eg::Ref<UIMsgLoading> self(this);
    auto action = data->action;
    delay = startRoutine(TimerTick::Start(data->time, [self, action] {
        if (!self) return;
        self->CloseUI();
        if (action) action();
    }));
}

void UIMsgLoading::ClearIcon() {
    eg::Object* i = icon.get();
    for (int c = i->childCount() - 1; c >= 0; --c) {
        eg::Object* child = i->child(c);
        child->setParent(nullptr, false);
        child->setActive(false);
        child->scene().destroy(child);
    }
}

void UIMsgLoading::PrepareSprite(const UIloadArgs& data) {
    if (!icon) return;
    ClearIcon();
    auto* image = icon->getComponent<eg::Image>();
    if (image) {
        image->setEnabled(true);
        image->sprite = data.current;
    }
    eg::Ref<eg::Image> target(image);
    auto next = data.next;
    Animate([target, next] {
        if (target) target->sprite = next;
    });
}

void UIMsgLoading::PrepareObject(const UIloadArgs& data) {
    if (!icon) return;
    ClearIcon();
    if (auto* image = icon->getComponent<eg::Image>()) image->setEnabled(false);
    eg::Object* i = icon.get();
    // The caller's objects keep the scale they were given, measured in the icon's own units, and
    // stand where the icon stands.
    if (eg::Object* current = data.currentObj.get()) {
        current->setParent(i, false);
        current->setLocalPosition({0, 0, 0});
        current->setActive(true);
    }
    if (eg::Object* next = data.nextObj.get()) {
        next->setParent(i, false);
        next->setLocalPosition({0, 0, 0});
    }
    auto current = data.currentObj;
    auto next = data.nextObj;
    Animate([current, next] {
        if (eg::Object* c = current.get()) {
            c->setParent(nullptr, false);
            c->setActive(false);
            c->scene().destroy(c);
        }
        if (eg::Object* n = next.get()) n->setActive(true);
    });
}

void UIMsgLoading::Animate(std::function<void()> swap) {
    eg::Object* i = icon.get();
    eg::tween::localRotateZ(i, kTilt, kTiltTime);
    eg::Sequence wobble = eg::tween::sequence();
    wobble.setTarget(i).setLoops(kWobbles, eg::LoopType::Restart);
    wobble.append(eg::tween::localRotateZ(i, -kTilt, kTiltTime * 2));
    wobble.append(eg::tween::localRotateZ(i, 0, kTiltTime));

    eg::Ref<eg::Object> target(i);
    eg::tween::scale(i, kShrunk, kShrinkTime).onComplete([target, swap] {
        if (!target) return;
        swap();
        eg::tween::scale(target.get(), kFull, kGrowTime);
        if (auto* vfx = UIVFXManager::Instance()) vfx->Upgrade(target.get());
    });
}
