/*
 * Feeds a stored closed path to the shape sink as one body-space polygon.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

namespace lt {

void PolygonCollider2D::setPath(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void PolygonCollider2D::buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
    std::vector<Vec2> body;
    body.reserve(points_.size());
    // The offset is added in local space, before toBody, so the frame's conversion acts on it as
    // well.
    for (Vec2 p : points_) body.push_back(frame.toBody(p + offset()));
    sink.addPolygon(body);
}

void PolygonCollider2D::describe(TypeBuilder<PolygonCollider2D>& t) {
    t.property("points", &PolygonCollider2D::pathCopy, &PolygonCollider2D::setPath);
}

} // namespace lt
