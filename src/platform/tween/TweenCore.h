// The machinery behind tween handles: a timeline (delay, passes, loops) and what it drives.
//
// Game code uses the handles of Tween.h and the builders of Tweens.h; this header is for the
// builders and for modules that add tweens of their own properties.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace eg {

class Object;
class Component;
class TweenManager;

/// How a looping tween starts its next pass: from its start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

namespace detail {

/// One timeline. Its position runs from 0 through the delay, then through each pass; a yoyo pass
/// with an odd index runs its content backwards. Content is driven through sweep().
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    float delay = 0;
    /// Passes to play; any negative count is endless. Each one-way pass of a yoyo counts as one.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// Steps on real time instead of game time (top-level timelines only).
    bool unscaled = false;
    std::function<void()> onComplete;

    double position = 0;   // seconds into the timeline, delay included
    bool started = false;  // the delay is over and the start was captured
    bool killed = false;
    bool nested = false;      // owned and stepped by a sequence
    bool completing = false;  // being sent to its end by kill(true)

    void setTarget(Object* target);
    void setTarget(Component* target);
    bool hasTarget() const { return targetKey_ != nullptr; }
    const void* targetKey() const { return targetKey_; }
    /// False once the target is destroyed or its destruction (or an ancestor's) was asked for.
    bool targetAlive() const;

    /// Seconds of one pass.
    virtual double passLength() const = 0;
    /// Endless timelines have no end; a pass of no length plays once, whatever the loop count.
    bool endless() const { return loops < 0 && passLength() > 0; }
    /// Delay plus every pass; infinity when endless.
    double totalLength() const;
    bool finished() const { return started && !endless() && position >= totalLength(); }

    /// Moves the timeline to p (clamped to 0..total), driving its content through every pass in
    /// between. Callbacks run only when moving forward and `callbacks` is set.
    void moveTo(double p, bool callbacks);

  protected:
    /// Runs once, when the delay is over: captures the start value.
    virtual void begin() {}
    /// Moves the content of one pass from local time `from` to `to` (seconds, 0..passLength).
    virtual void sweep(double from, double to, bool callbacks) = 0;
    void runCallback(const std::function<void()>& fn, const char* what);

  private:
    friend class eg::TweenManager;
    // Object::lifeChanges() (its low bits) when the target was last found alive. Kept next to the
    // target fields so that a check reads one cache line of the tween.
    mutable uint32_t aliveAt_ = 0;
    const void* targetKey_ = nullptr;
    std::weak_ptr<void> targetLife_;
    std::weak_ptr<void> objectLife_;  // a component target's object
    Object* targetObject_ = nullptr;
    Component* targetComponent_ = nullptr;
    bool completeFired_ = false;
    TweenManager* manager_ = nullptr;  // the manager stepping it, which indexes it by target
    unsigned long long order_ = 0;     // when the manager took it, for stepping order

    struct Spot {
        long long pass;
        double t;  // seconds into the pass, in timeline order
    };
    Spot locate(double p) const;
    double passTime(Spot s) const;  // the content's local time at a spot (reversed on yoyo returns)
};

/// A timeline of one property: the eased progress of each pass goes to apply(). Without a
/// property it is a plain timer (a delayed call).
class Tweener : public TweenCore {
  public:
    float duration = 0;
    Ease ease = kDefaultEase;
    double passLength() const override { return duration > 0 ? duration : 0; }

  protected:
    /// Reads the start value (called once, when the delay is over).
    virtual void capture() {}
    /// Writes the value at eased progress f (0 at the start, 1 at the end; may overshoot).
    virtual void apply(float /*f*/) {}
    void begin() override;
    void sweep(double from, double to, bool callbacks) override;
};

template <class V>
V mixValue(const V& a, const V& b, float f) {
    return a + (b - a) * f;
}
template <>
inline Color mixValue(const Color& a, const Color& b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

/// A float, Vec2, Vec3 or Color between the value read when it starts and an end value.
template <class V>
class ValueTweener : public Tweener {
  public:
    std::function<V()> get;
    std::function<void(V)> set;
    V from{};
    V to{};

  protected:
    void capture() override {
        if (get) from = get();
    }
    void apply(float f) override {
        if (set) set(mixValue(from, to, f));
    }
};

/// Tweens (and sequences) laid out on one timeline.
class SequenceCore : public TweenCore {
  public:
    struct Item {
        std::shared_ptr<TweenCore> tween;
        double start;
    };
    std::vector<Item> items;  // ordered by start; ties keep the order they were added in
    double length = 0;
    double lastStart = 0;  // where the last addition went, for join()

    double passLength() const override { return length; }
    /// Takes a tween that has not started and is in no other sequence; false (with a warning) else.
    bool add(const std::shared_ptr<TweenCore>& tween, double start);
    void addInterval(double seconds);
    void prependInterval(double seconds);

  protected:
    void sweep(double from, double to, bool callbacks) override;

  private:
    bool canChange(const char* what) const;
};

}  // namespace detail
}  // namespace eg
