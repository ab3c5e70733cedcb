#pragma once
// Camera math: projection, view, and conversions between world, viewport and screen space.
//
// Conventions: x right, y up, the camera looks along its local +z (so a 2D camera at z = -10 sees the
// z = 0 plane at distance 10). Screen space is in pixels of the target with the origin at the bottom-left;
// a screen point's z is the distance from the camera along its forward axis, in world units. The viewport
// rectangle is normalised (0..1) within the target.
#include "engine/core/Math.h"
#include "engine/render/RenderView.h"

namespace lt {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1}; ///< unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera {
public:
    bool orthographic = true;
    float orthographicSize = 5;  ///< half the view's height in world units
    float fieldOfView = 60;      ///< vertical, degrees (perspective)
    float nearClip = 0.3f;
    float farClip = 1000;
    Rect viewportRect{0, 0, 1, 1};
    Vec3 position{0, 0, -10};
    Quat rotation{1, 0, 0, 0};

    /// The camera's pixel rectangle within a target of `targetSize`.
    PixelRect pixelRect(IVec2 targetSize) const;
    /// Width over height of the camera's pixel rectangle (1 when it is empty).
    float aspect(IVec2 targetSize) const;

    Vec3 forward() const { return rotation * Vec3(0, 0, 1); }
    /// World to eye space, eye space being GL's (looking down -z).
    Mat4 view() const;
    Mat4 projection(float aspect) const;
    Mat4 viewProjection(IVec2 targetSize) const { return projection(aspect(targetSize)) * view(); }
    /// A render view for this camera over a target of `targetSize`.
    RenderView renderView(IVec2 targetSize) const;

    /// Screen pixels (+ distance in z) of a world point.
    Vec3 worldToScreen(const Vec3& world, IVec2 targetSize) const;
    /// World point at screen position (x, y) and distance z in front of the camera.
    Vec3 screenToWorld(const Vec3& screen, IVec2 targetSize) const;
    /// Normalised viewport coordinates (0..1 over the camera's rectangle) of a world point.
    Vec3 worldToViewport(const Vec3& world, IVec2 targetSize) const;
    /// Ray from the camera through a screen point: from the near plane, or from the camera's plane for an
    /// orthographic camera.
    Ray screenPointToRay(Vec2 screen, IVec2 targetSize) const;
};

} // namespace lt
