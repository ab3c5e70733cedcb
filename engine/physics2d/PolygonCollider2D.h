#pragma once
// A polygon given by one closed path of points (convex or not, either winding). The path can be
// replaced at any time, also while the body moves; the body's automatic mass follows the new area.
#include "engine/physics2d/Collider2D.h"

#include <vector>

namespace lt {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& path() const { return points_; }
    /// Replaces the path; fewer than three usable points give no shape.
    void setPath(std::vector<Vec2> points);

    static void describe(TypeBuilder<PolygonCollider2D>& t);

protected:
    void buildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const override;

private:
    std::vector<Vec2> pathCopy() const { return points_; }
    std::vector<Vec2> points_;
};

} // namespace lt
