// The virtual display that window tests open their windows on.
#pragma once

#include <cstdlib>

namespace eg::test {

/// The display the test command names in EGGFRONT_TEST_DISPLAY, made the one SDL opens windows
/// on; null when none is named (a window test then skips).
inline const char* UseTestDisplay() {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display) return nullptr;
    setenv("DISPLAY", display, 1);
    setenv("SDL_VIDEODRIVER", "x11", 0);
    return display;
}

}  // namespace eg::test
