#pragma once
// The scene render pass (Render phase): every enabled camera in depth order draws the sprites of the
// layers it sees and the canvases placed in front of it; then every overlay canvas is drawn over the
// whole target in canvas order. Everything goes through one reused DrawList, so a steady frame allocates
// nothing; sprites and graphics re-transform only what moved. Components of other modules (3D meshes,
// lines, particles) join through WorldRenderable: each camera's view asks every registered renderable to
// record itself, after the sprites and before the canvases of that camera. The canvases come from the
// engine's ScreenLayer service (the interface module installs it). Cameras with a target texture
// draw into it first, each with its own pass. The window is not presented here: the platform loop presents (or set
// presentAfterDraw).
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/scene/WorldRenderable.h"

#include <vector>

namespace lt {

class SceneCamera;
class SpriteRenderer;

/// What the pass draws after each camera's world and over the whole target: the interface canvases. One
/// module provides it as the engine service ScreenLayer.
class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    /// Records what is placed in front of `cam` (seen through `math` and `view`); returns how many trees.
    virtual std::size_t recordForCamera(SceneCamera& cam, const Camera& math, DrawList& list, const RenderView& view,
                                        IVec2 targetSize) = 0;
    /// Records what is drawn over the whole target, after every camera; returns how many trees.
    virtual std::size_t recordOverlay(DrawList& list, IVec2 targetSize) = 0;
};

/// The high 12 bits of a draw order for something `distance` in front of a camera: nearer things draw later
/// at equal sorting order.
std::uint32_t sceneDepthKey(float distance, float farClip);

class SceneRenderer {
public:
    SceneRenderer(Engine& engine, Renderer& renderer);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Cleared before the cameras draw (what shows where no camera draws).
    Color backgroundColor = Color::black();
    bool presentAfterDraw = false;

    /// Draws into `target` instead of the window (null: the window).
    void setTarget(RenderTargetPtr target) { target_ = std::move(target); }
    const RenderTargetPtr& target() const { return target_; }
    Renderer& renderer() { return renderer_; }

    /// Records and draws one frame.
    void render();
    /// The list drawn last (for tests and tools).
    const DrawList& lastList() const { return list_; }
    struct Stats {
        std::size_t spritesDrawn = 0, spritesCulled = 0, canvases = 0;
        std::size_t worldRecorded = 0; ///< recordWorld calls that recorded something
    };
    const Stats& stats() const { return stats_; }

    void addCamera(SceneCamera* c);
    void removeCamera(SceneCamera* c);
    void addSprite(SpriteRenderer* s);
    void removeSprite(SpriteRenderer* s);
    /// Registers a renderable for every camera's view (once; registering again changes nothing).
    void addRenderable(WorldRenderable* r);
    void removeRenderable(WorldRenderable* r);
    const std::vector<WorldRenderable*>& renderables() const { return renderables_; }
    const std::vector<SceneCamera*>& cameras() const { return cameras_; }

private:
    void drawCamera(SceneCamera& cam, DrawList& list, IVec2 targetSize);
    void sortCameras();

    Engine& engine_;
    Renderer& renderer_;
    RenderTargetPtr target_;
    DrawList list_, offscreen_;
    std::vector<SceneCamera*> cameras_, sorted_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<WorldRenderable*> renderables_;
    Stats stats_;
};

/// Installs the scene render pass on `engine` with `renderer` (once; later calls return the same). Cameras,
/// sprites and world renderables enabled before it was installed are picked up.
SceneRenderer& installSceneRenderer(Engine& engine, Renderer& renderer);

} // namespace lt
