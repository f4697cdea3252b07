// The running tweens of one engine, stepped once per frame in the tween phase.
//
// Order: tweens step in the order they were made. A tween made before the tween phase of a frame
// takes that frame's step; one made inside a tween callback takes its first step next frame.
// Tweens keep running on inactive targets. A tween whose target is gone (or going) is dropped
// without its callback. Callbacks may make, kill, deactivate and destroy anything.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tween/TweenCore.h"

namespace eg {

class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    /// The current engine's manager, made (and hooked into the frame) on first use.
    static TweenManager& get();
    /// The current engine's manager if it has one yet; null otherwise (or without an engine).
    static TweenManager* find();

    /// Starts stepping a timeline from the next tween phase (or this frame's, if still to come).
    void add(std::shared_ptr<detail::TweenCore> tween);
    /// Kills every tween and sequence whose target is `key`; with complete, each jumps to its end
    /// and runs its completion callback first. Returns how many were killed.
    int killTarget(const void* key, bool complete);
    /// Sends one tween to its end (with its callback) and drops it.
    void completeAndKill(detail::TweenCore& tween);
    /// Kills everything (no callbacks).
    void killAll();
    /// Top-level tweens and sequences still running.
    int activeCount() const;
    /// Of those, the ones whose target is `key`.
    int countTarget(const void* key) const;

    /// The tween phase: one step of every running tween.
    void update(float scaledDelta, float unscaledDelta);

  private:
    friend class detail::TweenCore;
    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    // The tweens of active_ by target (untargeted ones under null), so that killing one object's tweens (a
    // soldier does it at every step of its walk) need not look at every running tween.
    std::unordered_map<const void*, std::vector<std::shared_ptr<detail::TweenCore>>> byTarget_;
    unsigned long long lastOrder_ = 0;
    bool stepping_ = false;  // inside update's pass over active_
    static bool alive(const detail::TweenCore& t) { return !t.killed && !t.nested; }
    /// A tween of active_ takes a new target (TweenCore::setTarget calls it before the change).
    void retarget(detail::TweenCore& t, const void* key);
    /// Takes the tween out of byTarget_; returns the index's hold on it (null if it was not there).
    std::shared_ptr<detail::TweenCore> unindex(detail::TweenCore& t);
};

}  // namespace eg
