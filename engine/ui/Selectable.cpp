/*
 * Derives one selection state from pointer, selection and permission flags and shows it as a tint
 * and a change of scale. The event handlers change a flag and call applyLook at once, while
 * refreshLook catches changes that come without an event, such as a switched interactable flag.
 * Both go through currentState, so the flags may overlap freely.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace lt {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable).field("transition", &Selectable::transition);
    t.field("targetGraphic", &Selectable::targetGraphic).field("normalColor", &Selectable::normalColor);
    t.field("highlightedColor", &Selectable::highlightedColor).field("pressedColor", &Selectable::pressedColor);
    t.field("selectedColor", &Selectable::selectedColor).field("disabledColor", &Selectable::disabledColor);
    t.field("colorMultiplier", &Selectable::colorMultiplier).field("fadeDuration", &Selectable::fadeDuration);
    t.field("pressedScale", &Selectable::pressedScale);
}

// A graphic assigned beforehand is kept.
void Selectable::awake() {
    UiBehaviour::awake();
    // The usual set-up: the button's own image is what tints.
    if (!targetGraphic) targetGraphic = Handle<Graphic>(object().getComponent<Graphic>());
}

// Forgets the pointer, so a press can't survive into the next enabling, and undoes a dip without
// fading. The selected flag stays as it is.
void Selectable::onDisable() {
    pointerInside_ = pointerDown_ = false;
    applyLook(true);
}

// The first match wins, so the order is the priority: a selected widget being pressed shows
// Pressed, and a disabled one ignores all the rest.
SelectionState Selectable::currentState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// The group flag must be stored before currentState reads it. The first look appears instantly and
// later ones fade. Only a change of state triggers it, so editing a colour alone does not.
void Selectable::refreshLook(bool groupsAllow) {
    groupsAllow_ = groupsAllow;
    if (!lookApplied_ || currentState() != lastState_) applyLook(!lookApplied_);
}

void Selectable::applyLook(bool instant) {
    const SelectionState s = currentState();
    lastState_ = s;
    lookApplied_ = true;
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.get()) {
            Color c = s == SelectionState::Disabled      ? disabledColor
                      : s == SelectionState::Pressed     ? pressedColor
                      : s == SelectionState::Selected    ? selectedColor
                      : s == SelectionState::Highlighted ? highlightedColor
                                                         : normalColor;
            // The multiplier applies to alpha too.
            c = {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
            g->crossFadeColor(c, instant ? 0.f : fadeDuration);
        }
    }
    const bool dip = s == SelectionState::Pressed && pressedScale != 1;
    // dipped_ makes the scaling happen once per press. Without it, a second call while pressed at
    // 0.9 would shrink the object to 0.81 and lose the scale to return to.
    if (dip && !dipped_) {
        restScale_ = transform().localScale();
        transform().setLocalScale(restScale_ * Vec3(pressedScale, pressedScale, 1));
        dipped_ = true;
    } else if (!dip && dipped_) {
        // Restores the scale saved at the press, overwriting any set in the meantime.
        transform().setLocalScale(restScale_);
        dipped_ = false;
    }
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (!isInteractable()) return;
    // Set before selecting, so a look applied by onSelect during that call already shows Pressed.
    pointerDown_ = true;
    if (selectOnPress() && e.eventSystem) e.eventSystem->setSelected(objectPtr());
    applyLook(false);
}

// Does not ask whether the widget is interactable, so a press is released even if it was disabled
// meanwhile.
void Selectable::onPointerUp(PointerEventData&) {
    pointerDown_ = false;
    applyLook(false);
}

void Selectable::onPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    applyLook(false);
}

void Selectable::onPointerExit(PointerEventData&) {
    pointerInside_ = false;
    applyLook(false);
}

void Selectable::onSelect(BaseEventData&) {
    selected_ = true;
    applyLook(false);
}

void Selectable::onDeselect(BaseEventData&) {
    selected_ = false;
    applyLook(false);
}

} // namespace lt
