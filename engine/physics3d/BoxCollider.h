#pragma once
// A box of `size` around the centre.
#include "engine/physics3d/Collider.h"

namespace lt {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(Vec3 s);

    static void describe(TypeBuilder<BoxCollider>& t);

protected:
    void buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace lt
