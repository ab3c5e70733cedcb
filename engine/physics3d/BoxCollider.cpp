/*
 * Builds one box from the stored size and the object's scale.
 */
#include "engine/physics3d/BoxCollider.h"

#include "engine/physics3d/ShapeFactory3D.h"

namespace lt {

void BoxCollider::setSize(Vec3 s) {
    size_ = glm::abs(s);
    rebuild();
}

void BoxCollider::buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const {
    // The factory takes half extents: size 2 at scale -3 gives 3, while the centre keeps the
    // scale's sign.
    if (auto s = makeBoxShape(size_ * glm::abs(scale) * 0.5f)) out.push_back({std::move(s), center() * scale, Quat(1, 0, 0, 0)});
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) { t.property("size", &BoxCollider::size, &BoxCollider::setSize); }

} // namespace lt
