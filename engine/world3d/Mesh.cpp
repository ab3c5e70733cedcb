/*
 * Measures a mesh's extent and checks that its arrays fit together.
 */
#include "engine/world3d/Mesh.h"

#include <algorithm>

namespace lt {

void Mesh::bounds(Vec3& min, Vec3& max) const {
    if (positions.empty()) {
        min = max = Vec3(0);
        return;
    }
    // Starting from a real vertex matters: from zero, a mesh spanning 5 to 8 would report 0 to 8.
    min = max = positions.front();
    for (const Vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

bool Mesh::valid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size() || indices.size() % 3) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

} // namespace lt
