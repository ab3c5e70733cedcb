/*
 * Groups listeners by event kind and runs them when a handler forwards a pointer event. add()
 * fills the list that fire() walks, and in each matching entry the bound callback runs before the
 * code listeners.
 */
#include "engine/ui/EventTrigger.h"

namespace lt {

void EventTrigger::add(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    // The first entry of this kind is reused, so repeated adds don't lengthen the list.
    for (auto& t : triggers)
        if (t.eventID == type) {
            t.listeners.push_back(std::move(fn));
            return;
        }
    EventTriggerEntry entry;
    entry.eventID = type;
    entry.listeners.push_back(std::move(fn));
    triggers.push_back(std::move(entry));
}

void EventTrigger::fire(EventTriggerType type, PointerEventData& e) {
    // Listeners may add entries: index, and copy each entry's receivers before calling them.
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        const Event<> callback = triggers[i].callback;
        const auto listeners = triggers[i].listeners;
        callback.invoke();
        for (const auto& fn : listeners) fn(e);
    }
}

} // namespace lt
