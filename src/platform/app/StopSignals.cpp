#include "platform/app/StopSignals.h"

#include <csignal>

namespace eg {

namespace {

volatile std::sig_atomic_t stopRequest = 0;

extern "C" void onStopSignal(int) { stopRequest = 1; }

}  // namespace

void installStopSignals() {
    // After the window backend's own set-up, so these stay in place whatever it installed.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

bool stopSignalled() { return stopRequest != 0; }

}  // namespace eg
