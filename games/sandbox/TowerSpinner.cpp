/*
 * Adds steady spin and drag into one turn per frame and sets the rotation from the summed angle,
 * replacing any tilt set elsewhere.
 */
#include "games/sandbox/TowerSpinner.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <cmath>

namespace lt {

void TowerSpinner::update() {
    const Input& in = engine().input();
    float turn = degreesPerSecond * engine().time().deltaTime;
    if (in.getMouseButton(0)) {
        const float x = in.mousePosition().x;
        // The first frame of a press has no earlier position to compare with.
        if (held_) turn -= (x - lastX_) * degreesPerPixel; // dragging right turns the near side right
        held_ = true;
        lastX_ = x;
    } else {
        held_ = false;
    }
    if (turn == 0) return;
    angle_ = std::fmod(angle_ + turn, 360.f);
    transform().setRotation(Transform::eulerToQuat({0, angle_, 0}));
}

} // namespace lt
