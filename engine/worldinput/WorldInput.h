#pragma once
// Pointer events on world objects. Installed once per engine (installWorldInput), it feeds the interface
// event system with hits on objects that have 2D colliders (physics2d) or 3D colliders (physics3d), found
// by a ray from each camera through the pointer. Such objects then get the very events interface objects
// get, through the interfaces of engine/ui/EventHandlers.h: a game component implements, for example,
//
//   class Mole final : public lt::Component, public lt::IPointerDownHandler {
//       void onPointerDown(lt::PointerEventData& e) override; // e.pointerCurrentRaycast.worldPosition
//   };
//
// and receives press, release, click, begin-drag / drag / end-drag, enter / exit (IPointerUpHandler,
// IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler, ...), sent to the hit object or
// the nearest parent that handles them. An interface graphic under the pointer blocks world hits: a tap
// on a settings panel never reaches the mole behind it.
//
// Order of hits, topmost first: cameras by depth (the one drawn last first); within a camera by the
// object's SpriteRenderer sortingLayer, then sortingOrder (higher first; 0 and 0 without a renderer),
// then distance from the camera (nearest first). Each object is reported once. Cameras that draw into a
// texture, or whose viewport does not hold the point, are skipped. Only objects on layers both in the
// camera's culling mask and in eventMask are hit. Trigger colliders are hit as the physics worlds'
// queriesHitTriggers say.
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lt {

class Engine;
class SceneCamera;
class SceneObject;

class WorldInput final : public PointerRaycaster {
public:
    explicit WorldInput(Engine& engine);
    ~WorldInput() override;
    WorldInput(const WorldInput&) = delete;
    WorldInput& operator=(const WorldInput&) = delete;

    /// Layers whose objects take pointer events: every layer but "Ignore Raycast" unless changed.
    std::uint32_t eventMask = ~LayerTable::bit(LayerTable::kIgnoreRaycast);
    /// Whether sprites without a collider are hit too, by the bounds of their picture (off by default).
    bool pickSprites = false;

    /// Every world object under `screen` (pixels, origin bottom-left), topmost first. The interface is
    /// not consulted: this is what lies in the world under the point.
    std::vector<RaycastResult> raycastAll(Vec2 screen);
    /// The topmost world object under `screen`, or nullptr (ignores the interface, like raycastAll).
    SceneObject* objectAt(Vec2 screen);
    /// Where `object` shows on screen (pixels, origin bottom-left): its collider's centre (else its
    /// position) through the topmost camera that sees its layer and has it in front; nothing when no
    /// camera does. Tapping that point reaches the object unless something lies over it.
    std::optional<Vec2> screenPointOf(SceneObject& object);

    /// PointerRaycaster: what the event system asks where no interface graphic is under the pointer.
    void raycast(Vec2 screen, std::vector<RaycastResult>& out) override;

private:
    std::vector<SceneCamera*> camerasTopFirst();
    void castCamera(SceneCamera& cam, Vec2 screen, std::vector<RaycastResult>& out);

    Engine& engine_;
};

/// Creates the engine's world input (once; later calls return it) and adds it to the interface event
/// system, installing that first when needed. Hits come from whichever physics worlds are installed.
WorldInput& installWorldInput(Engine& engine);

} // namespace lt
