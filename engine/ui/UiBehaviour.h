#pragma once
// Base of the interface widgets: finds (or adds) its object's RectTransform when it wakes and registers
// itself there under its part kind, so the interface walks reach it without a component search.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace lt {

class UiSystem;

class UiBehaviour : public Component {
public:
    void awake() override;
    void onDestroy() override;

    /// This object's RectTransform; null only before the widget woke or after the node was removed.
    RectTransform* rectTransform() const { return rect_.get(); }
    /// The interface system of the engine, or nullptr when none was installed.
    UiSystem* ui() const;

protected:
    /// The part this widget fills on its node; Count for widgets the walks need not find.
    virtual UiPart partKind() const { return UiPart::Count; }

private:
    Handle<RectTransform> rect_;
};

} // namespace lt
