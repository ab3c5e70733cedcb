#include "engine/physics2d/CapsuleCollider2D.h"

#include "engine/physics2d/ShapeSink2D.h"

#include <algorithm>
#include <cmath>

namespace lt {

void CapsuleCollider2D::setSize(Vec2 s) {
    size_ = {std::fabs(s.x), std::fabs(s.y)};
    rebuild();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D d) {
    direction_ = d;
    rebuild();
}

void CapsuleCollider2D::buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const {
    const bool vertical = direction_ == CapsuleDirection2D::Vertical;
    const float across = vertical ? size_.x : size_.y, along = vertical ? size_.y : size_.x;
    const float r = across * 0.5f;
    const float half = std::max(0.f, along * 0.5f - r);
    const Vec2 o = offset();
    if (half <= 0) {
        sink.addCircle(frame.toBody(o), frame.scaleLength(r));
        return;
    }
    const Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0), side = vertical ? Vec2(1, 0) : Vec2(0, 1);
    // The box covers the straight part; each end circle overlaps it by half its area, so the circles
    // count at half density and the automatic mass is that of the true stadium.
    sink.addConvex({frame.toBody(o - axis * half - side * r), frame.toBody(o + axis * half - side * r),
                    frame.toBody(o + axis * half + side * r), frame.toBody(o - axis * half + side * r)});
    sink.addCircle(frame.toBody(o + axis * half), frame.scaleLength(r), 0.5f);
    sink.addCircle(frame.toBody(o - axis * half), frame.scaleLength(r), 0.5f);
}

void CapsuleCollider2D::describe(TypeBuilder<CapsuleCollider2D>& t) {
    t.property("size", &CapsuleCollider2D::size, &CapsuleCollider2D::setSize);
    t.property("direction", &CapsuleCollider2D::directionValue, &CapsuleCollider2D::setDirectionValue);
}

} // namespace lt
