// Dates for the injected device clock of end-to-end tests.
#pragma once

#include <chrono>
#include <cstdint>

namespace eg::test {

/// Unix seconds of a UTC date and hour.
inline int64_t Utc(int y, unsigned m, unsigned d, int hour) {
    using namespace std::chrono;
    const sys_days date = year{y} / month{m} / day{d};
    return duration_cast<seconds>((date + hours{hour}).time_since_epoch()).count();
}

}  // namespace eg::test
