#include "core/data/SaveLog.h"

#include <cstdio>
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
    const char* tag = level >= kEggLogError ? "error" : level == kEggLogWarning ? "warning" : "info";
    std::fprintf(stderr, "[%s] %s\n", tag, message.c_str());
}

void setEggLogSink(std::function<void(int level, const std::string& message)> sink) {
    CurrentSink() = std::move(sink);
}
