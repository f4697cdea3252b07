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
/// - Drawing is the window backend's business (`drawOverlay`); headless nothing is drawn.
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
    /// Shown over the game; the backquote key flips it.
    static bool open;

    /// Draws the console with Dear ImGui between the backend's new-frame and render calls; does
    /// nothing unless started and open.
    static void drawOverlay();
};

}  // namespace eg
