/*
 * Connects the scene's physics components with a Box2D world. Registration and changes mostly just
 * mark things dirty, and sync() later turns those marks into bodies, fixtures and joints. A step
 * runs in a fixed order: the scene is synced in, Box2D solves, awake bodies write their poses back
 * to their transforms, the tracked collider pairs are closed or continued, and queued events are
 * delivered. Box2D may call the contact callbacks while its world is locked, so they only count
 * touching pieces per pair and queue events. Listeners run last, when changing or destroying
 * components no longer disturbs the solver.
 */
#include "engine/physics2d/Physics2DWorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Contact2DListener.h"
#include "engine/physics2d/ShapeSink2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lt {

namespace {

// Rotates the x axis and measures where it lands in the xy plane, giving radians from -pi to pi. A
// quarter turn sends it to (0, 1), and atan2(1, 0) is pi/2.
float zAngle(const Transform& t) {
    const Vec3 x = t.rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// Brings an angle difference to the short way round. fmod leaves a value between -2 pi and 2 pi,
// so one correction is enough: 6.0 becomes about -0.283.
float wrapAngle(float a) {
    constexpr float kTwoPi = 6.28318530718f;
    a = std::fmod(a, kTwoPi);
    if (a > b2_pi) a -= kTwoPi;
    if (a < -b2_pi) a += kTwoPi;
    return a;
}

// The tolerance absorbs rounding noise in the recomputed frames, which would otherwise rebuild
// fixtures, and so restart their contacts, although nothing really changed.
bool sameFrame(const ShapeFrame2D& a, const ShapeFrame2D& b) {
    constexpr float kEps = 1e-5f;
    auto near = [](Vec2 p, Vec2 q) { return std::fabs(p.x - q.x) <= kEps && std::fabs(p.y - q.y) <= kEps; };
    return near(a.origin, b.origin) && near(a.axisX, b.axisX) && near(a.axisY, b.axisY);
}

// The collider's frame (offset not included) expressed in its body's frame. The body's pose is taken
// from its object's transform, which it always matches except while a kinematic move is under way.
ShapeFrame2D frameIn(const Transform& bodyT, const Transform& t) {
    const Mat4& m = t.localToWorld();
    const Vec3 bp = bodyT.position();
    const b2Transform bt(b2Vec2(bp.x, bp.y), b2Rot(zAngle(bodyT)));
    ShapeFrame2D f;
    // The position goes through the full inverse pose, while the two axes below are directions and
    // get only the inverse rotation. With an unrotated body at (2, 0) and a collider at (3, 1)
    // scaled by 2, the origin is (1, 1) and axisX is (2, 0).
    f.origin = fromB2(b2MulT(bt, b2Vec2(m[3].x, m[3].y)));
    f.axisX = fromB2(b2MulT(bt.q, b2Vec2(m[0].x, m[0].y)));
    f.axisY = fromB2(b2MulT(bt.q, b2Vec2(m[1].x, m[1].y)));
    return f;
}

} // namespace

// With axis lengths 2 and 3, a radius of 0.5 becomes 1.5.
float ShapeFrame2D::scaleLength(float r) const { return r * std::max(glm::length(axisX), glm::length(axisY)); }

SceneObject* Collision2D::object() const {
    Collider2D* c = collider.get();
    return c ? c->objectPtr() : nullptr;
}

// ---- Impl -------------------------------------------------------------------------------------------

Physics2DWorld::Impl::Impl(Physics2DWorld& o, Engine& e) : owner(o), engine(e) {
    // One row of bits per layer; a set bit c in row r lets the two layers collide, so everything
    // collides at first.
    layerCollides.fill(0xFFFFFFFFu);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    b2BodyDef def;
    // A default body definition is static. This one carries no shapes and serves as the fixed end
    // of the freeze and target joints.
    ground = world.CreateBody(&def);
}

// Pieces of one collider never collide with each other. The layer and pair rules are asked of the
// owner, so changing them needs refilter() before existing contacts notice.
bool Physics2DWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = colliderOf(fa);
    const Collider2D* b = colliderOf(fb);
    return a && b && a != b && owner.canCollide(*a, *b);
}

