#include "platform/app/StopSignals.h"

#include <csignal>

namespace eg {

namespace {

volatile std::sig_atomic_t stopRequest = 0;

extern "C" void onStopSignal(int) { stopRequest = 1; }

}  // namespace

void installStopSignals() {
    // Before the window backend's set-up: SDL puts its own handlers only where none is.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool stopSignalled() { return stopRequest != 0; }

}  // namespace eg
