// The engine: owns the scene, the clock, resources, input and the backend, and runs the frame loop.
//
// One engine is current at a time (tests make a fresh one per test). Subsystems that need a
// place in the frame (UI input routing, physics, animators, tweens) add hooks to their phase.
#pragma once

#include <coroutine>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Input.h"
#include "platform/scene/Scene.h"

namespace eg {

class Resources;
class App;
class SortingLayers;

enum class Phase {
    Input,      // after the backend's events are queued: the UI routes pointer events
    FixedStep,  // after each step's onFixedUpdate: the physics world steps
    Animation,  // after routines: animators evaluate and send their events
    Tweens,     // after animators
    Layout,     // after late callbacks: UI layout before drawing and hit-testing
    Draw,       // the backend draws (hooks run before presenting, e.g. canvas bookkeeping)
    SceneLoad,  // right after a requested scene was built
    Shutdown,   // the engine is being destroyed
};

struct EngineConfig {
    bool headless = true;
    std::filesystem::path resourceRoot;  // empty: EGGFRONT_RESOURCES, then the build's folder
    std::filesystem::path dataDir;       // empty: the user's data home
    unsigned long long seed = 1;
    bool quietLog = false;
};

class Engine {
  public:
    /// Makes a new engine and makes it current. A null backend means the headless one.
    explicit Engine(EngineConfig config, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Scene& scene() { return *scene_; }
    Resources& resources() { return *resources_; }
    App& app() { return *app_; }
    Input& input() { return input_; }
    Backend& backend() { return *backend_; }
    const EngineConfig& config() const { return config_; }
    /// The sorting layers read from the resources when the engine was made.
    const SortingLayers& sortingLayers() const { return *sortingLayers_; }

    /// Runs one frame: the whole frame order of Scene.h.
    void frame();
    /// Headless: runs frames until `seconds` of game time have passed (at least one frame).
    void runSeconds(double seconds);
    void runFrames(int frames);
    /// Runs frames until quit is asked or the window closes; for the window backend.
    void runUntilQuit();

    /// Asks for the scene `name` (resources/scenes/<name>.json) to be built at the end of this frame.
    void loadScene(const std::string& name);
    /// Builds the scene now (used at start-up, before the first frame).
    bool buildScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    void addHook(Phase phase, std::function<void()> hook, const void* owner = nullptr);
    void removeHooks(const void* owner);

    /// Posts a coroutine continuation to run at the routine phase of a later frame, never now.
    void post(std::coroutine_handle<> h);
    void post(std::function<void()> fn);
    /// Runs fn once `seconds` of real time have passed (checked each frame).
    void afterRealSeconds(double seconds, std::function<void()> fn);

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // Clock state read through Time.
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
    double gameTime = 0, realTime = 0;
    int targetFrameRate = 60;

  private:
    EngineConfig config_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<App> app_;
    std::unique_ptr<SortingLayers> sortingLayers_;
    Input input_;
    struct Hook {
        Phase phase;
        std::function<void()> fn;
        const void* owner;
    };
    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> posted_;
    struct Timer {
        double at;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    double startReal_ = 0, lastReal_ = 0, fixedAccumulator_ = 0;
    bool firstFrame_ = true;
    bool quit_ = false;
    std::string pendingScene_, sceneName_;
    Engine* previous_ = nullptr;

    void runHooks(Phase phase);
    void runPosted();
};

}  // namespace eg
