#pragma once
// A frame's worth of 2D (and later 3D) triangles, recorded in any order and drawn sorted and batched.
//
// Record: addView() for each camera or overlay canvas in the order they should be drawn, then add meshes
// with a Material and a SortKey; setClip() scissors what follows. finish() sorts stably by (view, key) and
// merges neighbours with the same view, material and clip into Batches over one shared vertex and index
// array, which a Renderer uploads once. The list can be cleared and reused every frame without
// reallocating.
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderView.h"
#include "engine/render/SortKey.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lt {

struct Batch {
    std::uint32_t view = 0;
    const Material* material = nullptr; ///< owned by the DrawList
    std::optional<PixelRect> clip;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    /// Forgets everything recorded; keeps the storage.
    void clear();

    /// Adds a view and makes it current; returns its index. A list without views draws into one default
    /// view with the identity matrix (clip space).
    std::uint32_t addView(const RenderView& view);
    /// Makes an earlier view current for the meshes that follow.
    void setView(std::uint32_t index);
    /// Scissors the meshes that follow to `rect` (target pixels); clearClip() lifts it.
    void setClip(const PixelRect& rect);
    void clearClip();

    /// Records triangles; `indices` index into `vertices`. Empty meshes are ignored.
    void addMesh(const Material& material, SortKey key, std::span<const Vertex> vertices,
                 std::span<const std::uint32_t> indices);
    void addMesh(const Material& material, SortKey key, const MeshBuilder& mesh) {
        addMesh(material, key, mesh.vertices, mesh.indices);
    }

    /// Sorts and batches what was recorded. Recording more afterwards is allowed; call finish() again.
    void finish();

    std::size_t commandCount() const { return commands_.size(); }
    const std::vector<RenderView>& views() const { return views_; }
    /// Valid after finish():
    const std::vector<Batch>& batches() const { return batches_; }
    const std::vector<Vertex>& vertices() const { return outVertices_; }
    const std::vector<std::uint32_t>& indices() const { return outIndices_; }
    bool finished() const { return finished_; }

private:
    struct Command {
        std::uint64_t key;
        std::uint32_t view;
        std::uint32_t seq;
        std::uint32_t material;
        std::int32_t clip; // -1 = none
        std::uint32_t firstVertex, vertexCount;
        std::uint32_t firstIndex, indexCount;
    };

    std::vector<RenderView> views_;
    std::vector<Material> materials_;
    std::vector<PixelRect> clips_;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t currentView_ = 0;
    std::int32_t currentClip_ = -1;

    std::vector<std::uint32_t> order_;
    std::vector<Batch> batches_;
    std::vector<Vertex> outVertices_;
    std::vector<std::uint32_t> outIndices_;
    bool finished_ = false;
};

} // namespace lt
