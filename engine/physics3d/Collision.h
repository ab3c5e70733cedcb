#pragma once
// What a 3D contact listener is told about a collision.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <vector>

namespace lt {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0, 0, 0};  ///< world position, midway between the two surfaces
    Vec3 normal{0, 0, 0}; ///< unit normal pointing from the other collider towards the receiver
    float separation = 0; ///< negative while the shapes overlap
};

/// One collision seen from one of its two parties. The handles read null once a party is destroyed.
struct Collision {
    Handle<Collider> collider;    ///< the other party's collider
    Handle<Collider> ownCollider; ///< the receiving party's collider
    Handle<Rigidbody> rigidbody;  ///< the other party's body, null for static scenery
    std::vector<ContactPoint> contacts; ///< empty for exits
    Vec3 relativeVelocity{0, 0, 0};     ///< other party's velocity minus the receiver's, at the begin

    /// The other party's object, or nullptr when it is gone.
    SceneObject* object() const;
};

} // namespace lt
