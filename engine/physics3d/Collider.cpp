/*
 * Registers a collider with the 3D physics world while it is enabled and marks its shapes stale
 * when a parameter changes. Setters build nothing themselves: they go through rebuild, which just
 * clears built_, so several changes in a row cost no more than one.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/ShapeFactory3D.h"

namespace lt {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::onEnable() {
    world_ = engine().service<Physics3DWorld>();
    if (!world_) {
        logger().error(typeName() + " on " + object().path() + ": no 3D physics world is installed");
        return;
    }
    world_->addCollider(*this);
}

void Collider::onDisable() {
    if (world_) world_->removeCollider(*this);
    world_ = nullptr;
}

void Collider::setTrigger(bool on) {
    // Setting the same value again must not force a rebuild.
    if (on == trigger_) return;
    trigger_ = on;
    rebuild();
}

void Collider::setCenter(Vec3 c) {
    center_ = c;
    rebuild();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Scene changes may not have reached attached_ yet, so the world syncs before it is read.
    // Without a world the stored pointer is returned as it is.
    if (world_) world_->syncFromScene();
    return attached_;
}

void Collider::rebuild() { built_ = false; }

void Collider::describe(TypeBuilder<Collider>& t) {
    t.property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("center", &Collider::center, &Collider::setCenter);
}

} // namespace lt
