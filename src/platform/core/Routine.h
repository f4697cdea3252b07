// Routines: C++20 coroutines owned by a component, resumed once per frame by the scene.
//
// A routine's first segment runs synchronously inside Component::startRoutine. It then waits on
// one of the awaitables below. Routines end when their owner is disabled, deactivated or
// destroyed, or when stopped through their handle.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace eg {

class Component;

namespace detail {
struct RoutineState;
}
struct NestedRoutineAwaiter;

/// The return type of a routine body: `Routine Blink() { co_await WaitSeconds(1); }`.
class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame, Nested };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double deadline = 0;
        long long frame = 0;
        std::function<bool()> until;
        std::shared_ptr<detail::RoutineState> nested;
        std::exception_ptr error;
        detail::RoutineState* self = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        /// co_await on another Routine: it starts at once and this one resumes when it ends.
        NestedRoutineAwaiter await_transform(Routine inner);
        template <class A>
        A&& await_transform(A&& a) {
            return std::forward<A>(a);
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct NestedRoutineAwaiter {
    Routine inner;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle outer);
    void await_resume() const noexcept {}
};

inline NestedRoutineAwaiter Routine::promise_type::await_transform(Routine inner) {
    return NestedRoutineAwaiter{std::move(inner)};
}

/// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits for game seconds (scaled by the time scale); ends on the first frame at or after the deadline.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits for real seconds, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the condition is true; it is tested once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the end of the current frame (after the late callbacks).
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    std::weak_ptr<Component> owner;
    Component* ownerRaw = nullptr;
    bool stopped = false;
    bool finished = false;
    bool nested = false;  // awaited by another routine, which drives it
    ~RoutineState();
    void destroyFrame();
    /// Resumes the innermost waiting routine of this chain when its wait is over. Returns true
    /// when this routine has finished. `endOfFrame` selects the end-of-frame waits.
    bool tick(bool endOfFrame);
    /// Runs until the first suspension (or the end).
    void resume();
};
}  // namespace detail

/// A started routine. Stopping it through a handle whose routine has ended does nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    void stop() const;
    explicit operator bool() const { return running(); }

  private:
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace eg
