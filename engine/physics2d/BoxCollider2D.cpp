/*
 * Describes a box as four corners around the collider's offset and rebuilds when its size changes.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

#include <cmath>

namespace lt {

void BoxCollider2D::setSize(Vec2 s) {
    // Negative sizes are mirrored to positive, which keeps the corner order below the same.
    size_ = {std::fabs(s.x), std::fabs(s.y)};
    rebuild();
}

void BoxCollider2D::buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
    // Size (2, 1) without offset gives corners from (-1, -0.5) to (1, 0.5).
    const Vec2 h = size_ * 0.5f, o = offset();
    sink.addConvex({frame.toBody(o + Vec2(-h.x, -h.y)), frame.toBody(o + Vec2(h.x, -h.y)),
                    frame.toBody(o + Vec2(h.x, h.y)), frame.toBody(o + Vec2(-h.x, h.y))});
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.property("size", &BoxCollider2D::size, &BoxCollider2D::setSize);
}

} // namespace lt
