#pragma once
// Internal: the Box2D side of Physics2DWorld, shared by the world's source files.
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TargetJoint2D.h"

#include <box2d/box2d.h>

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace lt {

class Engine;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

struct Physics2DWorld::Impl final : b2ContactListener, b2ContactFilter {
    Impl(Physics2DWorld& owner, Engine& engine);

    // Contact bookkeeping per collider pair, keyed by registration ids so iteration is deterministic.
    struct Pair {
        Handle<Collider2D> a, b; // a has the smaller id
        int touching = 0;        // Box2D contacts (shape pieces) currently touching
        bool sensor = false;
        bool fresh = true;       // began in the step being processed
    };
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Pending {
        Kind kind;
        Handle<Collider2D> a, b;
        Handle<Rigidbody2D> bodyA, bodyB;
        std::vector<ContactPoint2D> points; // normals point from b towards a
        Vec2 velocityA{0, 0}, velocityB{0, 0};
    };

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void sync();
    void resolveAttachments();
    void syncBodyPose(Rigidbody2D& rb);
    void syncCollider(Collider2D& c);
    void rebuildFixtures(Collider2D& c, b2Body& body, const ShapeFrame2D& frame);
    void destroyFixtures(Collider2D& c);
    void syncConstraints(Rigidbody2D& rb);
    void syncJoint(TargetJoint2D& j);
    void destroyJoint(TargetJoint2D& j);
    void afterStep();
    void queueEnd(const Pair& p);
    void dispatch();
    void deliver(const Pending& e, bool toA);
    void refilter(Collider2D& c);

    static std::uint64_t idOf(const Collider2D& c) { return c.id_; }
    static std::pair<std::uint64_t, std::uint64_t> key(const Collider2D& a, const Collider2D& b) {
        return a.id_ < b.id_ ? std::make_pair(a.id_, b.id_) : std::make_pair(b.id_, a.id_);
    }

    Physics2DWorld& owner;
    Engine& engine;
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ground = nullptr; // joints that pull towards world points hang on this
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<TargetJoint2D*> joints;
    bool attachDirty = true;
    std::uint64_t nextId = 1;
    std::uint64_t steps = 0;
    std::array<std::uint32_t, kLayerCount> layerCollides; // bit b of entry a: layers a and b collide
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;
    std::vector<Pending> events;
};

} // namespace lt
