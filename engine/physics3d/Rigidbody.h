#pragma once
// A 3D physics body. Its pose is the object's world position and rotation: after each physics step a
// dynamic body writes them to the transform; a transform moved by code teleports a dynamic body, and a
// kinematic body follows its transform (pushing what is in its way). Non-trigger colliders on this
// object and on descendants without a body of their own form its shape; the body turns about its
// object's origin.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace lt {

class Collider;
class Physics3DWorld;

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

/// Bits of Rigidbody::constraints().
struct RigidbodyConstraints {
    static constexpr int kNone = 0;
    static constexpr int kFreezePositionX = 1;
    static constexpr int kFreezePositionY = 2;
    static constexpr int kFreezePositionZ = 4;
    static constexpr int kFreezeRotationX = 8;
    static constexpr int kFreezeRotationY = 16;
    static constexpr int kFreezeRotationZ = 32;
    static constexpr int kFreezePosition = 7;
    static constexpr int kFreezeRotation = 56;
    static constexpr int kFreezeAll = 63;
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float m);
    /// Fraction of the velocity lost per second (0..1).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    int constraints() const { return constraints_; }
    void setConstraints(int bits);
    bool freezeRotation() const {
        return (constraints_ & RigidbodyConstraints::kFreezeRotation) == RigidbodyConstraints::kFreezeRotation;
    }
    void setFreezeRotation(bool on);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Degrees per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);

    Vec3 position() const;
    Quat rotation() const;
    /// Teleports the body (and its object).
    void setPosition(Vec3 p);
    void setRotation(Quat q);

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Rigidbody>& t);

private:
    friend class Physics3DWorld;

    void applyMass();
    void applyConstraints();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    int constraints_ = 0;
    Vec3 velocity_{0, 0, 0};        // kept while there is no body
    Vec3 angularVelocity_{0, 0, 0}; // degrees per second, kept while there is no body

    Physics3DWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;   // non-trigger colliders that are pieces of shape_
    std::vector<Collider*> childOwner_;  // shape_ child index -> collider
    bool shapeDirty_ = true;
    unsigned long long syncedRevision_ = ~0ull;
};

} // namespace lt
