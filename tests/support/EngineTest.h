// A bare headless engine with its first frame run, for tests of the engine layer and of game
// components that need nothing of the game's scene.
#pragma once

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/TestDriver.h"

namespace eg::test {

class EngineTest : public ::testing::Test {
  protected:
    TestDriver driver;
    /// The driver's engine, for the length of the test.
    Engine* const engine = &driver.engine();

    /// The first frame has no delta, so a test's first timed frame is its second.
    EngineTest() { driver.frames(1); }
};

}  // namespace eg::test
