// The tasks' hold on the frame loop: the frame count that keeps a completion from resuming in the
// frame that made it, the posting of continuations, and the awaitable delays.
#include "platform/core/Task.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace eg {

namespace detail {
long long currentFrame() { return Engine::exists() ? Engine::current().scene().frameCount : 0; }
void postContinuation(std::coroutine_handle<> h) {
    if (Engine::exists()) Engine::current().post(h);
}
void logUnobservedTaskError(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::error(std::string("task failed and nobody awaited it: ") + ex.what());
    } catch (...) {
        Log::error("task failed and nobody awaited it");
    }
}
}  // namespace detail

Task<void> delayReal(double seconds) {
    CompletionSource<void> done;
    Engine::current().afterRealSeconds(seconds, [done]() mutable { done.setResult(); });
    co_await done.task();
}

namespace {
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

Task<void> watch(Task<void> task, std::shared_ptr<detail::TimeoutRace> race) {
    try {
        co_await task;
    } catch (...) {
        race->finish(std::current_exception());
        co_return;
    }
    race->finish(nullptr);
}
}  // namespace

void detail::startTimeoutRace(Task<void> task, double seconds, std::string what,
                              std::shared_ptr<TimeoutRace> race) {
    watch(std::move(task), race);
    Engine::current().afterRealSeconds(seconds, [race, seconds, what = std::move(what)] {
        race->finish(std::make_exception_ptr(
            TimedOut(what + " gave no answer within " + secondsText(seconds) + " s")));
    });
}

RealTimeout withRealTimeout(Task<void> task, double seconds, std::string what) {
    return RealTimeout(std::move(task), seconds, std::move(what));
}

Task<void> nextFrame() {
    // Completed now, so awaiting it resumes on the next frame's pass.
    CompletionSource<void> done;
    done.setResult();
    co_await done.task();
}

Task<void> waitUntil(std::function<bool()> condition) {
    while (!condition()) co_await nextFrame();
}

}  // namespace eg
