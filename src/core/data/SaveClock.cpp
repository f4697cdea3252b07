#include "core/data/SaveClock.h"

#include <chrono>
#include <utility>

namespace {

// A function-local static, so that records built during static initialisation can stamp.
std::function<int64_t()>& CurrentSource() {
    static std::function<int64_t()> source;
    return source;
}

}  // namespace

int64_t SaveClock::GetTimeStamp() {
    const auto& source = CurrentSource();
    if (source) return source();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

void SaveClock::SetTimeSource(std::function<int64_t()> source) { CurrentSource() = std::move(source); }
