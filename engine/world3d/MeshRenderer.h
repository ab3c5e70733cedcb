#pragma once
// Draws the mesh of the object's MeshFilter in every camera that sees the object's layer: depth-tested,
// lit by the scene's ambient colour and directional light (or plain colour when `lit` is off), tinted by
// `color` and an optional texture. A colour with alpha below 1 is transparent: it blends and leaves the
// depth buffer alone, drawn farther first among equal sorting orders. The world-space copy of the mesh is
// cached until the transform, the mesh or the colour changes.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/TextureDisplay.h"
#include "engine/scene/WorldRenderable.h"
#include "engine/world3d/Mesh.h"

namespace lt {

class MeshRenderer final : public Component, public WorldRenderable, public TextureDisplay {
public:
    Color color = Color::white();
    TexturePtr texture;
    bool lit = true;
    int sortingLayer = 0;
    int sortingOrder = 0;

    static void describe(TypeBuilder<MeshRenderer>& t);
    void onEnable() override;
    void onDisable() override;
    bool recordWorld(const WorldDrawContext& ctx) override;
    void showTexture(const TexturePtr& t) override {
        if (texture != t) texture = t;
    }

    /// Brings the world copy up to date; false when there is nothing to draw.
    bool prepare();
    /// World positions; normals in uv1.xyz (what the lit shader reads).
    const MeshBuilder& worldMesh() const { return world_; }
    /// World-space bounding box of the last prepared mesh.
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }

private:
    MeshPtr mesh_; // held, so a replaced mesh cannot be mistaken for a new one at the same address
    std::uint64_t meshVersion_ = 0;
    unsigned long long revision_ = ~0ull;
    Color builtColor_{-1, -1, -1, -1};
    MeshBuilder world_;
    Vec3 min_{0}, max_{0};
};

} // namespace lt
