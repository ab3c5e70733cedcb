/*
 * Ties a widget to its node: awake() stores the RectTransform and claims the part slot if it is
 * free, and onDestroy() gives it back.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace lt {

void UiBehaviour::awake() {
    RectTransform& rt = rectTransformOf(object());
    rect_ = Handle<RectTransform>(&rt);
    if (partKind() != UiPart::Count && !rt.part(partKind())) rt.setPart(partKind(), this);
}

void UiBehaviour::onDestroy() {
    // Checks for itself first, so destroying a duplicate leaves the registered widget in place.
    if (RectTransform* rt = rect_.get(); rt && partKind() != UiPart::Count && rt->part(partKind()) == this)
        rt->setPart(partKind(), nullptr);
}

UiSystem* UiBehaviour::ui() const { return engine().service<UiSystem>(); }

} // namespace lt
