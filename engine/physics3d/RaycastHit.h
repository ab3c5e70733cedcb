#pragma once
// The result of a 3D ray query.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lt {

class Collider;
class Rigidbody;

struct RaycastHit {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody; ///< null for static scenery
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

} // namespace lt
