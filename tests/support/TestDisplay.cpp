/*
 * Points SDL's environment at the test display and opens windows there, handing the new backend to
 * a TestDriver that takes ownership.
 */
#include "support/TestDisplay.h"

#include <cstdlib>

#include "platform/render/WindowBackend.h"

namespace eg::test {

bool UseTestDisplay() {
    const char* display = std::getenv("EGGFRONT_TEST_DISPLAY");
    if (!display || !*display) return false;
    setenv("DISPLAY", display, 1);
    // The 0 keeps a video driver the caller already chose, whereas DISPLAY above is overwritten.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    return true;
}

std::unique_ptr<TestDriver> OpenWindow(const std::string& title, Vec2 size, DriverOptions options) {
    auto backend = WindowBackend::create(title, size);
    if (!backend) {
        const char* display = std::getenv("DISPLAY");
        ADD_FAILURE() << "cannot open a window on display " << (display ? display : "<none>");
        return nullptr;
    }
    return std::make_unique<TestDriver>(std::move(options), std::move(backend));
}

}  // namespace eg::test