// Box2D reports each touching pair of fixtures, and this folds them into one entry per collider
// pair. Only the first touching piece queues an enter event; the others raise the count.
void Physics2DWorld::Impl::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = colliderOf(fa);
    Collider2D* cb = colliderOf(fb);
    if (!ca || !cb) return;
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    const auto k = key(*ca, *cb);
    if (auto it = pairs.find(k); it != pairs.end()) {
        // A count of zero with the same sensor state means the pair lost its contacts but
        // afterStep() has not closed it yet, so it simply continues.
        if (it->second.touching > 0 || it->second.sensor == sensor) {
            // Another piece of a pair already known, or the pair touching again within the step in
            // which it was rebuilt: not a new begin.
            ++it->second.touching;
            return;
        }
        // The pair changed between trigger and solid: end the old kind before the new one begins.
        queueEnd(it->second);
        pairs.erase(it);
    }
    // Pairs and events keep the collider with the lower id as a, so their order does not depend on
    // how Box2D happens to order the fixtures.
    const bool flipped = cb->id_ < ca->id_; // Box2D's A/B versus our ordering by id
    Collider2D* first = flipped ? cb : ca;
    Collider2D* second = flipped ? ca : cb;
    Pair p;
    p.a = first;
    p.b = second;
    p.touching = 1;
    p.sensor = sensor;
    pairs.emplace(k, p);

    Pending e;
    e.kind = sensor ? Kind::TriggerEnter : Kind::CollisionEnter;
    e.a = first;
    e.b = second;
    // The bodies are recorded now, since an earlier listener may change the attachments before
    // this event is delivered.
    e.bodyA = first->attached_;
    e.bodyB = second->attached_;
    if (!sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        // Box2D's normal points from fixture A to fixture B; ours from b to a.
        const b2Vec2 normal = flipped ? wm.normal : -wm.normal;
        // Points are copied because the manifold belongs to Box2D and changes as the step goes on.
        // Sensors have no manifold points, hence the check above.
        for (int i = 0; i < n; ++i)
            e.points.push_back({fromB2(wm.points[i]), fromB2(normal), wm.separations[i]});
        const b2Body* bodyA = (flipped ? fb : fa)->GetBody();
        const b2Body* bodyB = (flipped ? fa : fb)->GetBody();
        // Read from the Box2D bodies rather than the components, so static scenery gives zero and
        // a driven kinematic body gives its driving velocity.
        e.velocityA = fromB2(bodyA->GetLinearVelocity());
        e.velocityB = fromB2(bodyB->GetLinearVelocity());
    }
    events.push_back(std::move(e));
}

void Physics2DWorld::Impl::EndContact(b2Contact* contact) {
    Collider2D* ca = colliderOf(contact->GetFixtureA());
    Collider2D* cb = colliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    // Only one piece has parted. If two pieces of a capsule rest on a floor and one lifts, the
    // count goes from 2 to 1 and the pair lives on. The test keeps the count from going below
    // zero.
    if (auto it = pairs.find(key(*ca, *cb)); it != pairs.end() && it->second.touching > 0)
        --it->second.touching;
    // The pair's end is decided after the step: a collider rebuilt in between touches again at once.
}

// Either collider may already be destroyed here, so its body is looked up only through a live
// handle. Exit events carry no points or velocities.
void Physics2DWorld::Impl::queueEnd(const Pair& p) {
    Pending e;
    e.kind = p.sensor ? Kind::TriggerExit : Kind::CollisionExit;
    e.a = p.a;
    e.b = p.b;
    if (Collider2D* a = p.a.get()) e.bodyA = a->attached_;
    if (Collider2D* b = p.b.get()) e.bodyB = b->attached_;
    events.push_back(std::move(e));
}

