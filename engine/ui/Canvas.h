#pragma once
// The root of an interface tree. An overlay canvas covers the screen in screen pixels (scaled by its
// CanvasScaler) and is drawn after every camera; a camera canvas sits planeDistance in front of its camera,
// fills its view and is drawn with that camera's scene; a world canvas is placed like any object. Several
// canvases draw in sortingOrder (then sortingLayer) order, lowest first. A canvas below another canvas is
// part of that canvas unless it sets overrideSorting.
#include "engine/core/EnumNames.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBehaviour.h"

namespace lt {

class SceneCamera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
LT_ENUM_NAMES(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

class Canvas final : public UiBehaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    int sortingLayer = 0;
    bool overrideSorting = false;
    Handle<SceneCamera> worldCamera;
    float planeDistance = 100;

    static void describe(TypeBuilder<Canvas>& t);
    void onEnable() override;
    void onDisable() override;

    /// No canvas above this one.
    bool isRootCanvas() const;
    /// Screen pixels per canvas unit, as of the last layout.
    float scaleFactor() const { return scale_; }
    /// From the CanvasScaler on this object (100 without one).
    float referencePixelsPerUnit() const;
    /// The camera that draws this canvas: null for overlay canvases (and camera canvases without one,
    /// which then draw as overlays); the main camera for a world canvas without a camera.
    SceneCamera* renderCamera() const;
    bool drawsAsOverlay() const { return renderCamera() == nullptr; }

    /// Places a root canvas for a screen of `screen` pixels: writes its transform and its rectangle.
    void place(Vec2 screen);
    /// World ray through a screen point, for hit tests.
    Ray screenRay(Vec2 screenPoint) const;
    /// Screen pixels of a world point seen through this canvas's camera (or the overlay).
    Vec2 worldToScreen(Vec3 world) const;

protected:
    UiPart partKind() const override { return UiPart::Canvas; }

private:
    float scale_ = 1;
};

} // namespace lt
