/*
 * Mirrors scene bodies and colliders into a Bullet world, steps it, and turns the resulting
 * contacts into listener calls. Solid colliders become pieces of one compound on the nearest body
 * above them, while triggers and unattached colliders get a collision object of their own. Adding
 * or removing a component mostly sets dirty flags, and the next sync does the building. A step
 * syncs, simulates, writes poses back, compares touching pairs with those of the step before, and
 * delivers the queued events last. Compounds hold raw pointers to the shapes their colliders own,
 * so a compound must leave Bullet before its pieces are freed.
 */
#include "engine/physics3d/Physics3DWorldImpl.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/ContactListener.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lt {

namespace {

// A new contact counts once the shapes are this close; an existing one lasts while Bullet keeps any
// point of the pair (within its breaking threshold), so resting contacts do not flicker.
constexpr float kTouchDistance = 1e-3f;
// Applied to pairs that already touch: a known pair that separates to 0.01 stays in contact, while
// a new pair at 0.01 does not count yet.
constexpr float kKeepDistance = 0.02f;

// Carries no scale, because scale is built into the shapes; a change of scale therefore needs new
// shapes rather than a new pose.
btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

bool nearVec(Vec3 a, Vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-5f))); }
// q and -q are the same rotation, so the sign of the dot product is dropped: a dot of -1 gives |1
// - 1| = 0 and counts as near.
bool nearQuat(Quat a, Quat b) { return std::fabs(std::fabs(glm::dot(a, b)) - 1.f) <= 1e-6f; }

// Fixed objects never meet each other; kinematic bodies carry the static flag in Bullet's sense only
// when they are not kinematic.
bool immobile(const btCollisionObject* o) { return o->isStaticObject() && !o->isKinematicObject(); }

} // namespace

// Null once the collider is gone, which can happen for collision events since they are still
// delivered then.
SceneObject* Collision::object() const {
    Collider* c = collider.get();
    return c ? c->objectPtr() : nullptr;
}

Physics3DWorld::Impl::Impl(Physics3DWorld& o, Engine& e) : owner(o), engine(e) {
    // Bit b of row a means that layers a and b collide; at the start every pair does.
    layerCollides.fill(0xFFFFFFFFu);
    // With this callback set, Bullet asks needBroadphaseCollision instead of comparing its own
    // filter groups and masks.
    world.getPairCache()->setOverlapFilterCallback(this);
    world.setGravity(toBt(gravity));
}

Physics3DWorld::Impl::~Impl() {
    // Components outliving the world must not reach back into it; Bullet objects go first.
    for (Rigidbody* rb : bodies) {
        if (rb->body_) world.removeRigidBody(rb->body_.get());
        rb->body_.reset();
        rb->shape_.reset();
        rb->world_ = nullptr;
        rb->colliders_.clear();
        rb->childOwner_.clear();
    }
    // Runs after the bodies are cleared, because their compounds point into the pieces_ freed
    // here.
    for (Collider* c : colliders) {
        if (c->ownObject_) world.removeCollisionObject(c->ownObject_.get());
        c->ownObject_.reset();
        c->ownShape_.reset();
        c->pieces_.clear();
        c->world_ = nullptr;
        c->attached_ = nullptr;
    }
}

// Maps a contact's child index to the collider that supplied the piece. An index outside the
// table, such as -1, falls back to the first collider, and a body without pieces gives null.
Collider* Physics3DWorld::Impl::colliderAt(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(o->getUserPointer());
    if (rb->childOwner_.empty()) return nullptr;
    if (childIndex < 0 || std::size_t(childIndex) >= rb->childOwner_.size()) return rb->childOwner_.front();
    return rb->childOwner_[std::size_t(childIndex)];
}

// An attached trigger has its own Bullet object but still reports the body it rides on; an
// unattached collider gives null.
Rigidbody* Physics3DWorld::Impl::bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->attached_;
    return nullptr;
}

int Physics3DWorld::Impl::layerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(o->getUserPointer())->object().layer();
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer())->object().layer();
    return 0;
}

// Bullet caches the pairs this lets through, so a changed rule has no effect on them until they
// are dropped, as ignoreLayerCollision does.
bool Physics3DWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return false;
    if (immobile(a) && immobile(b)) return false;
    const Rigidbody* ra = bodyOf(a);
    if (ra && ra == bodyOf(b)) return false; // a body's own triggers
    return !owner.layerCollisionIgnored(layerOf(a), layerOf(b));
}

