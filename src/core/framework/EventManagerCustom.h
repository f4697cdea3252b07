#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/framework/Callback.h"
#include "core/framework/CustomEventArgs.h"
#include "platform/scene/Component.h"

/// A listener of the event bus: a handler of a component (or a free function) taking the payload.
/// Two listeners are the same when they have the same owner and the same handler.
template <class T>
using EventListener = Callback<std::shared_ptr<T>>;

/// The string-keyed event bus by which game logic tells the screens, popups and the tutorial what
/// happened. One lives in the scene; no code creates it.
///
/// Delivery is synchronous, to every listener of the key in the order they were added. While no
/// live bus exists (before the scene's bus wakes, or after it was destroyed) every operation does
/// nothing. Main thread only.
class EventManagerCustom : public eg::Component {
  public:
    /// The bus in use, or null.
    static EventManagerCustom* Instance();

    /// Adds `listener` at the end of the key's list; duplicates are kept and each is called.
    /// Without a live bus nothing is stored. The first listener of a key fixes its payload type;
    /// a listener of another type, or an empty one, is refused with an error.
    template <class T>
    static void StartListening(const std::string& eventName, const EventListener<T>& listener);

    /// Removes the last occurrence of `listener` from the key's list; nothing changes when it is
    /// not there. The key stays known with its payload type.
    template <class T>
    static void StopListening(const std::string& eventName, const EventListener<T>& listener);

    /// Delivers `eventParameter` to the key's listeners before returning; a key without listeners
    /// drops it. The listeners are those of the moment the message was raised: one added or removed
    /// during delivery counts from the next message of that key. Listeners may raise messages and
    /// add or remove listeners. A listener that throws is logged and the others still get the
    /// message; nothing is thrown to the sender. A payload that is not of the key's type (or a
    /// subclass) is refused with an error. A listener whose owner has been destroyed without
    /// stopping to listen is dropped with a warning instead of being called.
    template <class T>
    static void TriggerEvent(const std::string& eventName, std::shared_ptr<T> eventParameter);

  protected:
    /// A second live bus destroys its own scene object and leaves the first one's table alone.
    void onWake() override;
    void onDestroy() override;

  private:
    struct Slot {
        virtual ~Slot() = default;
        virtual void deliver(const std::shared_ptr<CustomEventArgs>& payload) const = 0;
        virtual bool same(const Slot& other) const = 0;
        virtual bool expired() const = 0;
    };

    template <class T>
    struct TypedSlot final : Slot {
        EventListener<T> listener;
        explicit TypedSlot(EventListener<T> l) : listener(std::move(l)) {}
        void deliver(const std::shared_ptr<CustomEventArgs>& payload) const override {
            // The bus has checked the payload's type against the key's.
            listener(std::static_pointer_cast<T>(payload));
        }
        bool same(const Slot& other) const override {
            const auto* typed = dynamic_cast<const TypedSlot*>(&other);
            return typed && typed->listener == listener;
        }
        bool expired() const override { return listener.Expired(); }
    };

    struct Entry {
        std::type_index type = typeid(void);
        std::function<bool(const CustomEventArgs&)> accepts;
        std::vector<std::shared_ptr<const Slot>> listeners;
    };

    std::unordered_map<std::string, Entry> eventDictionary;

    static void Add(const std::string& eventName, std::type_index type,
                    std::function<bool(const CustomEventArgs&)> accepts, std::shared_ptr<const Slot> slot);
    static void Remove(const std::string& eventName, const Slot& slot);
    static void Deliver(const std::string& eventName, const std::shared_ptr<CustomEventArgs>& payload);
    static void Drop(const std::string& eventName, const Slot* slot);
};

template <class T>
void EventManagerCustom::StartListening(const std::string& eventName, const EventListener<T>& listener) {
    static_assert(std::is_base_of_v<CustomEventArgs, T>, "event payloads derive from CustomEventArgs");
    if (!Instance()) return;
    Add(
        eventName, typeid(T),
        [](const CustomEventArgs& payload) { return dynamic_cast<const T*>(&payload) != nullptr; },
        listener ? std::make_shared<const TypedSlot<T>>(listener) : nullptr);
}

template <class T>
void EventManagerCustom::StopListening(const std::string& eventName, const EventListener<T>& listener) {
    static_assert(std::is_base_of_v<CustomEventArgs, T>, "event payloads derive from CustomEventArgs");
    if (!Instance() || !listener) return;
    Remove(eventName, TypedSlot<T>(listener));
}

template <class T>
void EventManagerCustom::TriggerEvent(const std::string& eventName, std::shared_ptr<T> eventParameter) {
    static_assert(std::is_base_of_v<CustomEventArgs, T>, "event payloads derive from CustomEventArgs");
    if (!Instance()) return;
    Deliver(eventName, std::static_pointer_cast<CustomEventArgs>(std::move(eventParameter)));
}
