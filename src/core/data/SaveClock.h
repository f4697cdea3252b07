#pragma once

#include <cstdint>
#include <functional>

/// The current time as Unix seconds for save stamps and the sign-up time of new marker records.
///
/// Defaults to the system clock in UTC; the game points it at its time manager, and tests at a
/// fixed value.
class SaveClock {
  public:
    /// Whole Unix seconds (UTC) from the current source.
    static int64_t GetTimeStamp();

    /// Makes `source` answer every later `GetTimeStamp`; an empty function restores the system
    /// clock. Safe to call before or during static initialisation.
    static void SetTimeSource(std::function<int64_t()> source);
};
