#pragma once
// The convex hull of a point set (a mesh's vertices). Concave meshes are not supported: their hull is
// used instead.
#include "engine/physics3d/Collider.h"

#include <vector>

namespace lt {

class MeshCollider : public Collider {
public:
    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> p);

    static void describe(TypeBuilder<MeshCollider>& t);

protected:
    void buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const override;

private:
    std::vector<Vec3> pointsCopy() const { return points_; }
    std::vector<Vec3> points_;
};

} // namespace lt
