/*
 * Enabling the object runs `Open`, which sets the icon, registers for screen changes and starts
 * two endless tweens on the arrow, one for position and one for scale. From then on the late
 * update matches the children to the home screen's visibility. `Close` undoes the tweens and the
 * registration and deactivates the object, so enabling it again passes through `Open` once more.
 */
#include "ui/screens/Reminder.h"

#include "core/assets/GameAsset.h"
#include "core/data/GameData.h"
#include "core/data/Utility.h"
#include "core/framework/EventManagerCustom.h"
#include "core/framework/EventName.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/root/UI.h"

EG_COMPONENT(Reminder) { type.field("image", &Reminder::image).field("arrow", &Reminder::arrow); }

namespace {
constexpr float kDrop = 50;
constexpr float kBobTime = 0.5f;
constexpr float kSquashTime = 0.25f;
constexpr float kFirstWait = 0.4f;
constexpr float kNextWait = 0.5f;
const eg::Vec3 kSquashed{1.2f, 0.8f, 1};
const eg::Vec3 kRound{1, 1, 1};
}  // namespace

void Reminder::onEnable() { Open(); }

void Reminder::onLateUpdate() { ShowWhereItPoints(); }

// Switches the children and leaves this object's own active state to `Close`. Without a UI
// instance they are hidden.
void Reminder::ShowWhereItPoints() {
    const UI* ui = UI::Instance();
    const bool inView = ui && ui->HomeInView();
    for (int i = 0; i < object().childCount(); ++i) object().child(i)->setActive(inView);
}

void Reminder::onDestroy() { Listen(false); }

void Reminder::Listen(bool on) {
    // `Open` may run repeatedly and `onDestroy` may follow `Close`; the flag makes the second call
    // in the same direction do nothing.
    if (on == listening) return;
    listening = on;
    const EventListener<ScenesDataArgs> listener(this, &Reminder::Selecte);
    if (on)
        EventManagerCustom::StartListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI, listener);
    else
        EventManagerCustom::StopListening<ScenesDataArgs>(EventName::EVENT_CHANGESCENT_UI, listener);
}

void Reminder::Open() {
    if (image)
        image->sprite =
            GameAsset::LoadRaceIconByName(Utility::GetRace(GameData::userForeverData->timeline, true));
    Listen(true);
    ShowWhereItPoints();
    eg::Object* a = arrow.get();
    if (!a) return;
    // The old tweens loop without end, so they must go before the arrow is reset, or they would
    // keep moving it alongside the new ones.
    eg::tween::kill(a);
    if (!hasRest) {
        rest = a->localPosition();
        hasRest = true;
    }
    a->setLocalPosition(rest);
    a->setLocalScale(kRound);
    eg::tween::localMoveY(a, rest.y - kDrop, kBobTime)
        .setEase(eg::Ease::InOutSine)
        .setLoops(-1, eg::LoopType::Yoyo);

    auto squash = [a](eg::Sequence& s) {
        s.append(eg::tween::scale(a, kSquashed, kSquashTime).setEase(eg::Ease::OutSine));
        s.append(eg::tween::scale(a, kRound, kSquashTime).setEase(eg::Ease::InSine));
    };
    eg::Sequence s = eg::tween::sequence();
    // The target ties the sequence to the arrow, so killing the arrow's tweens ends it too. One
    // round lasts 0.4 + 3 × 0.5 (squashes) + 2 × 0.5 (waits) = 2.9 s.
    s.setTarget(a).setLoops(-1, eg::LoopType::Restart);
    s.appendInterval(kFirstWait);
    squash(s);
    s.appendInterval(kNextWait);
    squash(s);
    s.appendInterval(kNextWait);
    squash(s);
}

void Reminder::Selecte(std::shared_ptr<ScenesDataArgs> e) {
    if (e->type == EnumType::ScenesType::Upgrades) Close();
}

void Reminder::Close() {
    if (arrow) eg::tween::kill(arrow.get());
    Listen(false);
    object().setActive(false);
}
