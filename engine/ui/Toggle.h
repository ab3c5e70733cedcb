#pragma once
// An on/off switch. A click flips it; setIsOn() from code does the same and also fires onValueChanged
// (setIsOnWithoutNotify() does not). `graphic` (the check mark) shows while it is on. In a ToggleGroup,
// switching one on switches the others off, and a group that does not allow switching off keeps one on.
#include "engine/core/EnumNames.h"
#include "engine/ui/Selectable.h"

namespace lt {

class ToggleGroup;

enum class ToggleTransition { None, Fade };
LT_ENUM_NAMES(ToggleTransition, None, Fade)

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Handle<Graphic> graphic;
    Event<bool> onValueChanged;

    static void describe(TypeBuilder<Toggle>& t);
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    /// Moves the toggle to another group (or none).
    void setGroup(ToggleGroup* g);

    void onPointerClick(PointerEventData&) override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic(bool instant);
    bool isOn_ = true;
    Handle<ToggleGroup> group_;
    // Used by describe(): the group field as read from documents.
    Handle<ToggleGroup> groupField() const { return group_; }
    void setGroupField(Handle<ToggleGroup> g);
};

} // namespace lt
