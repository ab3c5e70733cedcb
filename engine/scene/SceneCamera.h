#pragma once
// The camera component ("Camera" in scene documents): a view of the scene drawn by the scene render pass.
// It looks along its object's forward (+z) axis; a 2D camera sits at z = -10 looking at the z = 0 plane.
// Cameras draw in depth order, lowest first; each clears its viewport as its clearFlags say.
#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

namespace lt {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
LT_ENUM_NAMES(CameraClearFlags, SolidColor, DepthOnly, Nothing)

class SceneCamera final : public Component {
public:
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::hex(0x314D79);
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1}; ///< normalised viewport
    float depth = 0;
    int cullingMask = -1;  ///< bit per layer
    /// Draws into this target instead of the screen (render textures).
    RenderTargetPtr targetTexture;

    static void describe(TypeBuilder<SceneCamera>& t);
    void onEnable() override;
    void onDisable() override;

    /// The camera math for the current transform.
    Camera math() const;
    /// Pixels of what it draws into: the target texture, else the screen.
    IVec2 targetSize() const;
    PixelRect pixelRect() const { return math().pixelRect(targetSize()); }
    float aspect() const { return math().aspect(targetSize()); }
    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1; }

    Vec3 worldToScreenPoint(Vec3 world) const { return math().worldToScreen(world, targetSize()); }
    /// z is the distance in front of the camera.
    Vec3 screenToWorldPoint(Vec3 screen) const { return math().screenToWorld(screen, targetSize()); }
    Vec3 worldToViewportPoint(Vec3 world) const { return math().worldToViewport(world, targetSize()); }
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Ray screenPointToRay(Vec2 screen) const { return math().screenPointToRay(screen, targetSize()); }

    /// The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static SceneCamera* main(Engine& engine);
};

} // namespace lt