// Tests the layer of the collider's own object, unlike layerOf, which takes the body's object for
// a compound. Layer 3 passes a mask of 8, since (8 >> 3) & 1 is 1. A layer outside 0..31 has no
// bit and passes only the full mask.
bool Physics3DWorld::Impl::accepts(const Collider& c, std::uint32_t mask) const {
    if (c.isTrigger() && !owner.queriesHitTriggers) return false;
    const int layer = c.objectPtr()->layer();
    if (layer < 0 || layer >= kLayerCount) return mask == kAllLayers;
    return (mask >> layer) & 1u;
}

// The order matters: attachments decide whether a collider is a piece, syncing colliders marks
// bodies whose pieces changed, and the rebuild puts those bodies back into Bullet's world before
// their poses are applied.
void Physics3DWorld::Impl::sync() {
    if (attachDirty) resolveAttachments();
    for (Collider* c : colliders) syncCollider(*c);
    for (Rigidbody* rb : bodies)
        if (rb->shapeDirty_) rebuildBody(*rb);
    for (Rigidbody* rb : bodies) syncBodyPose(*rb);
}

// Walks up from each collider's object to the nearest one with a registered body (body_ is set),
// so a body lower in the hierarchy wins over one further up. Finding none leaves the collider as
// static scenery.
void Physics3DWorld::Impl::resolveAttachments() {
    attachDirty = false;
    for (Collider* c : colliders) {
        Rigidbody* want = nullptr;
        for (SceneObject* o = c->objectPtr(); o && !want; o = o->parent())
            for (Rigidbody* rb : o->getComponents<Rigidbody>())
                if (rb->body_) {
                    want = rb;
                    break;
                }
        if (want == c->attached_) continue;
        // Attached triggers are not listed in colliders_, so losing one erases nothing and spares
        // the old body a rebuild.
        if (Rigidbody* old = c->attached_)
            if (std::erase(old->colliders_, c)) takeOut(*old);
        removeOwnObject(*c);
        c->attached_ = want;
        // Makes syncCollider build the collider again even though its transform has not changed.
        c->built_ = false;
    }
}

void Physics3DWorld::Impl::takeOut(Rigidbody& rb) {
    if (rb.body_ && rb.body_->isInWorld()) world.removeRigidBody(rb.body_.get());
    rb.shapeDirty_ = true;
}

void Physics3DWorld::Impl::removeOwnObject(Collider& c) {
    if (c.ownObject_) world.removeCollisionObject(c.ownObject_.get());
    c.ownObject_.reset();
    c.ownShape_.reset();
}

