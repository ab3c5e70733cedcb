#pragma once
// The hook through which effects (text outlines, shadows, gradients) change a graphic's triangles after
// the graphic built them and before they are cached and drawn.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"

namespace lt {

class Graphic;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    /// Rewrites `mesh` (local units of the graphic's rectangle, colours already applied).
    virtual void modifyMesh(MeshBuilder& mesh, const Graphic& graphic) = 0;
    /// Adjusts the material the mesh is drawn with (e.g. an outline shader and its parameters).
    virtual void modifyMaterial(Material&, const Graphic&) {}
};

/// A component effect on a graphic's object. The graphic rebuilds when the effect is enabled or disabled;
/// an effect that changes its own settings calls refresh().
class BaseMeshEffect : public Component, public IMeshModifier {
public:
    void onEnable() override { refresh(); }
    void onDisable() override { refresh(); }
    /// Asks the graphic on this object to rebuild its mesh.
    void refresh();
};

} // namespace lt
