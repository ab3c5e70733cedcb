/*
 * Keeps a body's settings in the component and passes them to a Bullet body that exists only
 * between addBody() and removeBody(). Mass, gravity use and the kinematic state only set
 * shapeDirty_; the world's next sync then rebuilds the body through applyMass() and
 * applyConstraints(). Damping, constraints, velocities and forces reach an existing Bullet body at
 * once. Poses go through the transform, which the next sync copies to the body. Angular velocity
 * is in degrees here and in radians inside Bullet.
 */
#include "engine/physics3d/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/ShapeFactory3D.h"

#include <algorithm>

namespace lt {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Covers destruction while still enabled; world_ is null if the world went first.
    if (world_ && body_) world_->removeBody(*this);
}

void Rigidbody::onEnable() {
    world_ = engine().service<Physics3DWorld>();
    // Without a world, body_ stays empty and the setters just store their values.
    if (!world_) {
        logger().error("Rigidbody on " + object().path() + ": no 3D physics world is installed");
        return;
    }
    world_->addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

// Needs body_ to exist. rebuildBody() calls it while the body is out of the world and after shape_
// is set.
void Rigidbody::applyMass() {
    btRigidBody& b = *body_;
    // Both flags are cleared first, since the body may have been of the other kind before.
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic_) {
        b.setMassProps(0, btVector3(0, 0, 0));
        // Bullet's mass-0 bodies are static; a kinematic one must not be, or it is never moved.
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        // Without any child shape, a mass of 2 gives an inertia of 0.2 on each axis; zero would
        // stop the body from turning.
        if (shape_ && shape_->getNumChildShapes() > 0) shape_->calculateLocalInertia(mass_, inertia);
        else inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_); // no shape yet: a small ball
        b.setMassProps(mass_, inertia);
        b.setCollisionFlags(flags);
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which a formerly
        // kinematic body still has.
        b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    b.updateInertiaTensor();
    // The flag keeps the world from assigning its own gravity when the body is added or the
    // world's gravity changes.
    if (useGravity_) b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setDamping(drag_, angularDrag_);
}

void Rigidbody::applyConstraints() {
    if (!body_) return;
    // A frozen axis gets factor 0 and a free one 1; Bullet multiplies impulses by it.
    auto axis = [&](int bit) { return (constraints_ & bit) ? 0.f : 1.f; };
    body_->setLinearFactor(btVector3(axis(RigidbodyConstraints::kFreezePositionX), axis(RigidbodyConstraints::kFreezePositionY),
                                     axis(RigidbodyConstraints::kFreezePositionZ)));
    body_->setAngularFactor(btVector3(axis(RigidbodyConstraints::kFreezeRotationX), axis(RigidbodyConstraints::kFreezeRotationY),
                                      axis(RigidbodyConstraints::kFreezeRotationZ)));
    // The factors do not touch motion the body already has, so it is removed here or the body
    // would keep drifting along a newly frozen axis.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::setMass(float m) {
    // Bullet treats mass 0 as immovable, so the mass stays positive; NaN fails the comparison and
    // also becomes 1e-4.
    mass_ = m > 1e-4f ? m : 1e-4f;
    shapeDirty_ = true;
}

void Rigidbody::setDrag(float d) {
    // Bullet's damping is the share of velocity lost per second, so only 0 to 1 makes sense.
    drag_ = std::clamp(d, 0.f, 1.f);
    if (body_) body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::clamp(d, 0.f, 1.f);
    if (body_) body_->setDamping(drag_, angularDrag_);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    shapeDirty_ = true;
}

void Rigidbody::setKinematic(bool on) {
    // Setting the same value again must not cost a rebuild.
    if (on == kinematic_) return;
    kinematic_ = on;
    shapeDirty_ = true; // re-added to the world as the other kind
}

void Rigidbody::setConstraints(int bits) {
    // Bits outside the known ones are dropped.
    constraints_ = bits & RigidbodyConstraints::kFreezeAll;
    applyConstraints();
}

void Rigidbody::setFreezeRotation(bool on) {
    setConstraints(on ? constraints_ | RigidbodyConstraints::kFreezeRotation
                      : constraints_ & ~RigidbodyConstraints::kFreezeRotation);
}

Vec3 Rigidbody::velocity() const { return body_ ? fromBt(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(Vec3 v) {
    // Kept even without a body; addBody() hands it to Bullet later.
    velocity_ = v;
    if (!body_) return;
    body_->setLinearVelocity(toBt(v) * body_->getLinearFactor()); // frozen axes stay still
    body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return body_ ? glm::degrees(fromBt(body_->getAngularVelocity())) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 d) {
    angularVelocity_ = d;
    if (!body_) return;
    body_->setAngularVelocity(toBt(glm::radians(d)) * body_->getAngularFactor());
    body_->activate(true);
}

// Read from Bullet while a body exists, so a position just set through the transform appears here
// only after the next sync.
Vec3 Rigidbody::position() const { return body_ ? fromBt(body_->getWorldTransform().getOrigin()) : transform().position(); }
Quat Rigidbody::rotation() const { return body_ ? fromBt(body_->getWorldTransform().getRotation()) : transform().rotation(); }

void Rigidbody::setPosition(Vec3 p) { transform().setPosition(p); } // the next sync teleports the body
void Rigidbody::setRotation(Quat q) { transform().setRotation(q); }

void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    // Forces do not move a kinematic body, and without a body there is nothing to store them in.
    if (!body_ || kinematic_) return;
    // A sleeping body is not simulated, so the force would have no effect until something else
    // woke it.
    body_->activate(true);
    switch (mode) {
    case ForceMode::Force: body_->applyCentralForce(toBt(f)); break;
    case ForceMode::Impulse: body_->applyCentralImpulse(toBt(f)); break;
    // Independent of mass, but frozen axes must be masked by hand because this bypasses Bullet's
    // impulse code.
    case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + toBt(f) * body_->getLinearFactor()); break;
    // Bullet divides by the mass again: an acceleration of 3 on mass 2 is applied as a force of 6.
    case ForceMode::Acceleration: body_->applyCentralForce(toBt(f * mass_)); break;
    }
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    if (!body_ || kinematic_) return;
    body_->activate(true);
    // Bullet expects the point as an offset from the body's centre, in world axes.
    const btVector3 rel = toBt(p) - body_->getWorldTransform().getOrigin();
    // Scaling by mass makes up for Bullet's division: a change of 3 on mass 2 becomes an impulse
    // of 6.
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        body_->applyImpulse(toBt(mode == ForceMode::VelocityChange ? f * mass_ : f), rel);
    else body_->applyForce(toBt(mode == ForceMode::Acceleration ? f * mass_ : f), rel);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode) {
    if (!body_ || kinematic_) return;
    body_->activate(true);
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) body_->applyTorqueImpulse(toBt(t));
    else body_->applyTorque(toBt(t));
}

// False without a Bullet body, so a disabled component does not count as asleep.
bool Rigidbody::isSleeping() const { return body_ && !body_->isActive(); }
void Rigidbody::wakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    // Values set by name go through the same setters, so the limits and the rebuild marks apply to
    // them as well.
    t.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .property("constraints", &Rigidbody::constraints, &Rigidbody::setConstraints)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

} // namespace lt