// The order matters. Attachments decide which body each collider uses, and body poses must be
// current before collider frames are taken. Rebuilt fixtures and changed constraints mark the mass
// dirty, so the mass comes after both, and joints come last because their stiffness depends on it.
void Physics2DWorld::Impl::sync() {
    if (attachDirty) resolveAttachments();
    for (Rigidbody2D* rb : bodies) syncBodyPose(*rb);
    for (Collider2D* c : colliders) syncCollider(*c);
    for (Rigidbody2D* rb : bodies) {
        if (rb->constraintsDirty_) syncConstraints(*rb);
        if (rb->massDirty_) {
            rb->massDirty_ = false;
            rb->applyMass();
        }
    }
    for (TargetJoint2D* j : joints) syncJoint(*j);
}

// Walks from each collider's object up through its parents and takes the first Rigidbody2D that
// has a Box2D body. Only colliders whose answer changed are detached and marked for building.
void Physics2DWorld::Impl::resolveAttachments() {
    attachDirty = false;
    for (Collider2D* c : colliders) {
        Rigidbody2D* want = nullptr;
        for (SceneObject* o = c->objectPtr(); o && !want; o = o->parent())
            for (Rigidbody2D* rb : o->getComponents<Rigidbody2D>())
                if (rb->body_) {
                    want = rb;
                    break;
                }
        // A collider that has neither a rigid body nor a scenery body yet falls through, so that
        // it is marked unbuilt and syncCollider() gives it a body.
        if (want == c->attached_ && (want || c->ownBody_)) continue;
        // Must run while attached_ still names the old body, whose mass it marks dirty, and before
        // the scenery body is destroyed, since that would free the fixtures too.
        destroyFixtures(*c);
        if (c->ownBody_ && want) {
            world.DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        if (Rigidbody2D* old = c->attached_) std::erase(old->colliders_, c);
        c->attached_ = want;
        if (want) want->colliders_.push_back(c);
        c->built_ = false;
    }
}

// Carries a transform edit or a requested move into Box2D. When both are pending, the requested
// move wins. With neither, the body is left alone and may stay asleep.
void Physics2DWorld::Impl::syncBodyPose(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    const bool moved = t.revision() != rb.syncedRevision_;
    if (!moved && !rb.hasMoveTarget_) return;
    b2Body& body = *rb.body_;
    Vec2 target = fromB2(body.GetPosition());
    float angle = body.GetAngle();
    if (moved) {
        const Vec3 p = t.position();
        target = {p.x, p.y};
        angle = zAngle(t);
    }
    if (rb.hasMoveTarget_) {
        target = rb.moveTarget_;
        angle = rb.moveAngle_;
        rb.hasMoveTarget_ = false;
    }
    // Recorded before the kinematic branch returns, so the same edit is not applied again at the
    // next sync.
    rb.syncedRevision_ = t.revision();
    if (rb.type_ == RigidbodyType2D::Kinematic) {
        // Driven through velocity so that the step carries what it pushes along.
        const float dt = engine.time().fixedDeltaTime > 0 ? engine.time().fixedDeltaTime : 0.02f;
        // Saves the body's own velocity once. Several syncs can precede one step, and a second
        // save would store the driving velocity instead; afterStep() restores the saved one.
        if (!rb.driving_) {
            rb.driving_ = true;
            rb.drivenFromVelocity_ = fromB2(body.GetLinearVelocity());
            rb.drivenFromAngular_ = body.GetAngularVelocity();
        }
        // The velocity that covers the distance in one fixed step: 0.1 units at 0.02 seconds gives
        // 5 units per second.
        body.SetLinearVelocity(toB2((target - fromB2(body.GetPosition())) / dt));
        // Wrapping avoids a near full turn: from 3.1 to -3.1 radians the difference is -6.2, which
        // becomes about 0.083.
        body.SetAngularVelocity(wrapAngle(angle - body.GetAngle()) / dt);
        body.SetAwake(true);
        return;
    }
    body.SetTransform(toB2(target), angle);
    body.SetAwake(true);
    // The freeze joint is anchored at the old place and would pull the body back, so it is made
    // again at the new one.
    if (rb.constraints_ & RigidbodyConstraints2D::kFreezePosition) rb.constraintsDirty_ = true;
}

// Brings one collider up to date in three stages: find or create its body, rebuild fixtures if the
// parameters or the relative frame changed, then retune the surface if only the material changed.
void Physics2DWorld::Impl::syncCollider(Collider2D& c) {
    Transform& t = c.transform();
    const auto rev = t.revision();
    b2Body* body = c.attached_ ? c.attached_->body_ : c.ownBody_;
    if (!body) {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec3 p = t.position();
        def.position.Set(p.x, p.y);
        def.angle = zAngle(t);
        c.ownBody_ = body = world.CreateBody(&def);
        c.built_ = false;
    } else if (c.ownBody_ && rev != c.syncedRevision_) {
        const Vec3 p = t.position();
        const float a = zAngle(t);
        // A new revision alone does not mean that the pose changed, so the static body is moved
        // only for a real difference.
        if (std::fabs(p.x - body->GetPosition().x) > 1e-6f || std::fabs(p.y - body->GetPosition().y) > 1e-6f ||
            std::fabs(wrapAngle(a - body->GetAngle())) > 1e-6f)
            body->SetTransform(b2Vec2(p.x, p.y), a);
    }
    const PhysicsMaterial2D* mat = c.material_.get();
    const unsigned matRev = mat ? mat->revision() : 0;
    if (!c.built_ || rev != c.syncedRevision_) {
        const ShapeFrame2D frame = frameIn(c.attached_ ? c.attached_->transform() : t, t);
        // The comparison is with the frame the fixtures were built from, not the last one seen, so
        // slow drift adds up and still triggers a rebuild.
        if (!c.built_ || !sameFrame(frame, c.builtFrame_)) rebuildFixtures(c, *body, frame);
        c.syncedRevision_ = rev;
    }
    // A rebuild has already stored the current material, so this runs only when existing fixtures
    // can be kept and their contacts need not restart.
    if (mat != c.builtMaterial_ || matRev != c.builtMaterialRevision_) {
        for (b2Fixture* f : c.fixtures_) {
            f->SetFriction(mat ? mat->friction() : PhysicsMaterial2D::kDefaultFriction);
            f->SetRestitution(mat ? mat->bounciness() : 0.f);
        }
        // Contacts mix the two surfaces when they begin; retune the ones already touching.
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            ce->contact->ResetFriction();
            ce->contact->ResetRestitution();
        }
        c.builtMaterial_ = mat;
        c.builtMaterialRevision_ = matRev;
    }
}

