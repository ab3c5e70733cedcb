#pragma once
// Turns this object about the world y axis: steadily at `degreesPerSecond`, and by dragging sideways
// (`degreesPerPixel` per screen pixel), as the player turns the tower in the 3D sandbox.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace lt {

class TowerSpinner final : public Component {
public:
    float degreesPerSecond = 20;
    float degreesPerPixel = 0.25f;

    static void describe(TypeBuilder<TowerSpinner>& t) {
        t.field("degreesPerSecond", &TowerSpinner::degreesPerSecond).field("degreesPerPixel", &TowerSpinner::degreesPerPixel);
    }
    void update() override;

    /// Degrees turned so far.
    float angle() const { return angle_; }

private:
    float angle_ = 0;
    bool held_ = false;
    float lastX_ = 0;
};

} // namespace lt
