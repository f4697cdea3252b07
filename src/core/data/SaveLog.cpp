/*
 * Sends each log line to one replaceable process-wide sink, or to the engine's log while that sink
 * is empty.
 */
#include "core/data/SaveLog.h"

#include "platform/core/Log.h"
#include <utility>

namespace {

using Sink = std::function<void(int, const std::string&)>;

// A function-local static, so that records built during static initialisation can log.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

}  // namespace

void eggLog(int level, const std::string& message) {
    const Sink& sink = CurrentSink();
    if (sink) {
        sink(level, message);
        return;
    }
    // Levels outside the three constants still map: 7 logs as an error and -1 as information.
    eg::Log::write(level >= kEggLogError     ? eg::LogLevel::Error
                   : level == kEggLogWarning ? eg::LogLevel::Warning
                                             : eg::LogLevel::Info,
                   message);
}

void setEggLogSink(std::function<void(int level, const std::string& message)> sink) {
    // Replaces the previous sink entirely.
    CurrentSink() = std::move(sink);
}