// Destroying a touching fixture makes Box2D call EndContact(), which lowers the pair's count. The
// pair itself stays until afterStep(), so a rebuild that touches again causes no exit and enter.
// Box2D also recomputes the body's mass, hence the dirty mark.
void Physics2DWorld::Impl::destroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    if (!c.fixtures_.empty() && c.attached_) c.attached_->massDirty_ = true;
    c.fixtures_.clear();
    c.built_ = false;
}

void Physics2DWorld::Impl::rebuildFixtures(Collider2D& c, b2Body& body, const ShapeFrame2D& frame) {
    destroyFixtures(c);
    ShapeSink2D sink;
    c.buildShapes(frame, sink);
    const PhysicsMaterial2D* mat = c.material_.get();
    // CreateFixture() copies the shape, so the sink may go away at the end of this function. A
    // collider that emits no pieces still counts as built and is not retried at each sync.
    for (auto& piece : sink.pieces()) {
        b2FixtureDef def;
        def.shape = piece.shape.get();
        // The scale lets overlapping pieces share mass; a piece at 0.5 of a collider with density
        // 2 gets density 1.
        def.density = c.density_ * piece.densityScale;
        def.friction = mat ? mat->friction() : PhysicsMaterial2D::kDefaultFriction;
        def.restitution = mat ? mat->bounciness() : 0.f;
        def.isSensor = c.trigger_;
        // Links the fixture back to its collider, so the address must stay valid until
        // destroyFixtures() has run.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        c.fixtures_.push_back(body.CreateFixture(&def));
    }
    c.built_ = true;
    c.builtFrame_ = frame;
    c.builtMaterial_ = mat;
    c.builtMaterialRevision_ = mat ? mat->revision() : 0;
    if (c.attached_) c.attached_->massDirty_ = true;
}

