// Drives a whole engine headless for end-to-end tests: start, step, press by path, read the screen.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Task.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Engine.h"

namespace eg::test {

struct DriverOptions {
    unsigned long long seed = 1;
    /// A scene to build at start ("login"); empty builds none.
    std::string scene;
    /// Empty: the build's resources.
    std::filesystem::path resourceRoot;
    /// Empty: a fresh temporary folder, removed with the driver. A folder given here is made if
    /// missing and kept, so that a second driver on it is the app started again on the same save.
    std::filesystem::path dataDir;
    Vec2 screen{540, 960};
    bool quietLog = true;

    /// The defaults with `name` built at start.
    static DriverOptions WithScene(std::string name) {
        DriverOptions o;
        o.scene = std::move(name);
        return o;
    }
    /// The defaults with the random streams seeded with `seed`.
    static DriverOptions WithSeed(unsigned long long seed) {
        DriverOptions o;
        o.seed = seed;
        return o;
    }
    /// The defaults on the resources under `root` instead of the build's.
    static DriverOptions WithResources(std::filesystem::path root) {
        DriverOptions o;
        o.resourceRoot = std::move(root);
        return o;
    }
};

/// Owns an engine, headless unless given another backend, with a fresh temporary data folder,
/// removed (with everything in it) when the driver goes. Log lines written while it lives are
/// captured, from the engine's construction on. Tests start every engine through a driver.
///
/// Paths name an object as "Root/child/grandchild": the first segment is found with
/// Scene::findObject (a root first), the rest with Object::find from it.
class TestDriver {
  public:
    explicit TestDriver(DriverOptions options = {});
    /// The same on `backend` (a window, for tests of drawing); options.screen is then unused.
    TestDriver(DriverOptions options, std::unique_ptr<Backend> backend);
    /// The defaults on a screen of that size (pixels).
    explicit TestDriver(Vec2 screen);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    /// The lines logged since the driver started.
    const LogCapture& log() const { return log_; }

    void frames(int count = 1);
    /// Runs frames until that much game time has passed (at least one frame).
    void seconds(double s);
    /// Runs frames until `task` is done, at most `maxFrames`; whether it is done.
    template <class T>
    bool await(const Task<T>& task, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !task.done(); ++i) frames(1);
        return task.done();
    }

    /// The object at the path, or null (no test failure).
    Object* find(const std::string& path) const;
    /// Presses the object through the real pointer routing (a down and an up at its centre) and
    /// runs frames until the release has been routed (at most maxFrames). True when the release
    /// clicked a Button on the object or on the ancestor that routes for it. A path that names
    /// nothing, or an element that cannot be pressed, fails the test and returns false.
    bool press(const std::string& path, int maxFrames = 5);

    /// Active in the hierarchy; false (and a test failure) when the path names nothing.
    bool active(const std::string& path) const;
    /// The string of the Text label at the path ("" and a test failure when there is none).
    std::string text(const std::string& path) const;
    /// The sprite name of the Image at the path ("" without a sprite; a test failure without an Image).
    std::string spriteName(const std::string& path) const;
    /// Whether the Button at the path is interactable (itself and its groups).
    bool interactable(const std::string& path) const;

  private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = true;
    LogCapture log_;
    std::unique_ptr<Engine> engine_;
    Object* need(const std::string& path) const;
};

}  // namespace eg::test
