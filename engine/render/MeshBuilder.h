#pragma once
// Growing triangle list that geometry helpers write into and DrawList copies from. It is also what a
// mesh-modifier effect receives: it may move, add or remove vertices and triangles before submission.
#include "engine/render/Vertex.h"

#include <cstdint>
#include <vector>

namespace lt {

struct MeshBuilder {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; ///< three per triangle, into `vertices`

    void clear() {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }

    /// Adds a quad from corners in the order bottom-left, bottom-right, top-right, top-left.
    void quad(const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {bl, br, tr, tl});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    /// Rewrites the mesh as an unindexed triangle list (three fresh vertices per triangle, in order), the
    /// shape per-triangle effects work on.
    void expandToTriangles() {
        std::vector<Vertex> out;
        out.reserve(indices.size());
        for (std::uint32_t i : indices) out.push_back(vertices[i]);
        vertices = std::move(out);
        for (std::uint32_t i = 0; i < indices.size(); ++i) indices[i] = i;
    }
};

} // namespace lt
