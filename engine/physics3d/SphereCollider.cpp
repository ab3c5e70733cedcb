/*
 * Turns a centre and radius into one sphere piece, or none when the scaled radius is too small.
 */
#include "engine/physics3d/SphereCollider.h"

#include "engine/physics3d/ShapeFactory3D.h"

#include <algorithm>
#include <cmath>

namespace lt {

void SphereCollider::setRadius(float r) {
    radius_ = r < 0 ? 0 : r;
    rebuild();
}

void SphereCollider::buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const {
    // Scale (-2, 1, 1) doubles the radius, while the centre keeps the sign and is mirrored.
    const Vec3 s = glm::abs(scale);
    if (auto shape = makeSphereShape(radius_ * std::max({s.x, s.y, s.z})))
        out.push_back({std::move(shape), center() * scale, Quat(1, 0, 0, 0)});
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
}

} // namespace lt
