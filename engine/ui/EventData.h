#pragma once
// What pointer handlers are told: the hit under the pointer and the pointer's press and drag state.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace lt {

class Graphic;
class Canvas;
class EventSystem;

struct RaycastResult {
    SceneObject* object = nullptr; ///< the graphic's object (world hits: the collider's object)
    Graphic* graphic = nullptr;    ///< null for world hits
    Canvas* canvas = nullptr;      ///< its root canvas
    Vec2 screenPosition{0};
    Vec3 worldPosition{0};
    int sortingLayer = 0;
    int sortingOrder = 0;
    int depth = 0;                 ///< draw order inside its canvas
    int rank = 0;                  ///< overlay canvases above camera canvases
    float distance = 0;            ///< world hits: from the camera along its ray
    Vec3 worldNormal{0};           ///< world hits: the surface normal (zero for point hits)
    bool valid() const { return object != nullptr; }
};

struct BaseEventData {
    EventSystem* eventSystem = nullptr;
    bool used = false;
    void use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;
    Vec2 position{0};      ///< screen pixels, origin bottom-left
    Vec2 delta{0};         ///< since the previous event of this pointer
    Vec2 pressPosition{0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<SceneObject> pointerEnter;   ///< the object the pointer is over (its handler object)
    Handle<SceneObject> pointerPress;   ///< the object that received the press
    Handle<SceneObject> rawPointerPress;
    Handle<SceneObject> pointerDrag;    ///< the object that receives drag events
    std::vector<Handle<SceneObject>> hovered; ///< the objects entered, deepest first
    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;
    Vec2 scrollDelta{0};
};

} // namespace lt
