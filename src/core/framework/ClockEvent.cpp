/*
 * Keeps the tick's subscribers in one static vector in the order they joined. Each tick walks a
 * copy, so a handler may subscribe or unsubscribe without invalidating the loop.
 */
#include "core/framework/ClockEvent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"

void ClockEvent::AddEvent(const Callback<>& action, bool& a) {
    if (action) clockevent.push_back(action);
    a = true;
}

void ClockEvent::SudEvent(const Callback<>& action, bool& a) {
    auto last = std::find(clockevent.rbegin(), clockevent.rend(), action);
    // A reverse iterator's base() points one place after its element, so it is advanced first to
    // reach the entry found.
    if (last != clockevent.rend()) clockevent.erase(std::next(last).base());
    a = false;
}

void ClockEvent::TriggerEvent() {
    if (clockevent.empty()) return;
    const std::vector<Callback<>> snapshot = clockevent;
    for (const Callback<>& action : snapshot) {
        if (action.Expired()) {
            eg::Log::warning("clock tick: a subscriber whose owner was destroyed without leaving is dropped");
            // Duplicates of the dead subscriber leave the live list too; the snapshot being walked
            // is untouched.
            std::erase(clockevent, action);
            continue;
        }
        try {
            action();
        } catch (const std::exception& e) {
            eg::Log::error(std::string("clock tick: a subscriber failed: ") + e.what());
        } catch (...) {
            eg::Log::error("clock tick: a subscriber failed");
        }
    }
}

void ClockEvent::Init() { clockevent.clear(); }

void ClockEvent::Remove() { clockevent.clear(); }
