/*
 * Emits one shape piece per box and per hull, skipping those for which the factory returns no
 * shape. Replacing either list marks the whole collider for rebuilding.
 */
#include "engine/physics3d/CompoundCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics3d/ShapeFactory3D.h"

namespace lt {

void CompoundCollider::setBoxes(std::vector<CompoundBox> b) {
    boxes_ = std::move(b);
    rebuild();
}

void CompoundCollider::setHulls(std::vector<CompoundHull> h) {
    hulls_ = std::move(h);
    rebuild();
}

void CompoundCollider::buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const {
    // The centres are added before scaling: collider centre 1, box centre 2 and scale 3 put the
    // box at 9, not 7.
    for (const CompoundBox& b : boxes_) {
        // A box turned inside a non-uniformly scaled object is approximated by scaling its own axes.
        if (auto s = makeBoxShape(b.size * glm::abs(scale) * 0.5f))
            out.push_back({std::move(s), (center() + b.center) * scale, Transform::eulerToQuat(b.rotation)});
    }
    for (const CompoundHull& h : hulls_) {
        std::vector<Vec3> pts;
        pts.reserve(h.points.size());
        // Centre and scale go into the points themselves, so the piece is emitted with no offset;
        // repeating the centre there would shift the hull twice.
        for (Vec3 p : h.points) pts.push_back((center() + p) * scale);
        if (auto s = makeHullShape(pts)) out.push_back({std::move(s), Vec3(0), Quat(1, 0, 0, 0)});
    }
}

void CompoundCollider::describe(TypeBuilder<CompoundCollider>& t) {
    t.property("boxes", &CompoundCollider::boxesCopy, &CompoundCollider::setBoxes)
        .property("hulls", &CompoundCollider::hullsCopy, &CompoundCollider::setHulls);
}

} // namespace lt
