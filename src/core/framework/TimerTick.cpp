/*
 * Coroutine bodies that suspend on an engine wait and then run the callback if one is set; an
 * empty callback still lets the wait run its course.
 */
#include "core/framework/TimerTick.h"

#include <utility>

#include "platform/core/Time.h"

eg::Routine TimerTick::Start(float duration, bool repeat, std::function<void()> callback) {
    do {
        co_await eg::WaitSeconds(duration);
        if (callback) callback();
    } while (repeat);
}

eg::Routine TimerTick::Start(float duration, std::function<void()> callback) {
    return Start(duration, false, std::move(callback));
}

eg::Routine TimerTick::StartRealtime(float time, std::function<void()> callback) {
    // The deadline counts from the routine's first step, not from the call that made it.
    const double start = eg::Time::realtimeSinceStartup();
    while (eg::Time::realtimeSinceStartup() < start + time) co_await eg::NextFrame();
    if (callback) callback();
}

eg::Routine TimerTick::NextFrame(std::function<void()> callback) {
    co_await eg::WaitEndOfFrame();
    if (callback) callback();
}
