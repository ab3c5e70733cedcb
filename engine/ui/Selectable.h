#pragma once
// Base of the widgets a pointer can press: interactable flag (also switched off by canvas groups above),
// a colour-tint transition on its target graphic (normal, highlighted, pressed, selected, disabled) and
// an optional dip in scale while pressed.
#include "engine/core/EnumNames.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace lt {

enum class Transition { None, ColorTint };
LT_ENUM_NAMES(Transition, None, ColorTint)
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor = Color::hex(0xF5F5F5);
    Color pressedColor = Color::hex(0xC8C8C8);
    Color selectedColor = Color::hex(0xF5F5F5);
    Color disabledColor = Color(0.784f, 0.784f, 0.784f, 0.5f);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    /// Scale of the object while pressed (1: no dip).
    float pressedScale = 1;

    static void describe(TypeBuilder<Selectable>& t);
    void awake() override;
    void onDisable() override;

    /// interactable, and no canvas group above forbids it.
    bool isInteractable() const { return interactable && groupsAllow_; }
    SelectionState currentState() const;
    /// Re-evaluates the look (the layout pass calls it every frame with what the canvas groups allow).
    void refreshLook(bool groupsAllow);

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onSelect(BaseEventData& e) override;
    void onDeselect(BaseEventData& e) override;

protected:
    UiPart partKind() const override { return UiPart::Selectable; }
    /// Whether pressing selects the object (input fields keep their selection for typing).
    virtual bool selectOnPress() const { return false; }

private:
    void applyLook(bool instant);
    bool pointerInside_ = false, pointerDown_ = false, selected_ = false, groupsAllow_ = true;
    bool lookApplied_ = false;
    SelectionState lastState_ = SelectionState::Normal;
    bool dipped_ = false;
    Vec3 restScale_{1, 1, 1};
};

} // namespace lt
