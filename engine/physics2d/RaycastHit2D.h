#pragma once
// The result of a 2D ray, line or point query.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace lt {

class Collider2D;

struct RaycastHit2D {
    Handle<Collider2D> collider;
    Vec2 point{0, 0};
    Vec2 normal{0, 0}; ///< zero for point queries and rays that start inside the collider
    float distance = 0;
    float fraction = 0; ///< distance along the cast, 0..1 (0 for point queries)
};

} // namespace lt
