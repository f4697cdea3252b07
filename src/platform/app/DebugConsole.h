// The test build's on-screen log: every log line from its start, with a text filter and a level
// filter, drawn as a scrolling window over the game where there is a window.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace eg {

/// Contract:
/// - Nothing is kept until `start`; from then on every log line is kept, the oldest dropped past
///   `kMaxLines`. `start` twice keeps one listener.
/// - `visible()` lines are those at or above `minLevel` whose text contains `filter` (ignoring
///   ASCII case); an empty filter passes everything.
/// - In a window it is drawn with Dear ImGui over the game while `open`; the backquote key flips
///   `open`, and while it is open the console takes the mouse and keys it uses. Headless nothing is
///   drawn.
class DebugConsole {
  public:
    static constexpr std::size_t kMaxLines = 5000;

    static void start();
    /// Forgets the lines and stops listening (tests, shutdown).
    static void stop();
    static bool started();

    static std::vector<LogLine> visible();
    static const std::vector<LogLine>& lines();
    static void clear();

    static std::string filter;
    static LogLevel minLevel;
    /// Shown over the game.
    static bool open;
};

/// Puts the console's window layer in place (or takes it away); `start` and `stop` call it.
void installDebugConsoleOverlay(bool on);

}  // namespace eg
