#pragma once
// Several boxes and convex hulls acting as one collider (a ring tier, a cage): contacts and rays
// report the compound as a whole.
#include "engine/core/FieldTraits.h"
#include "engine/physics3d/Collider.h"

#include <vector>

namespace lt {

struct CompoundBox {
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    Vec3 rotation{0, 0, 0}; ///< Euler degrees, as for transforms
    static void describeRecord(RecordBuilder<CompoundBox>& r) {
        r.field("center", &CompoundBox::center).field("size", &CompoundBox::size).field("rotation", &CompoundBox::rotation);
    }
};

struct CompoundHull {
    std::vector<Vec3> points; ///< the hull of these points, in the collider's frame
    static void describeRecord(RecordBuilder<CompoundHull>& r) { r.field("points", &CompoundHull::points); }
};

class CompoundCollider : public Collider {
public:
    const std::vector<CompoundBox>& boxes() const { return boxes_; }
    void setBoxes(std::vector<CompoundBox> b);
    const std::vector<CompoundHull>& hulls() const { return hulls_; }
    void setHulls(std::vector<CompoundHull> h);

    static void describe(TypeBuilder<CompoundCollider>& t);

protected:
    void buildShapes(Vec3 scale, std::vector<ShapePiece3D>& out) const override;

private:
    std::vector<CompoundBox> boxesCopy() const { return boxes_; }
    std::vector<CompoundHull> hullsCopy() const { return hulls_; }
    std::vector<CompoundBox> boxes_;
    std::vector<CompoundHull> hulls_;
};

} // namespace lt