void Physics2DWorld::Impl::syncConstraints(Rigidbody2D& rb) {
    rb.constraintsDirty_ = false;
    // The old joint always goes first, because the constraints, the body type or the anchor
    // position may differ from when it was made.
    if (rb.freezeJoint_) {
        world.DestroyJoint(rb.freezeJoint_);
        rb.freezeJoint_ = nullptr;
    }
    b2Body& body = *rb.body_;
    if (body.IsFixedRotation() != rb.freezeRotation()) {
        body.SetFixedRotation(rb.freezeRotation());
        rb.massDirty_ = true; // Box2D recomputes the mass here
    }
    const int pos = rb.constraints_ & RigidbodyConstraints2D::kFreezePosition;
    if (pos == 0 || rb.type_ != RigidbodyType2D::Dynamic) return;
    const b2Vec2 at = body.GetPosition();
    if (pos == RigidbodyConstraints2D::kFreezePosition) {
        // A revolute joint to the ground pins the body's position but lets it turn; freezing
        // rotation is handled separately above.
        b2RevoluteJointDef def;
        def.Initialize(ground, &body, at);
        rb.freezeJoint_ = world.CreateJoint(&def);
    } else {
        // A wheel joint without a spring keeps the body on a line and leaves it free to turn.
        b2WheelJointDef def;
        // The axis is the direction left free: freezing X gives (0, 1), so the body can move only
        // along y.
        const b2Vec2 axis = pos == RigidbodyConstraints2D::kFreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0);
        def.Initialize(ground, &body, at, axis);
        rb.freezeJoint_ = world.CreateJoint(&def);
    }
}

// Keeps a mouse joint only while the object has a dynamic body, and makes a new one when that body
// is a different component. The settings are written again at each sync, so edits need no dirty
// flag.
void Physics2DWorld::Impl::syncJoint(TargetJoint2D& j) {
    Rigidbody2D* rb = j.getComponent<Rigidbody2D>();
    const bool usable = rb && rb->body_ && rb->type_ == RigidbodyType2D::Dynamic;
    if (j.joint_ && (!usable || j.jointBody_ != rb)) destroyJoint(j);
    if (!usable) return;
    b2Body& body = *rb->body_;
    if (!j.joint_) {
        b2MouseJointDef def;
        def.bodyA = ground;
        def.bodyB = &body;
        // The joint fixes its anchor where the target is at creation: start there, then aim.
        const b2Vec2 anchorWorld = body.GetWorldPoint(toB2(j.anchor_));
        def.target = anchorWorld;
        def.maxForce = j.maxForce_;
        j.joint_ = world.CreateJoint(&def);
        j.jointBody_ = rb;
        // Aiming at the anchor's present place means that the new joint does not pull until the
        // target is moved.
        if (j.autoConfigureTarget_) j.target_ = fromB2(anchorWorld);
    }
    auto* mj = static_cast<b2MouseJoint*>(j.joint_);
    float stiffness = 0, damping = 0;
    // Turns frequency and damping ratio into spring constants. The static ground has no mass, so
    // the body's mass alone counts, which is why sync() applies the mass first.
    b2LinearStiffness(stiffness, damping, j.frequency_, j.dampingRatio_, ground, &body);
    mj->SetStiffness(stiffness);
    mj->SetDamping(damping);
    mj->SetMaxForce(j.maxForce_);
    mj->SetTarget(toB2(j.target_));
}

