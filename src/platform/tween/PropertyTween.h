// The tween builders' common part: starting a tweener, checking its target, and tweens of one
// property of an object or a component.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace eg::detail {

/// A property of `target` between the value read when it starts and an end value; nothing is read
/// or written once the target is gone. Plain function pointers for the accessors: a tween of every
/// walking soldier steps each frame, and a std::function would put each one's accessor in a heap
/// block of its own.
template <class T, class V>
class PropertyTweener : public Tweener {
  public:
    Ref<T> target;
    V (*get)(T&) = nullptr;
    void (*set)(T&, V) = nullptr;
    V from{};
    V to{};

  protected:
    void capture() override {
        if (T* p = target.get()) from = get(*p);
    }
    void apply(float f) override {
        if (T* p = target.get()) set(*p, mixValue(from, to, f));
    }
};

/// Starts stepping a tweener of `duration` seconds (none below zero) and gives its handle. A
/// target set before it starts is indexed at once.
inline Tween startTweener(std::shared_ptr<Tweener> t, float duration) {
    t->duration = duration > 0 ? duration : 0;
    TweenManager::get().add(t);
    return Tween(t);
}

/// False, with an error logged, when a tween builder was given nothing to tween.
inline bool hasTweenTarget(const void* target, const char* what, const char* kind) {
    if (target) return true;
    Log::error(std::string("tween ") + what + ": no " + kind + " to tween");
    return false;
}

/// Starts a tween of a property of `target`, which is also the tween's target. A null target logs
/// an error and gives an empty handle.
template <class T, class V>
Tween propertyTween(T* target, const char* what, V end, float duration, std::type_identity_t<V (*)(T&)> get,
                    std::type_identity_t<void (*)(T&, V)> set) {
    if (!hasTweenTarget(target, what, std::is_same_v<T, Object> ? "object" : "component")) return {};
    auto t = std::make_shared<PropertyTweener<T, V>>();
    t->target = Ref<T>(target);
    t->get = get;
    t->set = set;
    t->to = end;
    t->setTarget(target);
    return startTweener(std::move(t), duration);
}

}  // namespace eg::detail
