#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/scene/Component.h"

/// A handler bound to its owner, compared by identity: two callbacks are the same when they have
/// the same owner and the same handler, even when they were made separately.
///
/// Lists that remove their entries by identity (the event bus, the one-second tick) hold these.
/// Copies share the binding; a callback keeps no ownership of its owner.
template <class... Args>
class Callback {
  public:
    /// An empty callback: calling it does nothing, and lists refuse it.
    Callback() = default;

    /// `method` of `owner`. When the owner is a component, the callback notices its destruction:
    /// from then on `Expired` is true and a call does nothing, so a list that outlives a
    /// forgetful owner never calls into a freed object. A null owner gives an empty callback.
    template <class C, class... P>
    requires std::is_invocable_v<void (C::*)(P...), C*, Args...> Callback(C* owner, void (C::*method)(P...)) {
        if (owner && method) impl_ = std::make_shared<MethodImpl<C, P...>>(owner, method);
    }

    /// A free or static function; it never expires.
    Callback(void (*function)(Args...)) {
        if (function) impl_ = std::make_shared<FunctionImpl>(function);
    }

    bool Empty() const { return impl_ == nullptr; }
    explicit operator bool() const { return impl_ != nullptr; }

    /// The owner was a component and has been destroyed since.
    bool Expired() const { return impl_ && impl_->expired(); }

    /// Calls the handler unless the callback is empty or expired. Errors of the handler pass on.
    void operator()(Args... args) const {
        if (impl_ && !impl_->expired()) impl_->call(std::forward<Args>(args)...);
    }

    /// Same owner and same handler (two empty callbacks are the same too).
    bool operator==(const Callback& other) const {
        if (!impl_ || !other.impl_) return impl_ == other.impl_;
        return impl_->same(*other.impl_);
    }

  private:
    struct Impl {
        virtual ~Impl() = default;
        virtual void call(Args... args) const = 0;
        virtual bool same(const Impl& other) const = 0;
        virtual bool expired() const = 0;
    };

    template <class C, class... P>
    struct MethodImpl final : Impl {
        C* owner;
        void (C::*method)(P...);
        std::weak_ptr<const eg::Component> life;
        bool tracked = false;

        MethodImpl(C* o, void (C::*m)(P...)) : owner(o), method(m) {
            if constexpr (std::is_base_of_v<eg::Component, C>) {
                // A component not (yet) held by the scene cannot be watched; it is trusted instead.
                life = static_cast<const eg::Component*>(o)->weak_from_this();
                tracked = !life.expired();
            }
        }
        void call(Args... args) const override { (owner->*method)(std::forward<Args>(args)...); }
        bool same(const Impl& other) const override {
            const auto* m = dynamic_cast<const MethodImpl*>(&other);
            return m && m->owner == owner && m->method == method;
        }
        bool expired() const override { return tracked && life.expired(); }
    };

    struct FunctionImpl final : Impl {
        void (*function)(Args...);
        explicit FunctionImpl(void (*f)(Args...)) : function(f) {}
        void call(Args... args) const override { function(std::forward<Args>(args)...); }
        bool same(const Impl& other) const override {
            const auto* f = dynamic_cast<const FunctionImpl*>(&other);
            return f && f->function == function;
        }
        bool expired() const override { return false; }
    };

    std::shared_ptr<const Impl> impl_;
};
