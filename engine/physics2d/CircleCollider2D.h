#pragma once
// A circle; under a non-uniform scale the larger axis scale sets its radius.
#include "engine/physics2d/Collider2D.h"

namespace lt {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    static void describe(TypeBuilder<CircleCollider2D>& t);

protected:
    void buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

private:
    float radius_ = 0.5f;
};

} // namespace lt
