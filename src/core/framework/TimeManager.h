#pragma once

#include <chrono>
#include <cstdint>

#include "core/framework/Singleton.h"

/// The current time as Unix seconds for save stamps and day counting, and at start-up the daily
/// reset and the time the app was away. A scene object.
///
/// The device clock is read once, when the time manager wakes; from then on the time runs on the
/// engine's monotonic real-time counter, so a change of the device clock is seen only after the
/// scene is loaded again. Everything is counted in UTC, so neither the time zone nor a
/// daylight-saving change moves a stamp, the new-day test or the offline time. While it lives it
/// is also the source of `SaveClock`, so every stamp in the save agrees with it.
class TimeManager : public Singleton<TimeManager> {
  public:
    /// The device's local date and time when the time manager woke. Nothing reads it.
    std::chrono::local_seconds NetTime() const { return netTime; }

    /// The current time stamp: whole Unix seconds (UTC).
    int64_t GetTimeStamp() const;

    /// The start-up's new-day test (the daily reset when the UTC date of now differs from that of
    /// the last save; a save stamp of 0 always differs) and the offline time, which it logs.
    void Init();

    /// Runs the daily reset (`GameData::NewDay`, which saves nothing) when the two stamps fall on
    /// different UTC calendar dates.
    static void IsNewDay(int64_t timestamp1, int64_t timestamp2);

    /// Sets and returns `offlineTime`: seconds from the last save to now.
    int GetOfflineTime();

    /// Seconds from `timeStamp` to now, to the nearest (halves to even), logged; negative when the
    /// stamp lies in the future. A stamp of 0 (never saved) gives 0 and logs nothing.
    int GetTimeBetweenCertainTime(int64_t timeStamp) const;

    /// `offlineTime` = seconds from `time` to now.
    void CaculatePauseTime(int64_t time);

    /// The Unix seconds of a UTC date and time.
    static int64_t DataTimeToUnixTimeStamp(std::chrono::sys_seconds date);
    /// The Unix seconds of a local date and time, taken in the device's time zone.
    static int64_t DataTimeToUnixTimeStamp(std::chrono::local_seconds date);

    /// Seconds from the last save to the start-up, set by `Init`.
    int offlineTime = 0;

  protected:
    /// Sets the time base here rather than on the first frame: start-up stamps new records in the
    /// start object's first frame, which may come before this one's.
    void onWake() override;

  private:
    std::chrono::local_seconds netTime{};
    /// Unix seconds (UTC, with fractions) of the moment the app was launched.
    double gameStartTime = 0;

    /// Now as Unix seconds with fractions.
    double NowSeconds() const;
    /// The stamp `SaveClock` hands out: this time manager's while one lives, else the device clock's.
    static int64_t CurrentTimeStamp();
};
