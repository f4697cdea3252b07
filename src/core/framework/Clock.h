#pragma once

#include "core/framework/Singleton.h"
#include "platform/core/Routine.h"

/// Raises `ClockEvent` once per second of game time while the scene runs. A scene object.
///
/// The tick follows the time scale (every 2/3 s of real time at 1.5) and stops while game time
/// stands still. It starts on the clock's first frame and stops with the clock.
class Clock : public Singleton<Clock> {
  protected:
    void onStart() override;
    void onDestroy() override;

  private:
    eg::RoutineHandle tick;
};
