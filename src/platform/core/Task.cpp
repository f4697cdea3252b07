// The tasks' hold on the frame loop: the frame count that keeps a completion from resuming in the
// frame that made it, the posting of continuations, and the awaitable delays.
#include "platform/core/Task.h"

#include <exception>
#include <functional>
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
