#pragma once
// Internal: collects the Box2D shapes a collider emits, dropping pieces too small to simulate (Box2D
// would otherwise replace a degenerate polygon with a unit box).
#include "engine/core/Math.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace lt {

class ShapeSink2D {
public:
    struct Piece {
        std::unique_ptr<b2Shape> shape;
        float densityScale = 1;
    };

    /// A circle in body coordinates.
    void addCircle(Vec2 center, float radius, float densityScale = 1);
    /// A convex polygon (any winding, at most b2_maxPolygonVertices after welding) in body coordinates.
    /// Returns false when the points enclose no usable area.
    bool addConvex(const std::vector<Vec2>& points);
    /// Any simple polygon in body coordinates: split into convex pieces.
    void addPolygon(const std::vector<Vec2>& points);
    /// An open chain of segments in body coordinates (needs two distinct points).
    void addChain(const std::vector<Vec2>& points);

    std::vector<Piece>& pieces() { return pieces_; }

private:
    std::vector<Piece> pieces_;
};

} // namespace lt
