#pragma once
// A sphere; under a non-uniform scale the largest axis scale sets its radius.
#include "engine/physics3d/Collider.h"

namespace lt {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);

    static void describe(TypeBuilder<SphereCollider>& t);

protected:
    void buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace lt
