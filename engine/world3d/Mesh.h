#pragma once
// Triangles in an object's own frame with a normal and texture coordinate per vertex. Shared between
// renderers (MeshPtr); whoever edits the arrays calls markChanged() so renderers rebuild their world copy.
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lt {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;          ///< unit length, one per position
    std::vector<Vec2> uvs;              ///< one per position (v = 0 at the top of a picture)
    std::vector<std::uint32_t> indices; ///< three per triangle

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    /// Bumped by markChanged(); renderers compare it to know their copy is stale.
    std::uint64_t version() const { return version_; }
    void markChanged() { ++version_; }

    /// Smallest and largest corner over all positions (zero for an empty mesh).
    void bounds(Vec3& min, Vec3& max) const;
    /// Whether every array has matching sizes and every index is in range.
    bool valid() const;

private:
    std::uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace lt
