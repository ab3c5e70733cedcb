#pragma once
// A stadium of `size`: the shorter side is the diameter of its round ends, `direction` the long axis.
#include "engine/physics2d/Collider2D.h"

namespace lt {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void setDirection(CapsuleDirection2D d);

    static void describe(TypeBuilder<CapsuleCollider2D>& t);

protected:
    void buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

private:
    int directionValue() const { return int(direction_); }
    void setDirectionValue(int v) { setDirection(v == 1 ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical); }

    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace lt
