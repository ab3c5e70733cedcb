#pragma once
// An open chain of segments through `points` (one-sided walls, ground lines). Chains collide with
// every other shape but not with each other.
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace lt {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

    static void describe(TypeBuilder<EdgeCollider2D>& t);

protected:
    void buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

private:
    std::vector<Vec2> pointsCopy() const { return points_; }
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

} // namespace lt
