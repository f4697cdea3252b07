// Handles to running tweens and sequences: set them up right after making them, kill them later.
//
// A handle is weak: once its tween completed, was killed or died with its target, every call on
// it does nothing and isActive() is false. Tweens are made by the builders of Tweens.h.
#pragma once

#include <functional>
#include <memory>

#include "platform/tween/TweenCore.h"

namespace eg {

namespace detail {
void warnLateTiming(const char* what);
}

/// What every tween and sequence handle can do.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

    /// True until the tween completes, is killed or dies with its target.
    bool isActive() const;
    /// Stops the tween now. With complete, it first jumps to its end value and runs its completion
    /// callback (an endless tween just stops). A tween inside a sequence goes with its sequence;
    /// killing it alone is refused with a warning.
    void kill(bool complete = false);
    /// Seconds into the timeline, delay included.
    double elapsed() const;

    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

  protected:
    std::weak_ptr<detail::TweenCore> core_;
};

/// The settings shared by tweens and sequences; each returns the handle for chaining. Timing
/// (delay, loops) must be set before the tween starts or goes into a sequence.
template <class Self>
class TweenSettings : public TweenHandle {
  public:
    using TweenHandle::TweenHandle;

    /// Waits this many seconds before starting; the start value is read when the wait is over.
    Self& setDelay(float seconds) {
        if (auto c = timingCore("delay")) c->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    /// Plays `count` passes (any negative count: endless; 0 counts as 1). A yoyo pass runs back the way the
    /// previous one came, and each one-way pass counts.
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        if (auto c = timingCore("loops")) {
            c->loops = count == 0 ? 1 : count;
            c->loopType = type;
        }
        return self();
    }
    /// True: steps on real time, whatever the time scale. Ignored inside a sequence, which keeps
    /// its own time.
    Self& setUpdate(bool unscaled) {
        if (auto c = core_.lock()) c->unscaled = unscaled;
        return self();
    }
    /// Ties the tween to an object or a component: it dies (silently) with it, and killing the
    /// target's tweens stops it.
    Self& setTarget(Object* target) {
        if (auto c = core_.lock()) c->setTarget(target);
        return self();
    }
    Self& setTarget(Component* target) {
        if (auto c = core_.lock()) c->setTarget(target);
        return self();
    }
    /// Runs once when the last pass ends (each time the enclosing sequence plays it, when nested).
    /// Replaces an earlier completion callback. Never runs for a tween killed without completing or
    /// one whose target is gone.
    Self& onComplete(std::function<void()> fn) {
        if (auto c = core_.lock()) c->onComplete = std::move(fn);
        return self();
    }

  protected:
    Self& self() { return static_cast<Self&>(*this); }
    std::shared_ptr<detail::TweenCore> timingCore(const char* what) const;
};

/// A tween of one property (or a delayed call).
class Tween : public TweenSettings<Tween> {
  public:
    using TweenSettings::TweenSettings;
    /// The curve of each pass; the default is kDefaultEase (OutQuad).
    Tween& setEase(Ease ease);
};

/// Tweens laid out on one timeline. Build it completely in one go, before it first steps.
/// A sequence has no target unless one is set; killing a target's tweens also kills the
/// sequences that have it as their target. A tween inside a sequence keeps its own target: it
/// stops changing anything when that target goes, while the sequence plays on.
class Sequence : public TweenSettings<Sequence> {
  public:
    using TweenSettings::TweenSettings;
    /// Adds a tween (or sequence) after everything so far; its delay counts as part of it.
    Sequence& append(const TweenHandle& tween);
    /// Adds a tween starting at the same time as the last thing added (tween or interval).
    Sequence& join(const TweenHandle& tween);
    /// Adds a tween starting at `seconds` from the sequence's start.
    Sequence& insert(float seconds, const TweenHandle& tween);
    /// Adds a pause after everything so far.
    Sequence& appendInterval(float seconds);
    /// Adds a pause before everything so far, moving it all later.
    Sequence& prependInterval(float seconds);
    /// Seconds of one pass.
    float length() const;
};

template <class Self>
std::shared_ptr<detail::TweenCore> TweenSettings<Self>::timingCore(const char* what) const {
    auto c = core_.lock();
    if (!c) return nullptr;
    if (c->nested || c->started || c->position > 0) {
        detail::warnLateTiming(what);
        return nullptr;
    }
    return c;
}

}  // namespace eg
