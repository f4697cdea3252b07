// The virtual display that window tests draw on, and drivers whose engine draws in a real window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "support/TestDriver.h"

namespace eg::test {

/// Points SDL at the virtual display named by EGGFRONT_TEST_DISPLAY; false when it is not set.
bool UseTestDisplay();

/// A driver whose engine draws in a window of `size` pixels titled `title` on the test display;
/// null, with a test failure, when no window opens. Call UseTestDisplay first.
std::unique_ptr<TestDriver> OpenWindow(const std::string& title, Vec2 size, DriverOptions options = {});

}  // namespace eg::test

/// Skips the test without a virtual display: the test command starts Xvfb and names it in
/// EGGFRONT_TEST_DISPLAY.
#define EG_SKIP_WITHOUT_TEST_DISPLAY() \
    if (!::eg::test::UseTestDisplay()) \
    GTEST_SKIP()                       \
        << "EGGFRONT_TEST_DISPLAY is not set: the test command starts Xvfb and names its display there"
