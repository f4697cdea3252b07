// The game's start-up run to its end for end-to-end tests, headless or in a real window on the
// virtual display, and the frame that every window test shares.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/TempDir.h"
#include "support/TestDriver.h"

namespace eg {
class Button;
class Object;
}  // namespace eg

namespace eg::test {

/// How far a test lets the start-up run before it takes over.
struct StartUp {
    /// Engine time run before looking (game time headless, real time in a window). The start-up's
    /// own waits are over by then, so a headless test begins at the same moment every run.
    double atLeast = 2;
    /// The longest wait for each stage below, in the same time: a loaded machine stretches the
    /// start-up's real-time waits in a window.
    double atMost = 30;
    /// Leave the tutorial once started (TutorialOff.h); tests of the tutorial keep it.
    bool leaveTutorial = true;
    /// Then wait until no map load runs and the loading screen has faded out.
    bool settle = true;
};

/// Whether the object at `path` under the loading screen's canvas ("UILoad/updata") is shown.
bool LoadCanvasShows(Engine& engine, const std::string& path);

/// Runs the "login" scene that was just built in `engine` until its start-up has finished
/// (`Game.isGameStart`), then does what `options` ask. A failure names the stage that timed out.
::testing::AssertionResult FinishStartUp(Engine& engine, const StartUp& options = {});

/// Launches the game in the driver's engine as a fresh process launches it on the driver's data
/// folder: the process-wide state a start-up leaves is put back (StartupState.h) and the "login"
/// scene is built; nothing has run yet. The driver is made without a scene, so that a test can
/// first put a save or service files in its data folder.
::testing::AssertionResult LaunchGame(TestDriver& driver);
/// LaunchGame, then FinishStartUp with `options`.
::testing::AssertionResult StartGame(TestDriver& driver, const StartUp& options = {});

/// A test that plays the game in a real 540 x 960 window on the virtual display named by
/// EGGFRONT_TEST_DISPLAY. Without that variable the test is skipped (the test command starts Xvfb
/// and sets it). Each test starts from a fresh process's state and its own data folder.
class WindowGame : public ::testing::Test {
  protected:
    /// The data folder, kept for the length of the test.
    TempDir dir{"eg-window"};
    /// The window's driver once Open has made it.
    std::unique_ptr<TestDriver> driver;
    /// Its engine (null before Open).
    Engine* engine = nullptr;
    /// The lines logged since the window opened.
    std::optional<LogCapture> log;

    void SetUp() override;
    void TearDown() override;

    /// Opens the window titled `title` on `dir` and builds the "login" scene; nothing runs yet.
    ::testing::AssertionResult Open(const std::string& title);
    /// Open, then FinishStartUp.
    ::testing::AssertionResult Start(const std::string& title, const StartUp& options = {});
    /// Frames on the real clock until `done` holds; false once `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    /// The object at a path under the UI root ("main/bottom/tap/home"), or null.
    Object* Ui(const std::string& path) const;
    /// The button at that path while the player could press it (shown and interactable), else null.
    Button* Pressable(const std::string& path) const;
    /// Clicks that button as a release over it does; fails the test when it cannot be pressed.
    void Press(const std::string& path);

    /// build/screenshots, made if missing.
    static std::filesystem::path ScreenshotFolder();
    /// Writes the window's frame as a PNG to `name` below ScreenshotFolder() (an absolute path is
    /// taken as it is) and returns the file; a failed write fails the test.
    std::filesystem::path Screenshot(const std::filesystem::path& name);
    /// Fails the test once for every error line logged since the window opened.
    void ExpectNoErrorLogged() const;
};

}  // namespace eg::test
