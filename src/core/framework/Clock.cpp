/*
 * Runs a repeating one-second routine that calls ClockEvent::TriggerEvent, and stops it before the
 * singleton's own teardown.
 */
#include "core/framework/Clock.h"

#include "core/framework/ClockEvent.h"
#include "core/framework/TimerTick.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(Clock) {}

void Clock::onStart() {
    if (tick.running()) tick.stop();
    tick = startRoutine(TimerTick::Start(1, true, &ClockEvent::TriggerEvent));
}

void Clock::onDestroy() {
    tick.stop();
    Singleton<Clock>::onDestroy();
}
