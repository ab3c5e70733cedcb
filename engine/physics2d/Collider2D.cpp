/*
 * Ties a collider's life cycle to the 2D world: enabling registers it, disabling unregisters it,
 * destroying drops its ignored pairs. The shape setters only mark the shapes stale, and the world
 * rebuilds them at its next sync. Queries made here therefore sync first, then read the attachment
 * or the fixtures.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DWorld.h"

#include <box2d/box2d.h>

namespace lt {

Collider2D::~Collider2D() {
    // Unregisters a collider that still owns Box2D objects, so that no fixture keeps pointing at
    // freed memory.
    if (world_ && (ownBody_ || !fixtures_.empty())) world_->removeCollider(*this);
}

void Collider2D::onEnable() {
    world_ = engine().service<Physics2DWorld>();
    if (!world_) {
        logger().error(typeName() + " on " + object().path() + ": no 2D physics world is installed");
        return;
    }
    world_->addCollider(*this);
}

void Collider2D::onDisable() {
    // world_ stays set so that onDestroy can still reach the ignored pairs.
    if (world_) world_->removeCollider(*this);
}

void Collider2D::onDestroy() {
    if (world_) world_->forgetCollider(*this);
}

void Collider2D::setTrigger(bool on) {
    if (on == trigger_) return;
    trigger_ = on;
    rebuild();
}

void Collider2D::setOffset(Vec2 o) {
    offset_ = o;
    rebuild();
}

void Collider2D::setDensity(float d) {
    density_ = d < 0 ? 0 : d;
    rebuild();
}

// No rebuild: syncCollider notices the other material and retunes friction and bounciness on the
// live fixtures.
void Collider2D::setMaterial(Handle<PhysicsMaterial2D> m) { material_ = m; }

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (world_) world_->syncFromScene();
    return attached_;
}

bool Collider2D::overlapPoint(Vec2 p) const {
    if (!world_) return false;
    world_->syncFromScene();
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

void Collider2D::rebuild() { built_ = false; }

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.property("isTrigger", &Collider2D::isTrigger, &Collider2D::setTrigger)
        .property("offset", &Collider2D::offset, &Collider2D::setOffset)
        .property("density", &Collider2D::density, &Collider2D::setDensity)
        .property("material", &Collider2D::material, &Collider2D::setMaterial);
}

} // namespace lt
