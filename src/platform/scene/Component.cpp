/*
 * Keeps a component's wake and enable callbacks in step with its own switch and its object's
 * active state, and owns its routines. setEnabled here and the active-state changes in Object both
 * end in refreshEnabledState, which compares the wanted state with the callback last made. Turning
 * a component off also stops its routines.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace eg {

Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

bool Component::going() const { return destroyRequested_ || (object_ && object_->goingInHierarchy()); }

void Component::refreshEnabledState() {
    if (destroyed_ || !object_) return;
    const bool active = object_->activeInHierarchy();
    // A component on an inactive object wakes the first time the object becomes active.
    if (!woken_ && active) {
        woken_ = true;
        onWake();
        if (destroyed_) return;
    }
    // Computed afresh because onWake may have switched the component or its object off; onEnable
    // is then skipped.
    const bool want = woken_ && enabled_ && object_->activeInHierarchy();
    if (want && !enabledCalled_) {
        // Set before the callback, so a setEnabled call from inside onEnable compares against the
        // new state.
        enabledCalled_ = true;
        if (startWaitsForEnable_) {
            startWaitsForEnable_ = false;
            scene().queueStart(shared_from_this());
        }
        onEnable();
    } else if (!want && enabledCalled_) {
        enabledCalled_ = false;
        stopAllRoutines();
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine) {
    auto h = routine.release();
    if (!h) return {};
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = h;
    h.promise().self = state.get();
    if (!isActiveAndEnabled() || destroyRequested_) return {};  // the state's destructor frees the frame
    state->owner = weak_from_this();
    state->ownerRaw = this;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& r) { return r->finished || r->stopped; }),
                    routines_.end());
    routines_.push_back(state);
    scene().registerRoutine(state);
    // Runs the first segment last, once the routine is listed, so stopAllRoutines called from
    // within it still reaches this state.
    state->resume();
    return RoutineHandle(state);
}

void Component::stopAllRoutines() {
    for (auto& r : routines_) r->stopped = true;
    routines_.clear();
}

}  // namespace eg
