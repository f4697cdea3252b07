/*
 * Turns clock ticks into a countdown shown in the Text of the same object. Two flags steer it:
 * isTiming guards the subscription to the clock, while isTick decides whether a received tick
 * counts. Init arms both and OnTick disarms them at zero.
 */
#include "ui/widgets/UITextCounter.h"

#include "core/data/Utility.h"
#include "core/framework/ClockEvent.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

EG_COMPONENT(UITextCounter) { type.field("contentDynamicFormat", &UITextCounter::contentDynamicFormat); }

void UITextCounter::Subscribe(bool on) {
    const Callback<> tick(this, &UITextCounter::OnTick);
    if (on && !isTiming) ClockEvent::AddEvent(tick, isTiming);
    if (!on && isTiming) ClockEvent::SudEvent(tick, isTiming);
}

void UITextCounter::onEnable() { Subscribe(true); }
void UITextCounter::onDisable() { Subscribe(false); }

// Call this before AddCloseAction and SetDisable, because it wipes what they set.
void UITextCounter::Init(int seconds, const std::string& format) {
    Subscribe(true);
    timeCloseTarget = nullptr;
    closeAction = nullptr;
    text = object().getComponent<eg::Text>();
    contentDynamicFormat = format;
    secRemain = seconds;
    isTick = true;
    ShowTime();
}

void UITextCounter::AddCloseAction(std::function<void()> action) { closeAction = std::move(action); }

void UITextCounter::SetDisable(eg::Object* target) { timeCloseTarget = eg::Ref<eg::Object>(target); }

void UITextCounter::Stop() { isTick = false; }

void UITextCounter::UpdateSecRemain(int newSecRemain) {
    if (!text) return;
    secRemain = newSecRemain;
    ShowTime();
}

void UITextCounter::ShowTime() {
    if (!text) return;
    const std::string time = Utility::GetTimeFormat(secRemain, true);
    if (contentDynamicFormat.empty()) {
        text->text = time;
        return;
    }
    std::string out = contentDynamicFormat;
    const auto at = out.find("{0}");
    // Replaces the first "{0}" alone; a format without it is shown unchanged.
    if (at != std::string::npos) out.replace(at, 3, time);
    text->text = out;
}

void UITextCounter::OnTick() {
    if (!isTick) return;
    secRemain -= 1;
    if (secRemain <= 0) {
        isTick = false;
        secRemain = 0;
        if (timeCloseTarget) timeCloseTarget->setActive(false);
        // The action may start the counter again; it must not be dropped by the unsubscribe.
        auto action = closeAction;
        // Running a copy keeps the callable alive if the action calls Init, which resets
        // closeAction.
        if (action) action();
        // A restart inside the action has set isTick again, and then the subscription has to stay.
        if (!isTick) Subscribe(false);
    }
    ShowTime();
}
