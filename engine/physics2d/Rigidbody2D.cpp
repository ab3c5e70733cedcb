/*
 * Holds a body's settings and passes them to a Box2D body while one exists. Setters store their
 * value so that it is there without a body; mass and constraint changes mark a dirty flag instead
 * of writing to Box2D directly. Getters prefer the live body and fall back to stored or transform
 * values. Mass reads sync the world first, so they reflect pending scene changes and are not free
 * of side effects. Angles are degrees outside and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

namespace lt {

namespace {
b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_ && body_) world_->removeBody(*this);
}

void Rigidbody2D::onEnable() {
    world_ = engine().service<Physics2DWorld>();
    if (!world_) {
        logger().error("Rigidbody2D on " + object().path() + ": no 2D physics world is installed");
        return;
    }
    world_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (body_) body_->SetType(toB2(t));
    // Box2D recomputes mass data from the fixtures when the type changes, so a custom mass or
    // centre has to be applied again.
    massDirty_ = constraintsDirty_ = true;
}

// Numbers other than 1 and 2 become Dynamic.
void Rigidbody2D::setBodyTypeValue(int v) {
    setBodyType(v == 1 ? RigidbodyType2D::Kinematic : v == 2 ? RigidbodyType2D::Static : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::setSimulated(bool on) {
    simulated_ = on;
    if (body_) body_->SetEnabled(on);
}

void Rigidbody2D::setUseAutoMass(bool on) {
    useAutoMass_ = on;
    massDirty_ = true;
}

float Rigidbody2D::mass() const {
    if (world_) world_->syncFromScene();
    // Box2D reports zero mass for static and kinematic bodies, so those return the stored value.
    if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::setMass(float m) {
    // Box2D treats a non-positive mass as 1; keep the stored value meaningful instead.
    mass_ = m > 1e-4f ? m : 1e-4f;
    massDirty_ = true;
}

float Rigidbody2D::inertia() const {
    if (world_) world_->syncFromScene();
    if (!body_) return 0;
    const b2Vec2 c = body_->GetLocalCenter();
    // Box2D gives inertia about the body origin; subtracting m * |c|^2 moves it to the centre of
    // mass. With inertia 20, mass 2 and centre (3,0) the result is 20 - 18 = 2.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::centerOfMass() const {
    if (world_) world_->syncFromScene();
    if (body_) return {body_->GetLocalCenter().x, body_->GetLocalCenter().y};
    return customCenter_ ? center_ : Vec2(0, 0);
}

void Rigidbody2D::setCenterOfMass(Vec2 local) {
    customCenter_ = true;
    center_ = local;
    massDirty_ = true;
}

void Rigidbody2D::resetCenterOfMass() {
    customCenter_ = false;
    massDirty_ = true;
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (world_) world_->syncFromScene();
    if (!body_) return position();
    return {body_->GetWorldCenter().x, body_->GetWorldCenter().y};
}

// ResetMassData first restores the values derived from the fixtures, so repeated calls never scale
// an already scaled result. The chosen mass and centre then replace the automatic ones.
void Rigidbody2D::applyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    const float autoMass = md.mass;
    b2Vec2 center = md.center;
    const float centralInertia = md.I - md.mass * b2Dot(md.center, md.center);
    const float m = useAutoMass_ ? autoMass : mass_;
    b2MassData out;
    out.mass = m;
    if (customCenter_) center.Set(center_.x, center_.y);
    out.center = center;
    // Inertia about the centre grows in proportion to mass: automatic mass 4 with inertia 2 and a
    // set mass of 10 gives 5. The check avoids dividing by zero when the fixtures have no mass.
    const float inertia = autoMass > 0 ? centralInertia * (m / autoMass) : 0;
    // SetMassData expects inertia about the origin again, so the shift uses the new mass and
    // centre: 5 + 10 * 1 = 15 for centre (1,0).
    out.I = inertia + m * b2Dot(center, center);
    body_->SetMassData(&out);
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::setLinearDrag(float d) {
    // A negative damping would speed the body up, so it is clamped to zero.
    linearDrag_ = d < 0 ? 0 : d;
    if (body_) body_->SetLinearDamping(linearDrag_);
}

void Rigidbody2D::setAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::setConstraints(int bits) {
    // Bits outside kFreezeAll are dropped. setFreezeRotation also comes through here and leaves
    // the other bits as they were.
    constraints_ = bits & RigidbodyConstraints2D::kFreezeAll;
    constraintsDirty_ = true;
}

void Rigidbody2D::setFreezeRotation(bool on) {
    setConstraints(on ? constraints_ | RigidbodyConstraints2D::kFreezeRotation
                      : constraints_ & ~RigidbodyConstraints2D::kFreezeRotation);
}

void Rigidbody2D::setContinuous(bool on) {
    // Static bodies get continuous collision without this; the bullet flag extends it to moving
    // bodies.
    continuous_ = on;
    if (body_) body_->SetBullet(on);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    // While driving_ is set, reads and writes go to the drivenFrom fields, so callers neither see
    // nor overwrite the velocity the body carries meanwhile.
    if (driving_) return drivenFromVelocity_;
    return {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    if (!body_) return;
    if (driving_) drivenFromVelocity_ = v;
    else body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    // drivenFromAngular_ is in radians like Box2D's value, whereas angularVelocity_ is kept in
    // degrees.
    return glm::degrees(driving_ ? drivenFromAngular_ : body_->GetAngularVelocity());
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (!body_) return;
    if (driving_) drivenFromAngular_ = glm::radians(degreesPerSecond);
    else body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

Vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle: after two full turns this returns 720.
    if (body_) return glm::degrees(body_->GetAngle());
    return transform().eulerAngles().z;
}

void Rigidbody2D::setPosition(Vec2 p) {
    const Vec3 old = transform().position();
    // Transform and body are both written so they agree at once; the depth in z is kept.
    transform().setPosition(Vec3(p.x, p.y, old.z));
    if (body_) body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
}

void Rigidbody2D::setRotation(float degrees) {
    // This replaces the whole rotation, so any tilt about x or y is lost.
    transform().setRotation(glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)));
    if (body_) body_->SetTransform(body_->GetPosition(), glm::radians(degrees));
}

void Rigidbody2D::movePosition(Vec2 p) {
    // Position and angle share one pending target. The first request fills the other half from the
    // current pose, and a later one leaves it alone: movePosition to (3,0) and then
    // moveRotation(90) asks for both. The body itself does not move here.
    if (!hasMoveTarget_) moveAngle_ = body_ ? body_->GetAngle() : glm::radians(rotation());
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (!hasMoveTarget_) moveTarget_ = position();
    hasMoveTarget_ = true;
    moveAngle_ = glm::radians(degrees);
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
    if (!body_) return;
    // An impulse changes velocity at once, by f / mass: 6 on mass 2 adds 3. A force takes effect
    // over the step. Both wake the body, and without a body the call is dropped.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
    else body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

// p is a world point; a push whose line misses the centre of mass also adds spin.
void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
    else body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::sleep() {
    // Putting a body to sleep in Box2D also clears its velocities and accumulated forces.
    if (body_) body_->SetAwake(false);
}

// The mass property reads through mass(), so for a live dynamic body it yields the mass in use,
// not the stored one.
void Rigidbody2D::describe(TypeBuilder<Rigidbody2D>& t) {
    t.property("bodyType", &Rigidbody2D::bodyTypeValue, &Rigidbody2D::setBodyTypeValue)
        .property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::setSimulated)
        .property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::setUseAutoMass)
        .property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass)
        .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
        .property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::setLinearDrag)
        .property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::setAngularDrag)
        .property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints)
        .property("continuous", &Rigidbody2D::continuous, &Rigidbody2D::setContinuous)
        .property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity)
        .property("angularVelocity", &Rigidbody2D::angularVelocity, &Rigidbody2D::setAngularVelocity);
}

} // namespace lt
