#pragma once
// Alpha and interaction switches for a whole subtree: alpha multiplies every graphic below, interactable
// false disables every selectable below, blocksRaycasts false makes the subtree transparent to pointers.
#include "engine/ui/UiBehaviour.h"

namespace lt {

class CanvasGroup final : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void describe(TypeBuilder<CanvasGroup>& t) {
        t.field("alpha", &CanvasGroup::alpha).field("interactable", &CanvasGroup::interactable);
        t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts).field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    }

protected:
    UiPart partKind() const override { return UiPart::CanvasGroup; }
};

} // namespace lt
