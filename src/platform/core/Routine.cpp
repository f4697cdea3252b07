/*
 * Suspends and resumes coroutines. An awaiter's await_suspend writes what to wait for into the
 * promise; tick() later reads it, tests whether the wait is over and resumes the frame. A routine
 * awaited by another is held by the outer promise and ticked through it, so one call on the
 * outermost routine drives the whole chain. Times and frame numbers come from the current engine,
 * so one must exist while routines are ticked.
 */
#include "platform/core/Routine.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eg {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
Routine::promise_type& promiseOf(Routine::Handle h) { return h.promise(); }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = promiseOf(h);
    p.wait = Routine::WaitKind::NextFrame;
    p.frame = Engine::current().scene().frameCount;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = promiseOf(h);
    p.wait = Routine::WaitKind::GameSeconds;
    // The deadline is fixed here: at gameTime 2.0 a wait of 0.5 gives 2.5. A later change of time
    // scale alters how soon gameTime gets there, not the deadline.
    p.deadline = Engine::current().gameTime + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = promiseOf(h);
    p.wait = Routine::WaitKind::RealSeconds;
    p.deadline = Engine::current().realTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = promiseOf(h);
    p.wait = Routine::WaitKind::Until;
    p.until = condition;
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    auto& p = promiseOf(h);
    p.wait = Routine::WaitKind::EndOfFrame;
    p.frame = Engine::current().scene().frameCount;
}

bool NestedRoutineAwaiter::await_suspend(Routine::Handle outer) {
    auto& op = outer.promise();
    auto child = std::make_shared<detail::RoutineState>();
    // The child state takes over the frame, so the Routine inside the awaiter no longer destroys
    // it.
    child->handle = inner.release();
    if (!child->handle) return false;
    child->handle.promise().self = child.get();
    child->nested = true;
    if (op.self) {
        child->owner = op.self->owner;
        child->ownerRaw = op.self->ownerRaw;
    }
    child->resume();
    if (child->finished) return false;  // nothing to wait for: go on at once
    op.wait = Routine::WaitKind::Nested;
    op.nested = std::move(child);
    return true;
}

namespace detail {

RoutineState::~RoutineState() { destroyFrame(); }

void RoutineState::destroyFrame() {
    if (handle) {
        auto h = handle;
        // Cleared before destroy(), which runs the destructors of the routine's locals; code they
        // call must not find a handle to a frame being torn down.
        handle = {};
        h.destroy();
    }
}

void RoutineState::resume() {
    if (!handle || stopped) return;
    auto& p = handle.promise();
    // Reset before resuming, since the next awaiter sets it during handle.resume(); done
    // afterwards, it would wipe out the new wait.
    p.wait = Routine::WaitKind::None;
    handle.resume();
    if (handle && handle.done()) {
        finished = true;
        // The error ends here as a log line, so an outer routine awaiting this one goes on as if
        // it had ended normally.
        if (handle.promise().error) {
            try {
                std::rethrow_exception(handle.promise().error);
            } catch (const std::exception& e) {
                Log::error(std::string("routine failed: ") + e.what());
            } catch (...) {
                Log::error("routine failed with an unknown error");
            }
        }
    }
}

bool RoutineState::tick(bool endOfFrame) {
    if (finished || stopped || !handle) return true;
    auto& p = handle.promise();
    auto& engine = Engine::current();
    using K = Routine::WaitKind;
    switch (p.wait) {
        case K::Nested: {
            if (!p.nested || p.nested->stopped) {
                p.nested.reset();
                break;
            }
            if (!p.nested->tick(endOfFrame)) return false;
            p.nested.reset();
            break;
        }
        case K::EndOfFrame:
            if (!endOfFrame) return false;
            break;
        case K::NextFrame:
            // A routine that suspended in frame 10 stored 10, so a routine pass later in that same
            // frame leaves it alone and one in frame 11 resumes it.
            if (endOfFrame || engine.scene().frameCount <= p.frame) return false;
            break;
        case K::GameSeconds:
            if (endOfFrame || engine.gameTime < p.deadline) return false;
            break;
        case K::RealSeconds:
            if (endOfFrame || engine.realTime < p.deadline) return false;
            break;
        case K::Until:
            if (endOfFrame || !(p.until && p.until())) return false;
            break;
        case K::None:
            if (endOfFrame) return false;
            break;
    }
    resume();
    return finished;
}

}  // namespace detail

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

void RoutineHandle::stop() const {
    // Only sets a flag and leaves the frame alive until its state is dropped, so a routine can
    // stop itself while it is running.
    if (auto s = state_.lock()) s->stopped = true;
}

}  // namespace eg
