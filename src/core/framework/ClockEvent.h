#pragma once

#include <vector>

#include "core/framework/Callback.h"

/// The subscribers of the one-second tick of game time (play-time counting, countdown labels).
///
/// Static, so the list outlives a scene reload; start-up clears it before the new scene's
/// subscribers join. Main thread only.
class ClockEvent {
  public:
    /// Adds `action` at the end (duplicates are kept and each runs) and sets `a` to true. The flag
    /// is not consulted: callers test it first to subscribe once. An empty action is not added.
    static void AddEvent(const Callback<>& action, bool& a);

    /// Removes the last occurrence of `action` (same owner and handler) and sets `a` to false.
    static void SudEvent(const Callback<>& action, bool& a);

    /// Calls every subscriber in order. The list of this moment is used: changes made by a
    /// subscriber count from the next tick. A subscriber that throws is logged and the others
    /// still run, so one faulty label cannot stop the tick; one whose component owner has been
    /// destroyed without unsubscribing is dropped.
    static void TriggerEvent();

    /// Removes every subscriber; start-up calls it.
    static void Init();
    /// Removes every subscriber.
    static void Remove();

  private:
    static inline std::vector<Callback<>> clockevent;
};