void Physics3DWorld::Impl::syncCollider(Collider& c) {
    Transform& t = c.transform();
    const auto rev = t.revision();
    // The cheap way out for colliders at rest. Code that changes more than the transform has to
    // clear built_ to get past it.
    if (c.built_ && rev == c.syncedRevision_) return;
    c.syncedRevision_ = rev;
    const Vec3 scale = t.lossyScale();
    const bool piece = c.attached_ && !c.trigger_;
    const bool scaleChanged = !nearVec(scale, c.builtScale_);

    if (piece) {
        // Its pose relative to the body's object, which the body always matches between steps.
        const Transform& bt = c.attached_->transform();
        const Quat inv = glm::inverse(bt.rotation());
        // Expressed in the body's frame. With the body at (1,0,0) turned 90 degrees about y and
        // the collider at (1,0,-2), the offset (0,0,-2) becomes (2,0,0).
        const Vec3 relPos = inv * (t.position() - bt.position());
        const Quat relRot = inv * t.rotation();
        const bool listed = std::find(c.attached_->colliders_.begin(), c.attached_->colliders_.end(), &c) !=
                            c.attached_->colliders_.end();
        // A collider that merely moved along with its body ends here without a rebuild. The
        // comparison is with the pose last built, not last seen, so slow drift adds up and still
        // causes a rebuild once it passes the tolerance.
        if (c.built_ && listed && !scaleChanged && nearVec(relPos, c.builtPosition_) && nearQuat(relRot, c.builtRotation_))
            return;
        // Both compounds that may point to the old pieces leave Bullet's world before pieces_ is
        // cleared.
        removeOwnObject(c);
        takeOut(*c.attached_);
        c.pieces_.clear();
        c.buildShapes(scale, c.pieces_);
        c.builtScale_ = scale;
        c.builtPosition_ = relPos;
        c.builtRotation_ = relRot;
        c.built_ = true;
        // Listed once only; a second entry would add the collider's pieces to the compound twice.
        if (!listed) c.attached_->colliders_.push_back(&c);
        return;
    }

    if (Rigidbody* rb = c.attached_) // a trigger that used to be a piece
        if (std::erase(rb->colliders_, &c)) takeOut(*rb);
    // Reached by triggers and unattached colliders. A former piece has no ownObject_ and so is
    // built here; if only the pose changed, the object is just moved below.
    if (!c.built_ || scaleChanged || !c.ownObject_) {
        removeOwnObject(c);
        c.pieces_.clear();
        c.buildShapes(scale, c.pieces_);
        c.builtScale_ = scale;
        c.built_ = true;
        c.ownShape_ = std::make_unique<btCompoundShape>();
        for (auto& p : c.pieces_) c.ownShape_->addChildShape(btTransform(toBt(p.rotation), toBt(p.position)), p.shape.get());
        c.ownObject_ = std::make_unique<btCollisionObject>();
        c.ownObject_->setCollisionShape(c.ownShape_.get());
        c.ownObject_->setUserIndex(kColliderObject);
        c.ownObject_->setUserPointer(&c);
        int flags = c.trigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        if (c.attached_) {
            // Moves with its body: kinematic in Bullet's sense so that it meets static scenery.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Bullet skips pairs in which neither object is active, so the trigger is kept awake
            // to go on meeting static or sleeping objects.
            c.ownObject_->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        c.ownObject_->setCollisionFlags(flags);
        c.ownObject_->setWorldTransform(poseOf(t));
        world.addCollisionObject(c.ownObject_.get());
        return;
    }
    c.ownObject_->setWorldTransform(poseOf(t));
    // An object moved by hand keeps its old bounds in the broadphase until they are refreshed, and
    // ray queries would miss it at the new place.
    world.updateSingleAabb(c.ownObject_.get());
}

// Builds a fresh compound from the pieces of all listed colliders, using the poses syncCollider
// stored. It is the step that puts a new or taken-out body into Bullet's world.
void Physics3DWorld::Impl::rebuildBody(Rigidbody& rb) {
    rb.shapeDirty_ = false;
    btRigidBody& body = *rb.body_;
    if (body.isInWorld()) world.removeRigidBody(&body);
    auto shape = std::make_unique<btCompoundShape>();
    rb.childOwner_.clear();
    // Registration order, so that the child indices do not depend on the order of changes.
    std::sort(rb.colliders_.begin(), rb.colliders_.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    for (Collider* c : rb.colliders_) {
        const btTransform rel(toBt(c->builtRotation_), toBt(c->builtPosition_));
        for (auto& p : c->pieces_) {
            shape->addChildShape(rel * btTransform(toBt(p.rotation), toBt(p.position)), p.shape.get());
            // One entry per piece, in step with the child shapes: a collider A with two pieces and
            // B with one give [A, A, B], so child 2 belongs to B.
            rb.childOwner_.push_back(c);
        }
    }
    body.setCollisionShape(shape.get());
    // Frees the previous compound, which is why the body is given the new one first.
    rb.shape_ = std::move(shape);
    rb.applyMass();
    rb.applyConstraints();
    world.addRigidBody(&body);
    // Must follow addRigidBody, which gives a dynamic body the world's gravity and would overwrite
    // a zero set earlier.
    body.setGravity(rb.useGravity_ && !rb.kinematic_ ? toBt(gravity) : btVector3(0, 0, 0));
}

void Physics3DWorld::Impl::syncBodyPose(Rigidbody& rb) {
    Transform& t = rb.transform();
    // afterStep records the revision left by its own write, so only a transform changed by other
    // code gets past this line and counts as a teleport.
    if (t.revision() == rb.syncedRevision_) return;
    rb.syncedRevision_ = t.revision();
    btRigidBody& body = *rb.body_;
    const btTransform pose = poseOf(t);
    if (rb.kinematic_) {
        // Bullet derives the kinematic velocity from the last pose to this one during the step.
        body.setWorldTransform(pose);
        return;
    }
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    world.updateSingleAabb(&body);
}

void Physics3DWorld::Impl::afterStep() {
    for (Rigidbody* rb : bodies) {
        btRigidBody& body = *rb->body_;
        // Kinematic bodies are driven by their transform, and sleeping ones have not moved, so
        // neither is written back.
        if (rb->kinematic_ || !body.isActive()) continue;
        Transform& t = rb->transform();
        const btTransform& w = body.getWorldTransform();
        t.setPosition(fromBt(w.getOrigin()));
        t.setRotation(fromBt(w.getRotation()));
        rb->syncedRevision_ = t.revision();
        // Its pieces moved with it: their pose relative to it is unchanged.
        for (Collider* c : rb->colliders_) c->syncedRevision_ = c->transform().revision();
    }

    struct Touch {
        Pair pair;
        Handle<Rigidbody> bodyA, bodyB;
        std::vector<ContactPoint> points;
        Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };
    // Ordered by collider ids, so events are queued in id order whatever order Bullet lists its
    // manifolds in. Points from several manifolds of the same two colliders merge into one entry.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Touch> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Looked up for each point, because one manifold between compounds can hold points of
            // different colliders.
            Collider* c0 = colliderAt(o0, pt.m_index0);
            Collider* c1 = colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const auto k = key(*c0, *c1);
            // Once one point has brought a new pair into now, its later points get the wider limit
            // too: with gaps of 0.0005 and then 0.01, both are kept.
            const float limit = pairs.count(k) || now.count(k) ? kKeepDistance : kTouchDistance;
            if (pt.getDistance() > limit) continue;
            // Bullet's object order is arbitrary, so a is fixed as the smaller id. For c0 with id
            // 7 and c1 with id 3, a becomes c1, and the bodies, velocities and normal are swapped
            // to match.
            const bool flipped = c1->id_ < c0->id_;
            Touch& touch = now[k];
            if (!touch.pair.a) {
                touch.pair.a = flipped ? c1 : c0;
                touch.pair.b = flipped ? c0 : c1;
                touch.pair.sensor = c0->trigger_ || c1->trigger_;
                Rigidbody* r0 = bodyOf(o0);
                Rigidbody* r1 = bodyOf(o1);
                touch.bodyA = flipped ? r1 : r0;
                touch.bodyB = flipped ? r0 : r1;
                auto velocity = [](Rigidbody* r) { return r ? fromBt(r->body_->getLinearVelocity()) : Vec3(0); };
                touch.velocityA = velocity(flipped ? r1 : r0);
                touch.velocityB = velocity(flipped ? r0 : r1);
            }
            if (!touch.pair.sensor) {
                // Bullet's normal lies on object 1 and points towards object 0.
                const Vec3 n = fromBt(pt.m_normalWorldOnB);
                const Vec3 p = (fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f;
                touch.points.push_back({p, flipped ? -n : n, pt.getDistance()});
            }
        }
    }

    // Enter and stay events take their bodies from the touch. An exit has no touch, so it uses the
    // colliders' current attachments and carries no points and zero velocities.
    auto queue = [&](Kind kind, const Pair& p, const Touch* t) {
        Pending e;
        e.kind = kind;
        e.a = p.a;
        e.b = p.b;
        if (t) {
            e.bodyA = t->bodyA;
            e.bodyB = t->bodyB;
            if (kind == Kind::CollisionEnter) {
                e.points = t->points;
                e.velocityA = t->velocityA;
                e.velocityB = t->velocityB;
            }
        } else {
            if (Collider* a = p.a.get()) e.bodyA = a->attached_;
            if (Collider* b = p.b.get()) e.bodyB = b->attached_;
        }
        events.push_back(std::move(e));
    };
    for (auto& [k, old] : pairs) {
        auto it = now.find(k);
        // A pair that switched between solid and sensor while touching gets an exit of the old
        // kind here and an enter of the new kind below.
        if (it == now.end() || it->second.pair.sensor != old.sensor)
            queue(old.sensor ? Kind::TriggerExit : Kind::CollisionExit, old, nullptr);
    }
    for (auto& [k, touch] : now) {
        auto it = pairs.find(k);
        const bool known = it != pairs.end() && it->second.sensor == touch.pair.sensor;
        if (!known) queue(touch.pair.sensor ? Kind::TriggerEnter : Kind::CollisionEnter, touch.pair, &touch);
        else if (touch.pair.sensor) queue(Kind::TriggerStay, touch.pair, &touch);
    }
    pairs.clear();
    for (auto& [k, touch] : now) pairs.emplace(k, touch.pair);
}

void Physics3DWorld::Impl::dispatch() {
    // Taken out first, so a listener that causes another step fills a fresh list instead of the
    // one being walked.
    auto list = std::move(events);
    events.clear();
    for (const Pending& e : list) {
        deliver(e, true);
        deliver(e, false);
    }
}

// Sends one side its view of the event. Listeners on the collider's object come first, then those
// on its body's object if that is a different one.
void Physics3DWorld::Impl::deliver(const Pending& e, bool toA) {
    Collider* self = (toA ? e.a : e.b).get();
    if (!self) return;
    const bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay || e.kind == Kind::TriggerExit;
    // Trigger callbacks take the other collider by reference, so they are dropped when it is gone;
    // collision callbacks still run with a null handle.
    if (trigger && !(toA ? e.b : e.a)) return;
    // Gathered as handles before the first call, since a callback may destroy components or change
    // the list being read.
    std::vector<Handle<Component>> receivers;
    auto collect = [&](SceneObject* o) {
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (dynamic_cast<ContactListener*>(o->componentAt(i))) receivers.emplace_back(o->componentAt(i));
    };
    collect(self->objectPtr());
    Rigidbody* selfBody = (toA ? e.bodyA : e.bodyB).get();
    if (selfBody && selfBody->objectPtr() != self->objectPtr()) collect(selfBody->objectPtr());
    if (receivers.empty()) return;

    Collision info;
    if (!trigger) {
        info.collider = toA ? e.b : e.a;
        info.ownCollider = self;
        info.rigidbody = toA ? e.bodyB : e.bodyA;
        info.contacts = e.points;
        // Stored normals point from b towards a; negating them for b makes them point towards the
        // receiver on either side.
        if (!toA)
            for (auto& cp : info.contacts) cp.normal = -cp.normal;
        // The other side's velocity minus the receiver's: with A at 3 and B at 1 along x, A is
        // told -2 and B is told 2.
        info.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
    for (auto& h : receivers) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* l = dynamic_cast<ContactListener*>(c);
        Collider* other = (toA ? e.b : e.a).get();
        if (trigger && !other) break;
        switch (e.kind) {
        case Kind::CollisionEnter: l->onCollisionEnter(info); break;
        case Kind::CollisionExit: l->onCollisionExit(info); break;
        case Kind::TriggerEnter: l->onTriggerEnter(*other); break;
        case Kind::TriggerStay: l->onTriggerStay(*other); break;
        case Kind::TriggerExit: l->onTriggerExit(*other); break;
        }
    }
}

// ---- Physics3DWorld ----------------------------------------------------------------------------------

Physics3DWorld::Physics3DWorld(Engine& engine) : impl_(std::make_unique<Impl>(*this, engine)) {}
Physics3DWorld::~Physics3DWorld() = default;

Vec3 Physics3DWorld::gravity() const { return impl_->gravity; }

void Physics3DWorld::setGravity(Vec3 g) {
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
    // Bullet only updates awake bodies; sleeping ones would wake up under the old gravity.
    for (Rigidbody* rb : impl_->bodies) {
        if (!rb->useGravity_ || rb->kinematic_) continue;
        rb->body_->setGravity(toBt(g));
        rb->body_->activate(true);
    }
}

std::uint64_t Physics3DWorld::stepCount() const { return impl_->steps; }
void Physics3DWorld::syncFromScene() { impl_->sync(); }

void Physics3DWorld::step(float dt) {
    // Written this way round so that NaN is rejected along with zero and negative values.
    if (!(dt > 0)) return;
    impl_->sync();
    impl_->world.stepSimulation(dt, 0); // one step of exactly dt: the frame loop already fixes the step
    // Counted before dispatch, so listeners that read stepCount see the number of the step they
    // are told about.
    ++impl_->steps;
    impl_->afterStep();
    impl_->dispatch();
}

void Physics3DWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    assert(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount &&
           "Physics3DWorld::ignoreLayerCollision(): layer out of range");
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto set = [&](int r, int c) {
        // Both directions are written to keep the table symmetric: ignoring layers 3 and 5 clears
        // bit 5 of row 3 and bit 3 of row 5.
        if (ignore) impl_->layerCollides[std::size_t(r)] &= ~(1u << c);
        else impl_->layerCollides[std::size_t(r)] |= 1u << c;
    };
    set(a, b);
    set(b, a);
    // Drop cached pairs so that the new rule is applied to objects already overlapping.
    auto* cache = impl_->world.getPairCache();
    for (Rigidbody* rb : impl_->bodies)
        if (auto* proxy = rb->body_->getBroadphaseHandle()) cache->removeOverlappingPairsContainingProxy(proxy, &impl_->dispatcher);
    for (Collider* c : impl_->colliders)
        if (c->ownObject_)
            if (auto* proxy = c->ownObject_->getBroadphaseHandle())
                cache->removeOverlappingPairsContainingProxy(proxy, &impl_->dispatcher);
}

