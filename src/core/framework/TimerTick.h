#pragma once

#include <functional>

#include "platform/core/Routine.h"

/// Makes timed routines: wait, then call back, once or repeatedly.
///
/// Each routine does nothing until a component runs it (`component.startRoutine(...)`); it then
/// belongs to that component and ends when stopped or when the component is disabled, its object
/// deactivated or destroyed. A routine that ends early never calls back.
class TimerTick {
  public:
    /// Waits `duration` seconds of game time, calls `callback` (if set), and while `repeat` waits
    /// again from that frame: the first call comes after one full duration, never at once, and
    /// repeated calls fall slightly behind exact multiples. A wait ends on the first frame at or
    /// after its deadline.
    static eg::Routine Start(float duration, bool repeat, std::function<void()> callback);

    /// `Start` with one call.
    static eg::Routine Start(float duration, std::function<void()> callback);

    /// Waits `time` seconds of real time (whatever the time scale), checking once per frame from
    /// the first step on, then calls `callback` once.
    static eg::Routine StartRealtime(float time, std::function<void()> callback);

    /// Calls `callback` once at the end of the current frame.
    static eg::Routine NextFrame(std::function<void()> callback);
};
