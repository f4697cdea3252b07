// What a player does on the real scene, for end-to-end tests that play the game through its
// interface: presses through the real hit-testing, the tutorial's arrow followed, the home map
// awaited after a load.
#pragma once

#include <string>

#include "support/TestDriver.h"

namespace eg::test {

/// Presses the element at the path as a finger does; a press that does not click it fails the test
/// and names what lies on top of the element.
void PressAsPlayer(TestDriver& driver, const std::string& path);

/// The path of what the tutorial's arrow points at now, or "<none>".
std::string TutorialTarget();

/// Presses what the tutorial's arrow points at, as the player does; fails when it points at nothing.
void PressTutorialTarget(TestDriver& driver);

/// Runs frames until no map load runs any more.
void AwaitMap(TestDriver& driver);

}  // namespace eg::test
