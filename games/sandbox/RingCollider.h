#pragma once
// Gives a ring-segment mesh (the MeshFilter on this object) a matching solid: a CompoundCollider of one
// convex piece per step of at most `maxStepDegrees`, made when the component starts and again whenever
// the ring's measurements change.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/CompoundCollider.h"

#include <vector>

namespace lt {

class RingCollider final : public Component {
public:
    float maxStepDegrees = 15;

    static void describe(TypeBuilder<RingCollider>& t) { t.field("maxStepDegrees", &RingCollider::maxStepDegrees); }
    void start() override { refresh(); }
    void lateUpdate() override { refresh(); }

    /// Makes the collider's pieces again when the ring changed; false when there is no ring to follow.
    bool refresh();

    /// Convex pieces covering an annular sector (see makeRingSegment for the measurements).
    static std::vector<CompoundHull> hulls(float innerRadius, float outerRadius, float height, float startAngle,
                                           float arcAngle, float maxStepDegrees);

private:
    Vec4 built_{-1};
    Vec2 builtArc_{-1};
};

} // namespace lt
