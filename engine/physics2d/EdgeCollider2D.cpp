/*
 * Sends its points to the sink as one chain, in order, after moving each into the body's frame.
 */
#include "engine/physics2d/EdgeCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

namespace lt {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void EdgeCollider2D::buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
    std::vector<Vec2> body;
    body.reserve(points_.size());
    // The frame leaves the offset out, so it is added first.
    for (Vec2 p : points_) body.push_back(frame.toBody(p + offset()));
    sink.addChain(body);
}

void EdgeCollider2D::describe(TypeBuilder<EdgeCollider2D>& t) {
    t.property("points", &EdgeCollider2D::pointsCopy, &EdgeCollider2D::setPoints);
}

} // namespace lt
