/*
 * Carries out handle calls by locking the weak core reference for the length of the call; an
 * expired one makes the call do nothing. Sequence calls only choose a start time and leave the
 * checks and the layout to SequenceCore.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"

namespace eg {

namespace detail {
void warnLateTiming(const char* what) {
    Log::warning(std::string("tween: ") + what +
                 " must be set before the tween starts or goes into a sequence; ignored");
}
}  // namespace detail

bool TweenHandle::isActive() const {
    auto c = core_.lock();
    return c && !c->killed && !c->finished() && c->targetAlive();
}

void TweenHandle::kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->killed) return;
    if (c->nested) {
        Log::warning("tween: a tween inside a sequence stops with its sequence; kill the sequence");
        return;
    }
    // Jumping to the end is the manager's job; without a manager the tween is just marked killed.
    if (complete) {
        if (auto* m = TweenManager::find()) {
            m->completeAndKill(*c);
            return;
        }
    }
    // Only a flag: moveTo returns at once when it is set, and a sequence in mid-sweep stops at its
    // next item.
    c->killed = true;
}

double TweenHandle::elapsed() const {
    auto c = core_.lock();
    return c ? c->position : 0;
}

Tween& Tween::setEase(Ease ease) {
    // The cast leaves a core that is not a Tweener untouched. The curve is read on each sweep, so
    // a change also works midway.
    if (auto c = std::dynamic_pointer_cast<detail::Tweener>(core_.lock())) c->ease = ease;
    return *this;
}

namespace {
std::shared_ptr<detail::SequenceCore> seqCore(const std::weak_ptr<detail::TweenCore>& w) {
    return std::dynamic_pointer_cast<detail::SequenceCore>(w.lock());
}
}  // namespace

Sequence& Sequence::append(const TweenHandle& tween) {
    // With a length of 2 the new tween starts at 2, and a join straight after it starts at 2 as
    // well.
    if (auto s = seqCore(core_)) s->add(tween.core(), s->length);
    return *this;
}

Sequence& Sequence::join(const TweenHandle& tween) {
    if (auto s = seqCore(core_)) s->add(tween.core(), s->lastStart);
    return *this;
}

Sequence& Sequence::insert(float seconds, const TweenHandle& tween) {
    if (auto s = seqCore(core_)) s->add(tween.core(), seconds);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = seqCore(core_)) s->addInterval(seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto s = seqCore(core_)) s->prependInterval(seconds);
    return *this;
}

float Sequence::length() const {
    auto s = seqCore(core_);
    return s ? static_cast<float>(s->length) : 0.0f;
}

}  // namespace eg