bool Physics3DWorld::layerCollisionIgnored(int a, int b) const {
    // Layers outside the table have no rule and count as colliding.
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (impl_->layerCollides[std::size_t(a)] & (1u << b)) == 0;
}

// Creates the body without a shape and outside Bullet's world; the next sync supplies both through
// rebuildBody.
void Physics3DWorld::addBody(Rigidbody& rb) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.kinematic_ ? 0.f : rb.mass_, nullptr, nullptr);
    rb.body_ = std::make_unique<btRigidBody>(info);
    rb.body_->setUserIndex(Impl::kBodyObject);
    rb.body_->setUserPointer(&rb);
    rb.body_->setWorldTransform(poseOf(rb.transform()));
    // Without this, a kinematic body's first step would derive a velocity from the jump between
    // the default pose and this one.
    rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
    rb.body_->setLinearVelocity(toBt(rb.velocity_));
    // Stored in degrees per second, while Bullet uses radians: 180 becomes about 3.14.
    rb.body_->setAngularVelocity(toBt(glm::radians(rb.angularVelocity_)));
    rb.syncedRevision_ = rb.transform().revision();
    rb.shapeDirty_ = true;
    impl_->bodies.push_back(&rb);
    // The new body may be nearer to some colliders than the one they are attached to now.
    impl_->attachDirty = true;
}

