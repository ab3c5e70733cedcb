#include "engine/physics3d/Physics3D.h"

#include "engine/core/Engine.h"

namespace lt {

Physics3DWorld& installPhysics3D(Engine& engine) {
    if (auto* w = engine.service<Physics3DWorld>()) return *w;
    auto& world = engine.ownService(std::make_shared<Physics3DWorld>(engine));
    // After the 2D world (priority 0) and after the components' fixedUpdate of the same step.
    engine.onPhase(Phase::FixedStep, 1, [&world](Engine& e) { world.step(e.time().deltaTime); });
    return world;
}

void registerPhysics3DTypes(Engine& engine) {
    TypeRegistry& r = engine.types();
    r.add<Rigidbody>("Rigidbody");
    r.add<Collider>("Collider");
    r.add<BoxCollider, Collider>("BoxCollider");
    r.add<SphereCollider, Collider>("SphereCollider");
    r.add<CompoundCollider, Collider>("CompoundCollider");
    r.add<MeshCollider, Collider>("MeshCollider");
}

} // namespace lt
