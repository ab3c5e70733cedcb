#pragma once
// A rectangle of `size` centred on the offset.
#include "engine/physics2d/Collider2D.h"

namespace lt {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

    static void describe(TypeBuilder<BoxCollider2D>& t);

protected:
    void buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace lt
