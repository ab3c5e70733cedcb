/*
 * Creates the 2D world as an engine service, hooks its step to the fixed phase and names the
 * component types for the registry.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Engine.h"

namespace lt {

Physics2DWorld& installPhysics2D(Engine& engine) {
    // A second call returns here, so the phase callback is added once and the world steps once per
    // fixed step.
    if (auto* w = engine.service<Physics2DWorld>()) return *w;
    // The engine holds the world, which the step callback captures by reference.
    auto& world = engine.ownService(std::make_shared<Physics2DWorld>(engine));
    // Runs after the components' fixedUpdate of the same step, so forces they apply take effect now.
    engine.onPhase(Phase::FixedStep, 0, [&world](Engine& e) { world.step(e.time().deltaTime); });
    return world;
}

void registerPhysics2DTypes(Engine& engine) {
    TypeRegistry& r = engine.types();
    r.add<PhysicsMaterial2D>("PhysicsMaterial2D");
    r.add<Rigidbody2D>("Rigidbody2D");
    r.add<Collider2D>("Collider2D");
    r.add<CircleCollider2D, Collider2D>("CircleCollider2D");
    r.add<BoxCollider2D, Collider2D>("BoxCollider2D");
    r.add<CapsuleCollider2D, Collider2D>("CapsuleCollider2D");
    r.add<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    r.add<EdgeCollider2D, Collider2D>("EdgeCollider2D");
    r.add<TargetJoint2D>("TargetJoint2D");
}

} // namespace lt
