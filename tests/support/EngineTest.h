// A bare headless engine on the build's resources, for tests of the engine layer and of game
// components that need nothing of the game's scene.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Engine.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace eg::test {

class EngineTest : public ::testing::Test {
  protected:
    /// Reset by a test that checks what outlives the engine.
    std::optional<TestDriver> driver{std::in_place};
    /// The driver's engine.
    Engine* engine = &driver->engine();
};

/// A headless engine on a resource folder of the test's own, empty at first: a file written
/// under `res` before it is first loaded is found.
class OwnResourcesTest : public ::testing::Test {
  protected:
    TempDir res{"eg-resources"};
    TestDriver driver{DriverOptions::WithResources(res.path)};
    Engine* const engine = &driver.engine();
};

}  // namespace eg::test
