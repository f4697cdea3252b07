/*
 * Keeps one table from event key to an ordered list of type-erased listeners, reached through a
 * weak global that the first bus to wake claims. The typed templates in the header wrap a handler
 * in a slot and pass it on with its payload type and a check for that type, so the code here never
 * needs the type itself. Add settles a key's type, Remove and Drop take slots out, and Deliver
 * checks a payload before walking a copy of the list.
 */
#include "core/framework/EventManagerCustom.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scene.h"

EG_COMPONENT(EventManagerCustom) {}

namespace {

// Weak: a bus torn down with its engine (no destroy callbacks then) must read as absent.
std::weak_ptr<EventManagerCustom> g_instance;

std::string TypeName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

std::string Quoted(const std::string& eventName) { return "event \"" + eventName + "\": "; }

}  // namespace

// The temporary shared pointer ends with this call, so the result does not keep the bus alive;
// look it up again instead of storing it.
EventManagerCustom* EventManagerCustom::Instance() { return g_instance.lock().get(); }

void EventManagerCustom::onWake() {
    if (EventManagerCustom* live = Instance(); live && live != this) {
        scene().destroy(&object());
        return;
    }
    g_instance = std::static_pointer_cast<EventManagerCustom>(shared_from_this());
    eventDictionary.clear();
}

void EventManagerCustom::onDestroy() {
    // A refused second bus is destroyed too; without the comparison its end would unregister the
    // first one.
    if (Instance() == this) g_instance.reset();
}

void EventManagerCustom::Add(const std::string& eventName, std::type_index type,
                             std::function<bool(const CustomEventArgs&)> accepts,
                             std::shared_ptr<const Slot> slot) {
    EventManagerCustom* bus = Instance();
    if (!bus) return;
    if (!slot) {
        eg::Log::error(Quoted(eventName) + "an empty listener is refused");
        return;
    }
    // Reached only with a usable slot, so a refused empty listener cannot create a key or fix its
    // type.
    auto [it, inserted] = bus->eventDictionary.try_emplace(eventName);
    Entry& entry = it->second;
    if (inserted) {
        entry.type = type;
        entry.accepts = std::move(accepts);
    } else if (entry.type != type) {
        // The types must match exactly: after a first listener that takes a base payload, one that
        // takes a subclass is refused too.
        eg::Log::error(Quoted(eventName) + "a listener taking " + TypeName(type) +
                       " is refused: the key's listeners take " + TypeName(entry.type));
        return;
    }
    entry.listeners.push_back(std::move(slot));
}

void EventManagerCustom::Remove(const std::string& eventName, const Slot& slot) {
    EventManagerCustom* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    auto& listeners = it->second.listeners;
    // With A, B, A in the list, removing A finds index 2 first and leaves A, B. A reverse
    // iterator's base lies one past its element, hence the step by one before converting.
    auto last = std::find_if(listeners.rbegin(), listeners.rend(),
                             [&](const std::shared_ptr<const Slot>& s) { return s->same(slot); });
    if (last != listeners.rend()) listeners.erase(std::next(last).base());
}

void EventManagerCustom::Drop(const std::string& eventName, const Slot* slot) {
    EventManagerCustom* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    auto& listeners = it->second.listeners;
    // Matches by address, not with same(), so an equal listener held in another slot stays.
    std::erase_if(listeners, [slot](const std::shared_ptr<const Slot>& s) { return s.get() == slot; });
}

void EventManagerCustom::Deliver(const std::string& eventName,
                                 const std::shared_ptr<CustomEventArgs>& payload) {
    EventManagerCustom* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end() || it->second.listeners.empty()) return;
    // A null payload skips the check and reaches the listeners as null, so handlers have to cope
    // with it.
    if (payload && !it->second.accepts(*payload)) {
        eg::Log::error(Quoted(eventName) + "a payload of type " + TypeName(typeid(*payload)) +
                       " is refused: the key's listeners take " + TypeName(it->second.type));
        return;
    }
    // The list of this moment: what listeners add or remove now counts from the next message.
    const std::vector<std::shared_ptr<const Slot>> snapshot = it->second.listeners;
    for (const auto& slot : snapshot) {
        // Asked right before each call, so an owner that expires during this delivery is caught
        // too.
        if (slot->expired()) {
            eg::Log::warning(Quoted(eventName) +
                             "a listener whose owner was destroyed without stopping to listen is dropped");
            // Drop searches for the key again because a listener may have added keys, and a rehash
            // of the table would invalidate the iterator found above.
            Drop(eventName, slot.get());
            continue;
        }
        // A failing screen must neither take the frame down (not every caller is guarded by the
        // engine) nor keep the message from the listeners after it.
        try {
            slot->deliver(payload);
        } catch (const std::exception& e) {
            eg::Log::error(Quoted(eventName) + "a listener failed: " + e.what());
        } catch (...) {
            eg::Log::error(Quoted(eventName) + "a listener failed");
        }
    }
}
