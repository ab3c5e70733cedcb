#pragma once
// The hook through which components of other modules (meshes, lines, particles) draw in the scene render
// pass. A renderable registers itself with SceneRenderer::addRenderable while it is enabled and takes
// itself out when disabled; every frame, each camera that draws calls recordWorld once with its view.
// Renderables decide for themselves whether the camera sees them (layer, bounds) and should record into
// storage they keep between frames, so that a steady frame allocates nothing.
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace lt {

class SceneCamera;

/// One camera's view for world renderables this frame. The list's current view is the camera's.
struct WorldDrawContext {
    DrawList& list;
    const SceneCamera& camera;
    const Camera& math;
    const RenderView& view;
    IVec2 targetSize;
    Renderer& renderer;

    /// A sort key that orders a thing at `worldPosition` among the camera's sprites: sorting layer, then
    /// order, then farther first.
    SortKey sortKey(int sortingLayer, int sortingOrder, Vec3 worldPosition) const;
};

class WorldRenderable {
public:
    /// Records this frame's triangles for the camera; returns whether anything was recorded.
    virtual bool recordWorld(const WorldDrawContext& ctx) = 0;

protected:
    ~WorldRenderable() = default;
};

} // namespace lt