void Physics2DWorld::Impl::destroyJoint(TargetJoint2D& j) {
    if (j.joint_) world.DestroyJoint(j.joint_);
    j.joint_ = nullptr;
    j.jointBody_ = nullptr;
}

void Physics2DWorld::Impl::afterStep() {
    for (Rigidbody2D* rb : bodies) {
        b2Body& body = *rb->body_;
        if (rb->driving_) {
            rb->driving_ = false;
            // The driving velocity was meant for one step only; left in place it would keep the
            // body moving.
            body.SetLinearVelocity(toB2(rb->drivenFromVelocity_));
            body.SetAngularVelocity(rb->drivenFromAngular_);
        }
        if (body.GetType() == b2_staticBody || !body.IsEnabled() || !body.IsAwake()) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = body.GetPosition();
        // Physics owns x, y and the turn about z, while the object's depth is kept.
        t.setPosition(Vec3(p.x, p.y, t.position().z));
        t.setRotation(glm::angleAxis(body.GetAngle(), Vec3(0, 0, 1)));
        // Without this, the next sync would take the world's own write for an edit and teleport
        // the body.
        rb->syncedRevision_ = t.revision();
        // The body's colliders moved with it: their frames relative to it are unchanged.
        for (Collider2D* c : rb->colliders_) c->syncedRevision_ = c->transform().revision();
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
        Pair& p = it->second;
        // Nothing touches any more after the whole step, so the end is final. queueEnd() reads the
        // pair and must come before the erase.
        if (p.touching == 0) {
            queueEnd(p);
            it = pairs.erase(it);
            continue;
        }
        // A fresh pair has just queued its enter event, so stay events begin with the step after
        // it.
        if (p.sensor && !p.fresh) {
            Pending e;
            e.kind = Kind::TriggerStay;
            e.a = p.a;
            e.b = p.b;
            events.push_back(std::move(e));
        }
        p.fresh = false;
        ++it;
    }
}

void Physics2DWorld::Impl::dispatch() {
    // Listeners may run code that queues more events. Moving the list out keeps that from
    // invalidating the loop.
    auto list = std::move(events);
    events.clear();
    for (const Pending& e : list) {
        deliver(e, true);
        deliver(e, false);
    }
}

