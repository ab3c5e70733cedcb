/*
 * Turns a radius and the offset into a single circle for the sink, clamping negative radii to
 * zero.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

namespace lt {

void CircleCollider2D::setRadius(float r) {
    radius_ = r < 0 ? 0 : r;
    // The new radius reaches the fixtures at the next sync.
    rebuild();
}

void CircleCollider2D::buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
    sink.addCircle(frame.toBody(offset()), frame.scaleLength(radius_));
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius);
}

} // namespace lt
