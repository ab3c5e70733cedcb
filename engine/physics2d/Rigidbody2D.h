#pragma once
// A 2D physics body. Its pose is the object's world x, y and rotation about z: after each physics step
// the body writes them to the transform; a transform moved by code teleports a dynamic or static body
// and drives a kinematic one there through its velocity in the next step. Colliders on this object
// and on descendants without a body of their own become its shapes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

class b2Body;
class b2Joint;

namespace lt {

class Collider2D;
class Physics2DWorld;
class TargetJoint2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// Bits of Rigidbody2D::constraints().
struct RigidbodyConstraints2D {
    static constexpr int kNone = 0;
    static constexpr int kFreezePositionX = 1;
    static constexpr int kFreezePositionY = 2;
    static constexpr int kFreezeRotation = 4;
    static constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY;
    static constexpr int kFreezeAll = kFreezePosition | kFreezeRotation;
};

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    /// Switches between dynamic, kinematic and static at any time; contacts are re-evaluated.
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// A body that is not simulated has no contacts and does not move; it keeps its state.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    /// With automatic mass the mass comes from the colliders' areas times their densities; otherwise
    /// the mass set here is spread over the same shape (the inertia scales with it).
    bool useAutoMass() const { return useAutoMass_; }
    void setUseAutoMass(bool on);
    /// The body's mass (dynamic bodies; up to date with the colliders).
    float mass() const;
    void setMass(float m);
    /// Rotational inertia about the centre of mass.
    float inertia() const;
    /// Centre of mass in the body's local frame: from the colliders unless set explicitly.
    Vec2 centerOfMass() const;
    void setCenterOfMass(Vec2 local);
    /// Returns the centre of mass to the one the colliders give.
    void resetCenterOfMass();
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    int constraints() const { return constraints_; }
    void setConstraints(int bits);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::kFreezeRotation) != 0; }
    void setFreezeRotation(bool on);
    /// Continuous collision against other moving bodies (fast, small objects).
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    Vec2 position() const;
    /// Degrees about z.
    float rotation() const;
    /// Teleports the body (and its object).
    void setPosition(Vec2 p);
    void setRotation(float degrees);
    /// Moves a kinematic body there during the next step, pushing what is in the way.
    void movePosition(Vec2 p);
    void moveRotation(float degrees);

    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool isAwake() const;
    void wakeUp();
    void sleep();

    /// The colliders that are currently shapes of this body.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Rigidbody2D>& t);

private:
    friend class Physics2DWorld;
    friend class TargetJoint2D;

    int bodyTypeValue() const { return int(type_); }
    void setBodyTypeValue(int v);
    void applyMass();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    float mass_ = 1;
    bool customCenter_ = false;
    Vec2 center_{0, 0};
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = 0;
    bool continuous_ = false;
    Vec2 velocity_{0, 0};         // kept while there is no body
    float angularVelocity_ = 0;   // degrees per second, kept while there is no body

    Physics2DWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;
    std::vector<Collider2D*> colliders_;
    unsigned long long syncedRevision_ = ~0ull;
    bool massDirty_ = true;
    bool constraintsDirty_ = true;
    // A kinematic move in progress: the velocity that was in force before it, restored after the step.
    bool driving_ = false;
    Vec2 drivenFromVelocity_{0, 0};
    float drivenFromAngular_ = 0;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{0, 0};
    float moveAngle_ = 0;
};

} // namespace lt
