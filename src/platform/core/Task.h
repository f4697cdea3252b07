// Awaitable results: Task<T> coroutines and completion sources.
//
// Contract:
// - A Task body starts running at once, up to its first suspension (fire and forget is fine).
// - Awaiting a task that completes in the frame the await began resumes on a later frame, never
//   in the same one; every continuation resumes on the main thread from the frame loop.
// - An error thrown inside a task goes to whoever awaits it. A task whose error nobody took logs it
//   when the task is dropped; the process goes on.
// - Game code starts no threads: completion sources are completed from the main thread.
// - With g++ 12, temporaries with destructors inside a co_await operand (a string literal passed
//   as std::string, a lambda turned into std::function) can be destroyed twice. Start such a task
//   as a named local and await that: `auto load = f("x"); auto v = co_await load;`.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace eg {

namespace detail {
long long currentFrame();
void postContinuation(std::coroutine_handle<> h);
void logUnobservedTaskError(const std::exception_ptr& e);

struct TaskStateBase {
    bool done = false;
    bool observed = false;
    long long completedFrame = -1;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> continuations;

    void complete() {
        done = true;
        completedFrame = currentFrame();
        for (auto h : continuations) postContinuation(h);
        continuations.clear();
    }
    ~TaskStateBase() {
        if (error && !observed) logUnobservedTaskError(error);
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};
}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        state->error = std::current_exception();
        state->complete();
    }
};
}  // namespace detail

template <class T>
class Task {
  public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        template <class U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->complete();
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

    /// A task that is already complete: awaiting it goes on at once, in the same frame. For
    /// answers that are at hand (a cache hit), where the caller expects no wait.
    static Task fromResult(T value) {
        auto s = std::make_shared<detail::TaskState<T>>();
        s->value.emplace(std::move(value));
        s->done = true;
        s->completedFrame = -1;
        return Task(std::move(s));
    }

    bool valid() const { return state_ != nullptr; }
    bool done() const { return state_ && state_->done; }
    bool failed() const { return state_ && state_->error; }
    /// The value of a completed task (rethrows its error).
    T& result() const {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }

    bool await_ready() const noexcept {
        return state_->done && state_->completedFrame < detail::currentFrame();
    }
    void await_suspend(std::coroutine_handle<> h) const {
        if (state_->done)
            detail::postContinuation(h);
        else
            state_->continuations.push_back(h);
    }
    T await_resume() const {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        return std::move(*state_->value);
    }

  private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
  public:
    struct promise_type : detail::TaskPromiseBase<void> {
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->complete(); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}

    bool valid() const { return state_ != nullptr; }
    bool done() const { return state_ && state_->done; }
    bool failed() const { return state_ && state_->error; }
    void result() const {
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
    }

    bool await_ready() const noexcept {
        return state_->done && state_->completedFrame < detail::currentFrame();
    }
    void await_suspend(std::coroutine_handle<> h) const {
        if (state_->done)
            detail::postContinuation(h);
        else
            state_->continuations.push_back(h);
    }
    void await_resume() const { result(); }

  private:
    std::shared_ptr<detail::TaskState<void>> state_;
};

/// The producer side of a Task: complete it once with a value or an error.
template <class T = void>
class CompletionSource {
  public:
    CompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> task() const { return Task<T>(state_); }
    bool done() const { return state_->done; }
    /// Completes the task; false (and nothing changes) when it was already completed.
    template <class U>
    bool setResult(U&& v) {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(v));
        state_->complete();
        return true;
    }
    bool setError(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = e;
        state_->complete();
        return true;
    }

  private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class CompletionSource<void> {
  public:
    CompletionSource() : state_(std::make_shared<detail::TaskState<void>>()) {}
    Task<void> task() const { return Task<void>(state_); }
    bool done() const { return state_->done; }
    bool setResult() {
        if (state_->done) return false;
        state_->complete();
        return true;
    }
    bool setError(std::exception_ptr e) {
        if (state_->done) return false;
        state_->error = e;
        state_->complete();
        return true;
    }

  private:
    std::shared_ptr<detail::TaskState<void>> state_;
};

/// Completes after `seconds` of real time (at the earliest on the next frame).
Task<void> delayReal(double seconds);

/// The error of a wait that gave up: the answer did not come in time.
struct TimedOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {
struct TimeoutRace {
    bool over = false;
    std::exception_ptr error;
    std::coroutine_handle<> waiter;
    /// Ends the race once: the first of the task and the timer resumes the waiter.
    void finish(std::exception_ptr e) {
        if (over) return;
        over = true;
        error = e;
        waiter.resume();
    }
};
void startTimeoutRace(Task<void> task, double seconds, std::string what, std::shared_ptr<TimeoutRace> race);
}  // namespace detail

/// What withRealTimeout gives: await it once, where it is made.
class RealTimeout {
  public:
    RealTimeout(Task<void> task, double seconds, std::string what)
        : task_(std::move(task)), seconds_(seconds), what_(std::move(what)) {}
    bool await_ready() const noexcept { return task_.await_ready(); }
    void await_suspend(std::coroutine_handle<> h) {
        race_->waiter = h;
        detail::startTimeoutRace(task_, seconds_, what_, race_);
    }
    void await_resume() const {
        if (race_->error) std::rethrow_exception(race_->error);
        if (!race_->over) task_.result();  // it was done before the wait began
    }

  private:
    Task<void> task_;
    double seconds_;
    std::string what_;
    std::shared_ptr<detail::TimeoutRace> race_ = std::make_shared<detail::TimeoutRace>();
};

/// Awaiting it ends as `task` does (its error goes on to the awaiter), or fails with TimedOut,
/// saying "<what> gave no answer within <seconds> s", once `seconds` of real time have passed
/// without an answer. An answer resumes the awaiter as awaiting `task` itself would, with no frame
/// more. `task` itself runs on; what it answers late is dropped.
RealTimeout withRealTimeout(Task<void> task, double seconds, std::string what);

/// Completes on the next frame.
Task<void> nextFrame();
/// Completes on the first frame on which the condition holds (tested once per frame).
Task<void> waitUntil(std::function<bool()> condition);

}  // namespace eg
