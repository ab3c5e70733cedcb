#pragma once
// A pressable button: onClick fires when a press is released over it without having been dragged, while
// it is interactable. It dips to 0.95 while pressed.
#include "engine/ui/Selectable.h"

namespace lt {

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() { pressedScale = 0.95f; }
    Event<> onClick;

    static void describe(TypeBuilder<Button>& t) {
        t.field("onClick", &Button::onClick);
        t.method("Press", &Button::press);
    }
    /// Clicks from code (when interactable).
    void press() {
        if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
    }
    void onPointerClick(PointerEventData&) override { press(); }
};

} // namespace lt
