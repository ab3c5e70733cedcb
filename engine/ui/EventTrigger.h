/*
 * Turns each handler interface call into an EventTriggerType and passes it, with the event data,
 * to fire(), the one path the overrides share. An entry joins an event type to its listeners: the
 * callback is part of the described data, while functions given to add() exist only at run time.
 */
#pragma once
// Forwards the pointer events its object receives to listeners: document bindings per entry (an Event<>)
// and code listeners that get the event data. Because it handles drags itself, a drag that starts on its
// object goes to it rather than to a scroll view further up.
#include "engine/core/EnumNames.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiBehaviour.h"

#include <functional>
#include <vector>

namespace lt {

// The values run from 0 to 7 and then jump to 12, so they are not contiguous and cannot serve as
// indices into an array sized by the number of kinds.
enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
    InitializePotentialDrag = 12, BeginDrag = 13, EndDrag = 14,
};
LT_ENUM_NAMES(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll, InitializePotentialDrag, BeginDrag, EndDrag)

struct EventTriggerEntry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    Event<> callback;
    std::vector<std::function<void(PointerEventData&)>> listeners;
    static void describeRecord(RecordBuilder<EventTriggerEntry>& r) {
        // listeners is left out on purpose of the described fields: it holds code, which a
        // document cannot express.
        r.field("eventID", &EventTriggerEntry::eventID).field("callback", &EventTriggerEntry::callback);
    }
};

// EventSystem::handlerOf() looks only at the interfaces a component implements, not at its
// entries. An enabled trigger therefore stops clicks, drags, drops and scrolls from reaching a
// handler further up, even when triggers is empty.
class EventTrigger final : public UiBehaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler {
public:
    std::vector<EventTriggerEntry> triggers;

    static void describe(TypeBuilder<EventTrigger>& t) { t.field("triggers", &EventTrigger::triggers); }

    /// Adds a code listener for one event kind.
    void add(EventTriggerType type, std::function<void(PointerEventData&)> fn);

    void onPointerEnter(PointerEventData& e) override { fire(EventTriggerType::PointerEnter, e); }
    void onPointerExit(PointerEventData& e) override { fire(EventTriggerType::PointerExit, e); }
    void onPointerDown(PointerEventData& e) override { fire(EventTriggerType::PointerDown, e); }
    void onPointerUp(PointerEventData& e) override { fire(EventTriggerType::PointerUp, e); }
    void onPointerClick(PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }
    // The event data is passed on by reference, so a listener can clear useDragThreshold here and
    // EventSystem::pointerMove will honour it.
    void onInitializePotentialDrag(PointerEventData& e) override { fire(EventTriggerType::InitializePotentialDrag, e); }
    void onBeginDrag(PointerEventData& e) override { fire(EventTriggerType::BeginDrag, e); }
    void onDrag(PointerEventData& e) override { fire(EventTriggerType::Drag, e); }
    void onEndDrag(PointerEventData& e) override { fire(EventTriggerType::EndDrag, e); }
    void onDrop(PointerEventData& e) override { fire(EventTriggerType::Drop, e); }
    void onScroll(PointerEventData& e) override { fire(EventTriggerType::Scroll, e); }

private:
    void fire(EventTriggerType type, PointerEventData& e);
};

} // namespace lt
