#pragma once
// Internal: the Bullet side of Physics3DWorld, shared by the world's source files.
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/ShapeFactory3D.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace lt {

class Engine;

struct Physics3DWorld::Impl final : btOverlapFilterCallback {
    // What a Bullet collision object stands for (its user index).
    static constexpr int kBodyObject = 1;
    static constexpr int kColliderObject = 2;

    Impl(Physics3DWorld& owner, Engine& engine);
    ~Impl() override;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    struct Pair {
        Handle<Collider> a, b; // a has the smaller id
        bool sensor = false;
    };
    enum class Kind { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
    struct Pending {
        Kind kind;
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
        std::vector<ContactPoint> points; // normals point from b towards a
        Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };

    void sync();
    void resolveAttachments();
    void syncCollider(Collider& c);
    void rebuildBody(Rigidbody& rb);
    void syncBodyPose(Rigidbody& rb);
    void removeOwnObject(Collider& c);
    /// Takes a body out of Bullet's world before pieces of its compound change; rebuilt at the next sync.
    void takeOut(Rigidbody& rb);
    void afterStep();
    void dispatch();
    void deliver(const Pending& e, bool toA);

    static Collider* colliderAt(const btCollisionObject* o, int childIndex);
    static int layerOf(const btCollisionObject* o);
    static Rigidbody* bodyOf(const btCollisionObject* o);
    static std::uint64_t idOf(const Collider& c) { return c.id_; }
    static std::pair<std::uint64_t, std::uint64_t> key(const Collider& a, const Collider& b) {
        return a.id_ < b.id_ ? std::make_pair(a.id_, b.id_) : std::make_pair(b.id_, a.id_);
    }
    bool accepts(const Collider& c, std::uint32_t mask) const;

    Physics3DWorld& owner;
    Engine& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Vec3 gravity = kDefaultGravity;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    bool attachDirty = true;
    std::uint64_t nextId = 1;
    std::uint64_t steps = 0;
    std::array<std::uint32_t, kLayerCount> layerCollides;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs; // touching after the last step
    std::vector<Pending> events;
};

} // namespace lt
