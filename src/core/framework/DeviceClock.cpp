#include "core/framework/DeviceClock.h"

#include <ctime>
#include <utility>

namespace {

std::function<int64_t()>& NowSource() {
    static std::function<int64_t()> source;
    return source;
}

std::function<int64_t(int64_t)>& OffsetSource() {
    static std::function<int64_t(int64_t)> source;
    return source;
}

int64_t SystemOffset(int64_t utcSeconds) {
    const auto moment = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&moment, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

int64_t DeviceClock::NowUtcSeconds() {
    if (const auto& source = NowSource()) return source();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::floor<std::chrono::seconds>(now).count();
}

int64_t DeviceClock::LocalOffsetSeconds(int64_t utcSeconds) {
    if (const auto& source = OffsetSource()) return source(utcSeconds);
    return SystemOffset(utcSeconds);
}

std::chrono::local_seconds DeviceClock::ToLocal(int64_t utcSeconds) {
    return std::chrono::local_seconds{std::chrono::seconds{utcSeconds + LocalOffsetSeconds(utcSeconds)}};
}

int64_t DeviceClock::FromLocal(std::chrono::local_seconds local) {
    constexpr int64_t kDay = 86400;
    const int64_t wall = local.time_since_epoch().count();
    // Zone offsets stay within a day, so the offset at the true moment is among those found a day
    // before, at and a day after the wall time read as UTC.
    const int64_t earlier = LocalOffsetSeconds(wall - kDay);
    int64_t best = 0;
    bool found = false;
    for (const int64_t offset : {earlier, LocalOffsetSeconds(wall), LocalOffsetSeconds(wall + kDay)}) {
        const int64_t utc = wall - offset;
        if (LocalOffsetSeconds(utc) != offset) continue;
        // A repeated hour: the earlier moment, which is the one read with the offset before the change.
        if (!found || utc < best) best = utc;
        found = true;
    }
    // A skipped hour: no moment shows this wall time.
    return found ? best : wall - earlier;
}

void DeviceClock::SetNowUtcSeconds(std::function<int64_t()> now) { NowSource() = std::move(now); }

void DeviceClock::SetLocalOffsetSeconds(std::function<int64_t(int64_t)> offset) {
    OffsetSource() = std::move(offset);
}