void Physics2DWorld::Impl::deliver(const Pending& e, bool toA) {
    Collider2D* self = (toA ? e.a : e.b).get();
    Collider2D* other = (toA ? e.b : e.a).get();
    if (!self) return;
    const bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay || e.kind == Kind::TriggerExit;
    if (trigger && !other) return;
    // Receivers: the collider's object and the object of its body, when that is another one.
    std::vector<Handle<Component>> receivers;
    auto collect = [&](SceneObject* o) {
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (dynamic_cast<Contact2DListener*>(o->componentAt(i))) receivers.emplace_back(o->componentAt(i));
    };
    collect(self->objectPtr());
    Rigidbody2D* selfBody = (toA ? e.bodyA : e.bodyB).get();
    if (selfBody && selfBody->objectPtr() != self->objectPtr()) collect(selfBody->objectPtr());
    if (receivers.empty()) return;

    Collision2D info;
    if (!trigger) {
        info.collider = other;
        info.ownCollider = self;
        info.rigidbody = toA ? e.bodyB : e.bodyA;
        info.contacts = e.points;
        // Stored normals point towards a, so b's copy is reversed to point towards b.
        if (!toA)
            for (auto& cp : info.contacts) cp.normal = -cp.normal;
        // The other party's velocity minus the receiver's: if a moves at (2, 0) and b rests, a is
        // told (-2, 0) and b is told (2, 0).
        info.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
    for (auto& h : receivers) {
        Component* c = h.get();
        // Checked at the moment of delivery, since an earlier listener may have destroyed or
        // disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* l = dynamic_cast<Contact2DListener*>(c);
        // Fetched again for each receiver, because a trigger callback takes a reference and the
        // previous one may have destroyed the collider.
        Collider2D* o = (toA ? e.b : e.a).get();
        if (trigger && !o) break;
        switch (e.kind) {
        case Kind::CollisionEnter: l->onCollisionEnter2D(info); break;
        case Kind::CollisionExit: l->onCollisionExit2D(info); break;
        case Kind::TriggerEnter: l->onTriggerEnter2D(*o); break;
        case Kind::TriggerStay: l->onTriggerStay2D(*o); break;
        case Kind::TriggerExit: l->onTriggerExit2D(*o); break;
        }
    }
}

void Physics2DWorld::Impl::refilter(Collider2D& c) {
    // Flags existing contacts so that Box2D asks ShouldCollide() again at the next step.
    for (b2Fixture* f : c.fixtures_) f->Refilter();
}

// ---- Physics2DWorld ----------------------------------------------------------------------------------

Physics2DWorld::Physics2DWorld(Engine& engine) : impl_(std::make_unique<Impl>(*this, engine)) {}

// The Box2D world is freed with impl_ after this body has run, and takes its bodies, fixtures and
// joints along, so the components only need their pointers cleared.
Physics2DWorld::~Physics2DWorld() {
    // Components that outlive the world must not reach back into it.
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->freezeJoint_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : impl_->colliders) {
        c->world_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->fixtures_.clear();
    }
    for (TargetJoint2D* j : impl_->joints) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
}

Vec2 Physics2DWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
void Physics2DWorld::setGravity(Vec2 g) { impl_->world.SetGravity(toB2(g)); }
std::uint64_t Physics2DWorld::stepCount() const { return impl_->steps; }

void Physics2DWorld::syncFromScene() { impl_->sync(); }

void Physics2DWorld::step(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(dt > 0)) return;
    impl_->sync();
    impl_->world.Step(dt, velocityIterations, positionIterations);
    // Counted before dispatch, so listeners already see the finished step in stepCount().
    ++impl_->steps;
    impl_->afterStep();
    impl_->dispatch();
}

void Physics2DWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount &&
           "Physics2DWorld::ignoreLayerCollision(): layer out of range");
    // Still needed where assertions are compiled out, since a bad layer would index outside the
    // table.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    // Both rows are written to keep the table symmetric. Ignoring layers 3 and 5 clears bit 5 in
    // row 3 and bit 3 in row 5.
    auto set = [&](int r, int c) {
        if (ignore) impl_->layerCollides[std::size_t(r)] &= ~(1u << c);
        else impl_->layerCollides[std::size_t(r)] |= 1u << c;
    };
    set(a, b);
    set(b, a);
    for (Collider2D* c : impl_->colliders)
        if (c->objectPtr()->layer() == a || c->objectPtr()->layer() == b) impl_->refilter(*c);
}

bool Physics2DWorld::layerCollisionIgnored(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (impl_->layerCollides[std::size_t(a)] & (1u << b)) == 0;
}

void Physics2DWorld::ignoreCollision(const Collider2D& a, const Collider2D& b, bool ignore) {
    if (!a.id_ || !b.id_) return; // never registered: nothing can touch yet, and ids are not known
    // The rule is stored by id rather than by pointer, so it outlasts disabling and enabling a
    // collider.
    const auto k = Impl::key(a, b);
    if (ignore) impl_->ignoredPairs.insert(k);
    else impl_->ignoredPairs.erase(k);
    impl_->refilter(const_cast<Collider2D&>(a));
    impl_->refilter(const_cast<Collider2D&>(b));
}

bool Physics2DWorld::collisionIgnored(const Collider2D& a, const Collider2D& b) const {
    return a.id_ && b.id_ && impl_->ignoredPairs.count(Impl::key(a, b)) > 0;
}

