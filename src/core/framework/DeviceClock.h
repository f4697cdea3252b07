#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

/// The device's wall clock and time zone. Both are replaceable, so tests set the date and the zone.
///
/// Main thread only. The time manager reads the wall clock once per scene and runs on the
/// monotonic real-time counter from there; the zone is used only to show local dates.
class DeviceClock {
  public:
    /// Whole Unix seconds (UTC) now.
    static int64_t NowUtcSeconds();

    /// The local zone's offset from UTC in seconds at the moment `utcSeconds` (daylight saving
    /// included): local time = UTC + offset.
    static int64_t LocalOffsetSeconds(int64_t utcSeconds);

    /// The local date and time of a Unix moment.
    static std::chrono::local_seconds ToLocal(int64_t utcSeconds);

    /// The Unix seconds of a local date and time. A local time that a daylight-saving change skips
    /// or repeats is read with the offset in force just before the change.
    static int64_t FromLocal(std::chrono::local_seconds local);

    /// Makes `now` answer `NowUtcSeconds`; an empty function restores the system clock.
    static void SetNowUtcSeconds(std::function<int64_t()> now);

    /// Makes `offset` answer `LocalOffsetSeconds`; an empty function restores the system's zone.
    static void SetLocalOffsetSeconds(std::function<int64_t(int64_t utcSeconds)> offset);
};
