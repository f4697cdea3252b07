/*
 * Brings the game from a reset process state through its login scene to the point where a test
 * takes over. LaunchGame and WindowGame::Open build the scene without running it; FinishStartUp
 * then steps the engine through its waits in order, and StartGame and WindowGame::Start join the
 * two halves. Outcomes travel back as AssertionResults, so callers have to assert on them.
 * WindowGame owns the driver and borrows its engine, so the UI helpers need a successful Open
 * first.
 */
#include "support/GameStart.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>

#include "battle/map/MapGenerator.h"
#include "core/app/Game.h"
#include "platform/core/Time.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "support/StartupState.h"
#include "support/TestDisplay.h"
#include "support/TutorialOff.h"

namespace eg::test {

namespace {

bool Started() { return Game::Instance() && Game::Instance()->isGameStart; }

/// Steps of `step` seconds (single frames at 0) until `done` holds; false after `limit` seconds of
/// the engine's real time, which headless is the virtual clock's.
bool Await(Engine& engine, const std::function<bool()>& done, double limit, double step) {
    // The deadline is fixed on entry and tested after `done`, so a condition that already holds
    // succeeds even with a limit of 0.
    const double end = Time::realtimeSinceStartup() + limit;
    while (!done()) {
        if (Time::realtimeSinceStartup() >= end) return false;
        if (step > 0)
            engine.runSeconds(step);
        else
            engine.frame();
    }
    return true;
}

}  // namespace

bool LoadCanvasShows(Engine& engine, const std::string& path) {
    Object* canvas = engine.scene().findObject("LoadCanvas");
    // A missing canvas or child counts as not shown, so FinishStartUp also accepts a loading
    // screen that is no longer in the scene.
    Object* o = canvas ? canvas->find(path) : nullptr;
    return o && o->activeInHierarchy();
}

::testing::AssertionResult FinishStartUp(Engine& engine, const StartUp& options) {
    if (options.atLeast > 0) engine.runSeconds(options.atLeast);
    // Each wait from here on gets a fresh `atMost`: with 30, the three stages may take about 90
    // seconds together after `atLeast`.
    if (!Await(engine, Started, options.atMost, 0.1))
        return ::testing::AssertionFailure() << "start-up did not finish";
    if (options.leaveTutorial) LeaveTutorial();
    if (!options.settle) return ::testing::AssertionSuccess();
    const auto mapOpen = [] { return !MapGenerator::IsLoading(); };
    if (!Await(engine, mapOpen, options.atMost, 0))
        return ::testing::AssertionFailure() << "the home map did not finish loading";
    const auto faded = [&] { return !LoadCanvasShows(engine, "UILoad"); };
    if (!Await(engine, faded, options.atMost, 0.1))
        return ::testing::AssertionFailure() << "the loading screen did not fade out";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult LaunchGame(TestDriver& driver) {
    ResetStartupState();
    if (!driver.engine().buildScene("login"))
        return ::testing::AssertionFailure() << "the scene \"login\" was not built";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartGame(TestDriver& driver, const StartUp& options) {
    if (auto launched = LaunchGame(driver); !launched) return launched;
    return FinishStartUp(driver.engine(), options);
}

void WindowGame::SetUp() {
    // The macro returns from SetUp when it skips; GoogleTest still runs TearDown, which copes with
    // a null driver.
    EG_SKIP_WITHOUT_TEST_DISPLAY();
    ResetStartupState();
}

void WindowGame::TearDown() {
    engine = nullptr;
    driver.reset();
    ResetStartupState();
}

::testing::AssertionResult WindowGame::Open(const std::string& title) {
    DriverOptions options;
    options.dataDir = dir.path;
    // Capture starts before the window is made, so errors logged while opening it and building the
    // scene count in ExpectNoErrorLogged.
    log.emplace();
    driver = OpenWindow(title, {540, 960}, options);
    if (!driver) return ::testing::AssertionFailure() << "no window opened";
    engine = &driver->engine();
    if (!engine->buildScene("login"))
        return ::testing::AssertionFailure() << "the scene \"login\" was not built";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowGame::Start(const std::string& title, const StartUp& options) {
    if (auto opened = Open(title); !opened) return opened;
    return FinishStartUp(*engine, options);
}

bool WindowGame::RunUntil(const std::function<bool()>& done, double seconds) {
    // `done` is asked only after a frame, so a condition that held on entry still costs one, and
    // `seconds` of 0 gives false without asking.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        engine->frame();
        if (done()) return true;
        SDL_Delay(5);
    }
    return false;
}

Object* WindowGame::Ui(const std::string& path) const {
    Object* ui = engine->scene().findObject("UI");
    return ui ? ui->find(path) : nullptr;
}

Button* WindowGame::Pressable(const std::string& path) const {
    Object* o = Ui(path);
    auto* button = o ? o->getComponent<Button>() : nullptr;
    return button && button->isInteractable() && o->activeInHierarchy() ? button : nullptr;
}

void WindowGame::Press(const std::string& path) {
    Button* button = Pressable(path);
    ASSERT_TRUE(button) << path << " cannot be pressed";
    // Invokes the handlers directly with no hit test, so an object lying over the button does not
    // stop the press.
    button->onClick.invoke();
}

std::filesystem::path WindowGame::ScreenshotFolder() {
    const auto folder = std::filesystem::path(EGGFRONT_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path WindowGame::Screenshot(const std::filesystem::path& name) {
    const auto file = ScreenshotFolder() / name;
    std::filesystem::create_directories(file.parent_path());
    // A failed write is recorded but not fatal, so the path comes back either way.
    EXPECT_TRUE(engine->backend().writeScreenshot(*engine, file)) << file;
    return file;
}

void WindowGame::ExpectNoErrorLogged() const {
    if (!log) return;
    for (const auto& line : log->lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

}  // namespace eg::test