bool Physics2DWorld::canCollide(const Collider2D& a, const Collider2D& b) const {
    if (layerCollisionIgnored(a.objectPtr()->layer(), b.objectPtr()->layer())) return false;
    return !collisionIgnored(a, b);
}

// Registration from the components.

void Physics2DWorld::addBody(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                        : b2_staticBody;
    const Vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = zAngle(t);
    def.linearVelocity = toB2(rb.velocity_);
    // The component keeps degrees per second and Box2D uses radians, so 180 becomes pi.
    def.angularVelocity = glm::radians(rb.angularVelocity_);
    def.gravityScale = rb.gravityScale_;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.bullet = rb.continuous_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = impl_->world.CreateBody(&def);
    rb.syncedRevision_ = t.revision();
    rb.massDirty_ = true;
    rb.constraintsDirty_ = true;
    impl_->bodies.push_back(&rb);
    // Colliders on this object or below it may now have a nearer body, which the next sync works
    // out.
    impl_->attachDirty = true;
}

void Physics2DWorld::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Fixtures and joints go before the body, because DestroyBody() would free them and leave the
    // components with dangling pointers.
    for (Collider2D* c : rb.colliders_) {
        impl_->destroyFixtures(*c);
        c->attached_ = nullptr;
    }
    rb.colliders_.clear();
    for (TargetJoint2D* j : impl_->joints)
        if (j->jointBody_ == &rb) impl_->destroyJoint(*j);
    if (rb.freezeJoint_) impl_->world.DestroyJoint(rb.freezeJoint_);
    rb.freezeJoint_ = nullptr;
    // Saved before the body is destroyed, so that addBody() can start a later body with the same
    // motion.
    rb.velocity_ = fromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = glm::degrees(rb.body_->GetAngularVelocity());
    impl_->world.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.driving_ = false;
    std::erase(impl_->bodies, &rb);
    impl_->attachDirty = true;
}

void Physics2DWorld::addCollider(Collider2D& c) {
    // The id is given once and kept through later removals and additions, so ignored pairs still
    // match.
    if (!c.id_) c.id_ = impl_->nextId++;
    c.built_ = false;
    // An impossible revision makes the next sync treat the transform as changed.
    c.syncedRevision_ = ~0ull;
    impl_->colliders.push_back(&c);
    impl_->attachDirty = true;
}

void Physics2DWorld::removeCollider(Collider2D& c) {
    // Comes first, while attached_ and the scenery body are still valid.
    impl_->destroyFixtures(c);
    if (c.ownBody_) impl_->world.DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    if (Rigidbody2D* rb = c.attached_) std::erase(rb->colliders_, &c);
    c.attached_ = nullptr;
    std::erase(impl_->colliders, &c);
}

void Physics2DWorld::forgetCollider(const Collider2D& c) {
    if (!c.id_) return;
    // removeCollider() leaves these rules in place; they are dropped here, by either side of the
    // pair.
    std::erase_if(impl_->ignoredPairs, [&](const auto& k) { return k.first == c.id_ || k.second == c.id_; });
}

// Only marks the collider, so several changes before the next sync cost one rebuild.
void Physics2DWorld::colliderChanged(Collider2D& c) { c.built_ = false; }

void Physics2DWorld::addJoint(TargetJoint2D& j) { impl_->joints.push_back(&j); }

void Physics2DWorld::removeJoint(TargetJoint2D& j) {
    impl_->destroyJoint(j);
    std::erase(impl_->joints, &j);
}

void Physics2DWorld::ignoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    const LayerTable& layers = impl_->engine.layers();
    // The numeric overload does the range check on whatever the layer table returns.
    ignoreLayerCollision(layers.number(a), layers.number(b), ignore);
}

bool Physics2DWorld::layerCollisionIgnored(std::string_view a, std::string_view b) const {
    const LayerTable& layers = impl_->engine.layers();
    return layerCollisionIgnored(layers.number(a), layers.number(b));
}

} // namespace lt
