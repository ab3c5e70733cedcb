#pragma once
// Surface properties shared by colliders that reference it. A component so that scene documents can
// author one object of materials and point colliders at it; changes reach every collider using it at
// the next physics step.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace lt {

class PhysicsMaterial2D : public Component {
public:
    static constexpr float kDefaultFriction = 0.4f;

    float friction() const { return friction_; }
    void setFriction(float f) {
        friction_ = f < 0 ? 0 : f;
        ++revision_;
    }
    float bounciness() const { return bounciness_; }
    void setBounciness(float b) {
        bounciness_ = b < 0 ? 0 : b;
        ++revision_;
    }
    /// Bumped on every change so colliders notice.
    unsigned revision() const { return revision_; }

    static void describe(TypeBuilder<PhysicsMaterial2D>& t) {
        t.property("friction", &PhysicsMaterial2D::friction, &PhysicsMaterial2D::setFriction);
        t.property("bounciness", &PhysicsMaterial2D::bounciness, &PhysicsMaterial2D::setBounciness);
    }

private:
    float friction_ = kDefaultFriction;
    float bounciness_ = 0;
    unsigned revision_ = 0;
};

} // namespace lt