void Physics3DWorld::removeBody(Rigidbody& rb) {
    if (!rb.body_) return;
    // Searches all colliders rather than rb.colliders_, which leaves out the triggers attached to
    // this body.
    for (Collider* c : impl_->colliders)
        if (c->attached_ == &rb) {
            impl_->removeOwnObject(*c);
            c->attached_ = nullptr;
            c->built_ = false;
        }
    rb.colliders_.clear();
    rb.childOwner_.clear();
    // Saved before the body is destroyed, so that addBody can carry the motion on if the component
    // returns.
    rb.velocity_ = fromBt(rb.body_->getLinearVelocity());
    rb.angularVelocity_ = glm::degrees(fromBt(rb.body_->getAngularVelocity()));
    if (rb.body_->isInWorld()) impl_->world.removeRigidBody(rb.body_.get());
    rb.body_.reset();
    rb.shape_.reset();
    std::erase(impl_->bodies, &rb);
    // The freed colliders then look for the next body above them, or become static scenery.
    impl_->attachDirty = true;
}

void Physics3DWorld::addCollider(Collider& c) {
    // An id, once given, survives removal and re-adding; 0 stands for none, and numbering starts
    // at 1.
    if (!c.id_) c.id_ = impl_->nextId++;
    c.built_ = false;
    impl_->colliders.push_back(&c);
    impl_->attachDirty = true;
}

void Physics3DWorld::removeCollider(Collider& c) {
    impl_->removeOwnObject(c);
    if (Rigidbody* rb = c.attached_)
        if (std::erase(rb->colliders_, &c)) impl_->takeOut(*rb);
    c.pieces_.clear();
    c.attached_ = nullptr;
    c.built_ = false;
    std::erase(impl_->colliders, &c);
}

void Physics3DWorld::ignoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    const LayerTable& layers = impl_->engine.layers();
    // Both names are looked up before a rule changes, so an unknown one throws with the table
    // untouched.
    ignoreLayerCollision(layers.number(a), layers.number(b), ignore);
}

bool Physics3DWorld::layerCollisionIgnored(std::string_view a, std::string_view b) const {
    const LayerTable& layers = impl_->engine.layers();
    return layerCollisionIgnored(layers.number(a), layers.number(b));
}

} // namespace lt
