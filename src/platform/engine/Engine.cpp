#include "platform/engine/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/app/App.h"
#include "platform/app/StopSignals.h"
#include "platform/core/LargePages.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/HeadlessBackend.h"
#include "platform/render/SortingLayers.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Instantiate.h"

namespace eg {

namespace {

Engine* g_current = nullptr;

/// The longest frame the clocks advance by: a stall (a debugger, a dragged window) is not a jump
/// in time.
constexpr double kLongestFrame = 1.0 / 3.0;
/// The most physics steps one frame runs. A frame further behind than that drops the rest of the
/// accumulated time instead of spiralling into ever longer frames.
constexpr int kMaxPhysicsSteps = 8;
/// How far below a whole step the accumulator may fall and still run it: frames that add up to
/// exactly one step, each rounded on the way, must not miss it.
constexpr double kStepTolerance = 1e-7;
/// The same for `runSeconds`, whose end is a sum of frame times.
constexpr double kRunTolerance = 1e-9;

}  // namespace

Engine::Engine(EngineConfig config, std::unique_ptr<Backend> backend)
    : config_(std::move(config)), backend_(std::move(backend)) {
    previous_ = g_current;
    g_current = this;
    if (!backend_) backend_ = std::make_unique<HeadlessBackend>();
    largepages::start();
    Log::setQuiet(config_.quietLog);
    Random::seed(config_.seed);
    scene_ = std::make_unique<Scene>();
    resources_ = std::make_unique<Resources>(config_.resourceRoot.empty() ? Resources::defaultRoot()
                                                                          : config_.resourceRoot);
    app_ = std::make_unique<App>(*this, config_.dataDir.empty() ? App::defaultDataDir() : config_.dataDir);
    sortingLayers_ = std::make_unique<SortingLayers>(SortingLayers::Read(*resources_));
    startReal_ = lastReal_ = backend_->now();
}

Engine::~Engine() {
    runHooks(Phase::Shutdown);
    scene_.reset();
    hooks_.clear();
    posted_.clear();
    timers_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) {
        Log::error("no engine exists");
        std::abort();
    }
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::addHook(Phase phase, std::function<void()> hook, const void* owner) {
    hooks_.push_back({phase, std::move(hook), owner});
}

void Engine::removeHooks(const void* owner) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [owner](auto& h) { return h.owner == owner; }),
                 hooks_.end());
}

void Engine::runHooks(Phase phase) {
    // The count is taken before the loop, so a hook that adds others does not lengthen this pass;
    // the second test guards the index when hooks are removed.
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            auto fn = hooks_[i].fn;  // a hook may add or remove hooks
            fn();
        }
}

void Engine::post(std::coroutine_handle<> h) {
    posted_.push_back([h] { h.resume(); });
}

void Engine::post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

void Engine::afterRealSeconds(double seconds, std::function<void()> fn) {
    // Counts from the realTime of the latest frame, not from the clock: at realTime 4.0 a delay of
    // 0.5 is due on the first pass with realTime at 4.5 or more.
    timers_.push_back({realTime + seconds, std::move(fn)});
}

void Engine::runPosted() {
    // Due timers first, so what they complete resumes in this same pass.
    if (!timers_.empty()) {
        // Due timers are moved out before any of them runs, because a callback may add a timer and
        // so change the list. They run in the order they were added, not by due time.
        std::vector<Timer> due;
        for (auto it = timers_.begin(); it != timers_.end();) {
            if (it->at <= realTime) {
                due.push_back(std::move(*it));
                it = timers_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& t : due) t.fn();
    }
    // What is posted while these run waits for the next frame.
    auto now = std::exchange(posted_, {});
    for (auto& fn : now) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("continuation failed: ") + e.what());
        }
    }
}

void Engine::frame() {
    largepages::adviseGrowth();
    if (double step = backend_->fixedFrameSeconds(); step > 0) backend_->advanceClock(step);
    const double now = backend_->now();
    double unscaled = firstFrame_ ? 0 : now - lastReal_;
    if (const double step = backend_->fixedFrameSeconds(); step > 0 && !firstFrame_) unscaled = step;
    unscaled = std::clamp(unscaled, 0.0, kLongestFrame);
    firstFrame_ = false;
    lastReal_ = now;
    unscaledDeltaTime = static_cast<float>(unscaled);
    deltaTime = unscaledDeltaTime * timeScale;
    gameTime += deltaTime;
    realTime = now - startReal_;
    scene_->frameCount++;

    // Input.
    if (!backend_->pollEvents(*this) || stopSignalled()) quit_ = true;
    runHooks(Phase::Input);
    // First-frame callbacks.
    scene_->runStart();
    // Physics steps on scaled time.
    fixedAccumulator_ += deltaTime;
    const float frameDelta = deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + kStepTolerance >= fixedDeltaTime && steps < kMaxPhysicsSteps) {
        deltaTime = fixedDeltaTime;
        scene_->runFixedUpdate();
        runHooks(Phase::FixedStep);
        fixedAccumulator_ -= fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxPhysicsSteps) fixedAccumulator_ = 0;
    deltaTime = frameDelta;
    // Every-frame callbacks, then routines and task continuations.
    scene_->runUpdate();
    runPosted();
    scene_->runRoutines(false);
    runHooks(Phase::Animation);
    runHooks(Phase::Tweens);
    scene_->runLateUpdate();
    scene_->runRoutines(true);
    runHooks(Phase::Layout);
    runHooks(Phase::Draw);
    backend_->present(*this);
    scene_->runDestroyQueue();
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        scene_->clearForLoad();
        buildScene(name);
    }
    input_.endFrame();
}

void Engine::runSeconds(double seconds) {
    const double end = gameTime + seconds;
    do {
        frame();
    } while (gameTime + kRunTolerance < end && !quit_);
}

void Engine::runFrames(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) frame();
}

void Engine::runUntilQuit() {
    while (!quit_) {
        const double start = backend_->now();
        frame();
        if (!quit_) backend_->waitForFrame(start, targetFrameRate);
    }
}

// Only notes the name, so the callbacks of the current frame finish on the old scene. A second
// call before the switch replaces the first, and an empty name cancels it.
void Engine::loadScene(const std::string& name) { pendingScene_ = name; }

bool Engine::buildScene(const std::string& name) {
    sceneName_ = name;
    auto file = resources_->text("scenes/" + name);
    if (!file) return false;
    nlohmann::json j = nlohmann::json::parse(file->text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        Log::error("scene \"" + name + "\" is not a valid scene file");
        return false;
    }
    instantiateSceneRoots(j["objects"], "scenes/" + name);
    runHooks(Phase::SceneLoad);
    return true;
}

}  // namespace eg
