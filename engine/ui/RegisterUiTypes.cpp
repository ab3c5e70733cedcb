/*
 * Fills the engine's type registry with the interface components after the scene types, and adds
 * them only once per engine. A widget derived from another registered type names that base as the
 * second template argument, and the base is added before it, so new types must keep that order.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/core/Engine.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace lt {

void registerUiTypes(Engine& engine) {
    registerSceneTypes(engine);
    TypeRegistry& t = engine.types();
    // RectTransform is the first name added below, so finding it means the batch is already in and
    // a repeated call stops here. A new type must be added after this check, or it would be
    // registered again on a second call.
    if (t.find("RectTransform")) return;
    t.add<RectTransform>("RectTransform");
    t.add<Canvas>("Canvas");
    t.add<CanvasScaler>("CanvasScaler");
    t.add<CanvasGroup>("CanvasGroup");
    t.add<RectMask2D>("RectMask2D");
    t.add<Mask>("Mask");
    t.add<Graphic>("Graphic");
    // The registered name need not match the class: UiImage is looked up as "Image".
    t.add<UiImage, Graphic>("Image");
    t.add<RawImage, Graphic>("RawImage");
    t.add<Text, Graphic>("Text");
    t.add<Selectable>("Selectable");
    t.add<Button, Selectable>("Button");
    t.add<Toggle, Selectable>("Toggle");
    t.add<ToggleGroup>("ToggleGroup");
    t.add<Dropdown, Selectable>("Dropdown");
    t.add<InputField, Selectable>("InputField");
    t.add<ScrollRect>("ScrollRect");
    t.add<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
    t.add<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
    t.add<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
    t.add<GridLayoutGroup>("GridLayoutGroup");
    t.add<ContentSizeFitter>("ContentSizeFitter");
    t.add<LayoutElement>("LayoutElement");
    t.add<EventTrigger>("EventTrigger");
}

} // namespace lt
