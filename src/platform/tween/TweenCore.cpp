/*
 * Moves a timeline to a requested position, forward or back, through its delay and loops. moveTo
 * turns positions into a pass and a time within it, then hands each stretch to sweep. A Tweener's
 * sweep applies an eased value; a sequence's sweep calls moveTo on its items, so nesting works by
 * recursion. Callbacks can kill the tween in mid-move, which is why killed is checked again after
 * sweeps.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/TweenManager.h"

namespace eg::detail {

namespace {
// A frame that spans more passes than this (a tiny pass, a long stall) skips the rest at once.
constexpr int kMaxPassesPerStep = 10000;
}  // namespace

void TweenCore::setTarget(Object* target) {
    // The manager is told first, while targetKey_ still holds the old target.
    if (manager_) manager_->retarget(*this, target);
    aliveAt_ = static_cast<uint32_t>(Object::lifeChanges()) - 1;  // not yet looked at
    targetObject_ = target;
    targetComponent_ = nullptr;
    targetKey_ = target;
    targetLife_ = target ? std::weak_ptr<void>(target->weakSelf()) : std::weak_ptr<void>();
    objectLife_.reset();
}

void TweenCore::setTarget(Component* target) {
    if (manager_) manager_->retarget(*this, target);
    aliveAt_ = static_cast<uint32_t>(Object::lifeChanges()) - 1;  // not yet looked at
    targetObject_ = nullptr;
    targetComponent_ = target;
    targetKey_ = target;
    targetLife_ = target ? std::weak_ptr<void>(target->weakSelf()) : std::weak_ptr<void>();
    // The owner's lifetime is tracked separately because a component can outlive its object.
    objectLife_ = target ? std::weak_ptr<void>(target->object().weakSelf()) : std::weak_ptr<void>();
}

bool TweenCore::targetAlive() const {
    // A tween without a target counts as alive.
    if (!targetKey_) return true;
    // Must come before the raw pointers are used, and before the cached answer, since an expired
    // target is gone whatever the counter says.
    if (targetLife_.expired()) return false;
    // Nothing was asked to go and nothing moved in the tree since the last look: still alive.
    const auto now = static_cast<uint32_t>(Object::lifeChanges());
    if (aliveAt_ == now) return true;
    bool alive;
    if (targetObject_) {
        alive = !targetObject_->goingInHierarchy();
    } else {
        // Something may still hold the component after its object was freed.
        alive = !objectLife_.expired() && !targetComponent_->going();
    }
    if (alive) aliveAt_ = now;
    return alive;
}

// A delay of 0.5 with three passes of 2 seconds gives 6.5. A pass of no length leaves just the
// delay.
double TweenCore::totalLength() const {
    if (endless()) return std::numeric_limits<double>::infinity();
    const double pass = passLength();
    return delay + (pass > 0 ? pass * std::max(loops, 1) : 0);
}

// With delay 0.5 and passes of 2 seconds, position 3 lies 2.5 seconds into the passes: pass 1,
// time 0.5. A position exactly on a boundary belongs to the start of the later pass.
TweenCore::Spot TweenCore::locate(double p) const {
    const double pass = passLength();
    if (pass <= 0) return {0, 0};
    const double q = std::max(0.0, p - delay);
    if (!endless()) {
        const int passes = std::max(loops, 1);
        // Pins the end to the last pass; dividing would name a pass that does not exist, such as
        // pass 3 of passes 0 to 2.
        if (q >= pass * passes) return {passes - 1, pass};
    }
    const auto k = static_cast<long long>(std::floor(q / pass));
    return {k, std::clamp(q - static_cast<double>(k) * pass, 0.0, pass)};
}

double TweenCore::passTime(Spot s) const {
    const bool back = loopType == LoopType::Yoyo && s.pass % 2 == 1;
    // Odd passes run backwards: 0.5 seconds into pass 1 of length 2 gives 1.5.
    return back ? passLength() - s.t : s.t;
}

// Exceptions are logged and stopped here, so a failing callback does not interrupt the stepping.
void TweenCore::runCallback(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("tween ") + what + " callback failed: " + e.what());
    } catch (...) {
        Log::error(std::string("tween ") + what + " callback failed");
    }
}

void TweenCore::moveTo(double p, bool callbacks) {
    if (killed) return;
    const double total = totalLength();
    p = std::clamp(p, 0.0, total);
    const double from = position;
    // An unstarted tween goes on even without movement, since one with no delay must begin at
    // position 0.
    if (p == from && started) return;
    position = p;
    // The position is kept but begin waits, so the start value is read when the delay is over.
    if (p < delay && !started) return;

    // Inside the delay after having started (a sequence going back): show the first pass's start.
    const double target = std::max(p, static_cast<double>(delay));
    const bool forward = p >= from;
    Spot a{0, 0};
    if (!started) {
        started = true;
        begin();
        if (killed) return;
    } else {
        a = locate(from);
    }
    const Spot b = locate(target);
    const double pass = passLength();
    double s = passTime(a);
    int guard = 0;
    // Walks pass by pass so that sequence items in every crossed pass are played. Restarting
    // passes of 2 seconds, going from 1.5 to 2.5, sweep 1.5 to 2, rewind 2 to 0 without callbacks,
    // then sweep 0 to 0.5 after the loop.
    while (a.pass != b.pass) {
        if (++guard > kMaxPassesPerStep) {
            // Jumps to the edge where the target pass is entered; the skipped passes run no
            // callbacks.
            a = {b.pass, b.pass > a.pass ? 0.0 : pass};
            const double ns = passTime(a);
            sweep(s, ns, false);
            s = ns;
            break;
        }
        if (b.pass > a.pass) {
            const double end = passTime({a.pass, pass});
            sweep(s, end, callbacks);
            if (killed) return;
            a = {a.pass + 1, 0};
            s = passTime(a);
            if (s != end) sweep(end, s, false);  // a restart rewinds to the pass's start
        } else {
            const double begin = passTime({a.pass, 0});
            sweep(s, begin, false);
            if (killed) return;
            a = {a.pass - 1, pass};
            s = passTime(a);
            // Yoyo passes meet at the same time value, so only restarting ones need this jump.
            if (s != begin) sweep(begin, s, false);
        }
        if (killed) return;
    }
    sweep(s, passTime(b), callbacks && forward);
    if (killed) return;

    if (p < total) {
        // Going back below the end arms the completion callback again, so a nested tween can
        // complete once per replay.
        completeFired_ = false;
    } else if (forward && callbacks && !completeFired_) {
        completeFired_ = true;
        runCallback(onComplete, "completion");
    }
}

// --- Tweener ---

void Tweener::begin() {
    if (targetAlive()) capture();
}

void Tweener::sweep(double, double to, bool) {
    if (!targetAlive()) return;
    const double pass = passLength();
    // A pass of no length goes straight to the end value. On a yoyo's way back the time falls, so
    // the same curve is retraced: 0.5 of 2 seconds gives 0.25 in both directions.
    const float f = pass > 0 ? static_cast<float>(to / pass) : 1.0f;
    apply(evaluateEase(ease, f));
}

// --- SequenceCore ---

bool SequenceCore::canChange(const char* what) const {
    if (started || position > 0) {
        Log::warning(std::string("sequence: cannot ") + what + " once the sequence has started");
        return false;
    }
    return true;
}

bool SequenceCore::add(const std::shared_ptr<TweenCore>& tween, double start) {
    if (!canChange("add a tween")) return false;
    if (!tween || tween->killed) {
        Log::warning("sequence: the tween to add is no longer alive");
        return false;
    }
    if (tween.get() == this || tween->nested) {
        Log::warning("sequence: the tween to add already belongs to a sequence");
        return false;
    }
    if (tween->started || tween->position > 0) {
        Log::warning("sequence: the tween to add has already started");
        return false;
    }
    if (tween->endless()) {
        Log::warning("sequence: a tween inside a sequence cannot loop endlessly; it plays once");
        // Must happen before totalLength is read below, or the sequence would become infinitely
        // long.
        tween->loops = 1;
    }
    // From here on the handle refuses new delays and loops, which keeps the length computed below
    // valid.
    tween->nested = true;
    start = std::max(0.0, start);
    // Keeps items sorted by start, which the early break in sweep relies on; equal starts stay in
    // the order they were added.
    const auto at = std::upper_bound(items.begin(), items.end(), start,
                                     [](double s, const Item& i) { return s < i.start; });
    items.insert(at, Item{tween, start});
    lastStart = start;
    // Inserting a 1-second tween at 1 into a 3-second sequence leaves the length at 3, while a
    // following join starts at 1.
    length = std::max(length, start + tween->totalLength());
    return true;
}

void SequenceCore::addInterval(double seconds) {
    if (!canChange("add an interval")) return;
    // A join after an interval therefore starts together with the pause, not after it.
    lastStart = length;
    length += std::max(0.0, seconds);
}

void SequenceCore::prependInterval(double seconds) {
    if (!canChange("prepend an interval")) return;
    seconds = std::max(0.0, seconds);
    // Shifting all items by the same amount keeps their order.
    for (auto& i : items) i.start += seconds;
    lastStart += seconds;
    length += seconds;
}

void SequenceCore::sweep(double from, double to, bool callbacks) {
    if (!targetAlive()) return;
    // Items are fixed once the sequence has started, so indices stay valid across callbacks.
    if (to >= from) {
        for (size_t i = 0; i < items.size() && !killed; ++i) {
            const Item& it = items[i];
            if (to < it.start) break;
            // The cap brings an item that the step jumped over to its exact end, so it still
            // completes.
            const double t = std::min(to - it.start, it.tween->totalLength());
            // An item of no length has t equal to its position from the beginning, so the started
            // check is what makes it run.
            if (t != it.tween->position || !it.tween->started) it.tween->moveTo(t, callbacks);
        }
    } else {
        // Going back, later items are undone first, so where two items change the same property
        // the earlier one has the last word.
        for (size_t i = items.size(); i-- > 0 && !killed;) {
            const Item& it = items[i];
            // Items that had not been reached yet have nothing to undo.
            if (from < it.start) continue;
            // An item starting at 3 when the sequence returns to 1 gives -2, which becomes 0: its
            // own beginning.
            const double t = std::clamp(to - it.start, 0.0, it.tween->totalLength());
            if (t != it.tween->position) it.tween->moveTo(t, false);
        }
    }
}

}  // namespace eg::detail
