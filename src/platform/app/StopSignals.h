// Stop requests from outside the process: SIGINT (Ctrl-C in a terminal) and SIGTERM (a service
// manager, `timeout`). They end the frame loop like closing the window, so the app-pause callbacks
// run and the game saves before the process exits.
#pragma once

namespace eg {

/// Installs the handlers for SIGINT and SIGTERM. The handler only records the request; the
/// engine reads it at the start of its next frame and ends its loop. Call once, from main, before
/// anything else: a stop while the engine is being built is then kept for its first frame.
void installStopSignals();

/// True once SIGINT or SIGTERM arrived since installStopSignals.
bool stopSignalled();

}  // namespace eg
