/*
 * Makes a single convex hull piece from the stored points, or none when the factory returns no
 * shape.
 */
#include "engine/physics3d/MeshCollider.h"

#include "engine/physics3d/ShapeFactory3D.h"

namespace lt {

void MeshCollider::setPoints(std::vector<Vec3> p) {
    points_ = std::move(p);
    rebuild();
}

void MeshCollider::buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const {
    std::vector<Vec3> pts;
    pts.reserve(points_.size());
    // The points already include centre and scale, hence the zero position below. A negative scale
    // mirrors them.
    for (Vec3 p : points_) pts.push_back((center() + p) * scale);
    if (auto s = makeHullShape(pts)) out.push_back({std::move(s), Vec3(0), Quat(1, 0, 0, 0)});
}

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
    t.property("points", &MeshCollider::pointsCopy, &MeshCollider::setPoints);
}

} // namespace lt
