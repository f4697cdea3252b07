/*
 * Computes the current time from one device clock reading taken at wake plus the engine's running
 * time, so later changes to the device clock do not shift it. onWake has to run first, as it sets
 * that base and gives the save clock its source. Init then compares the present with the saved
 * stamp to detect a new UTC day and to count the seconds spent away, so the save should be loaded
 * by then.
 */
#include "core/framework/TimeManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/data/GameData.h"
#include "core/data/SaveClock.h"
#include "core/framework/DeviceClock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"

EG_COMPONENT(TimeManager) {}

namespace {

constexpr int64_t kSecondsPerDay = 86400;

int64_t UtcDay(int64_t timestamp) {
    // Floor division, so that moments before 1970 fall on their own day too.
    int64_t day = timestamp / kSecondsPerDay;
    // For -1 the division gives 0 and the remainder is -1, so the day becomes -1; -86400 leaves no
    // remainder and stays at -1.
    if (timestamp % kSecondsPerDay < 0) --day;
    return day;
}

}  // namespace

void TimeManager::onWake() {
    Singleton<TimeManager>::onWake();
    const int64_t now = DeviceClock::NowUtcSeconds();
    netTime = DeviceClock::ToLocal(now);
    // The moment at which the counter stood at zero: a clock of 1000 with 5 seconds elapsed gives
    // 995.
    gameStartTime = static_cast<double>(now) - eg::Time::realtimeSinceStartup();
    SaveClock::SetTimeSource(&TimeManager::CurrentTimeStamp);
}

double TimeManager::NowSeconds() const { return gameStartTime + eg::Time::realtimeSinceStartup(); }

int64_t TimeManager::GetTimeStamp() const {
    // The counter is a sum of frame steps; a millisecond of slack keeps a whole second whole.
    return static_cast<int64_t>(std::floor(NowSeconds() + 1e-3));
}

int64_t TimeManager::CurrentTimeStamp() {
    // Being static, this still works as the save clock's source once the manager is gone, by
    // reading the device clock.
    if (const TimeManager* manager = Instance()) return manager->GetTimeStamp();
    return DeviceClock::NowUtcSeconds();
}

void TimeManager::Init() {
    // Without a save the stamp is 0, which falls on day 0, so NewDay runs while the offline time
    // stays 0.
    const int64_t saved = GameData::userForeverData ? GameData::userForeverData->savedTimeStamp : 0;
    IsNewDay(GetTimeStamp(), saved);
    GetOfflineTime();
    eg::Log::info("计算了离线时间   ===== 离线时间为 : + " + std::to_string(offlineTime));
}

void TimeManager::IsNewDay(int64_t timestamp1, int64_t timestamp2) {
    // Any difference counts, including a saved day that lies ahead of the present.
    if (UtcDay(timestamp1) != UtcDay(timestamp2)) GameData::NewDay();
}

int TimeManager::GetOfflineTime() {
    const int64_t saved = GameData::userForeverData ? GameData::userForeverData->savedTimeStamp : 0;
    offlineTime = GetTimeBetweenCertainTime(saved);
    return offlineTime;
}

int TimeManager::GetTimeBetweenCertainTime(int64_t timeStamp) const {
    // Zero stands for no stamp, not for 1970.
    if (timeStamp == 0) return 0;
    double seconds = std::nearbyint(NowSeconds() - static_cast<double>(timeStamp));
    // A stamp from a damaged save may lie centuries away; the count saturates instead of wrapping.
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // Clamped before the cast, because converting an out-of-range double to int is undefined;
    // 3000000000 becomes 2147483647.
    if (seconds > kMax) seconds = kMax;
    if (seconds < kMin) seconds = kMin;
    const int result = static_cast<int>(seconds);
    eg::Log::info("过了: " + std::to_string(result) + "秒");
    return result;
}

// Replaces the stored offline time instead of adding to it.
void TimeManager::CaculatePauseTime(int64_t time) { offlineTime = GetTimeBetweenCertainTime(time); }

int64_t TimeManager::DataTimeToUnixTimeStamp(std::chrono::sys_seconds date) {
    return date.time_since_epoch().count();
}

// Local time depends on the device's time zone, so it needs a conversion that the UTC overload
// does without.
int64_t TimeManager::DataTimeToUnixTimeStamp(std::chrono::local_seconds date) {
    return DeviceClock::FromLocal(date);
}
