#pragma once
// What a 2D contact listener is told about a collision or a trigger overlap.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace lt {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct ContactPoint2D {
    Vec2 point{0, 0};  ///< world position
    Vec2 normal{0, 0}; ///< unit normal pointing from the other collider towards the receiver
    float separation = 0; ///< negative while the shapes overlap
};

/// One collision seen from one of its two parties. The handles read null once a party is destroyed.
struct Collision2D {
    Handle<Collider2D> collider;    ///< the other party's collider
    Handle<Collider2D> ownCollider; ///< the receiving party's collider
    Handle<Rigidbody2D> rigidbody;  ///< the other party's body, null for a collider without one
    std::vector<ContactPoint2D> contacts; ///< empty for exits
    Vec2 relativeVelocity{0, 0};    ///< other party's velocity minus the receiver's, when contact began

    /// The other party's object, or nullptr when it is gone.
    SceneObject* object() const;
};

} // namespace lt
