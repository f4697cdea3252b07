#pragma once

#include <functional>
#include <string>

/// Where the save code's log lines go: the engine's log, unless a test points them elsewhere.

/// Log levels of `eggLog`.
inline constexpr int kEggLogInfo = 0;
inline constexpr int kEggLogWarning = 1;
inline constexpr int kEggLogError = 2;

/// Writes one plain log line at `level` (kEggLogInfo, kEggLogWarning or kEggLogError) to the current sink.
void eggLog(int level, const std::string& message);

/// Sends every later `eggLog` line to `sink`; an empty function restores the engine's log.
/// Safe to call before or during static initialisation.
void setEggLogSink(std::function<void(int level, const std::string& message)> sink);
