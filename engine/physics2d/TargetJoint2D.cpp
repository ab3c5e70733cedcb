/*
 * Holds the settings of a spring joint and keeps the component registered with the 2D physics
 * world while it is enabled. The world is looked up in onEnable and forgotten in onDisable, so a
 * null world_ means there is nothing to unregister. A new anchor registers the joint again, while
 * the other setters only store values.
 */
#include "engine/physics2d/TargetJoint2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace lt {

TargetJoint2D::~TargetJoint2D() {
    // Covers destruction without a preceding onDisable; after onDisable world_ is null and nothing
    // is removed twice.
    if (world_) world_->removeJoint(*this);
}

void TargetJoint2D::onEnable() {
    world_ = engine().service<Physics2DWorld>();
    if (!world_) {
        logger().error("TargetJoint2D on " + object().path() + ": no 2D physics world is installed");
        return;
    }
    world_->addJoint(*this);
}

void TargetJoint2D::onDisable() {
    if (world_) world_->removeJoint(*this);
    world_ = nullptr;
}

void TargetJoint2D::setAnchor(Vec2 a) {
    anchor_ = a;
    // The anchor is baked into the joint when it is made.
    if (world_) {
        world_->removeJoint(*this);
        world_->addJoint(*this);
    }
}

void TargetJoint2D::setTarget(Vec2 t) {
    target_ = t;
    autoConfigureTarget_ = false;
}

// Negative values are stored as 0, here and in the two setters below.
void TargetJoint2D::setMaxForce(float f) { maxForce_ = f < 0 ? 0 : f; }
void TargetJoint2D::setFrequency(float hz) { frequency_ = hz < 0 ? 0 : hz; }
void TargetJoint2D::setDampingRatio(float r) { dampingRatio_ = r < 0 ? 0 : r; }

void TargetJoint2D::describe(TypeBuilder<TargetJoint2D>& t) {
    t.property("anchor", &TargetJoint2D::anchor, &TargetJoint2D::setAnchor)
        .property("target", &TargetJoint2D::target, &TargetJoint2D::setTarget)
        .property("autoConfigureTarget", &TargetJoint2D::autoConfigureTarget,
                  &TargetJoint2D::setAutoConfigureTarget)
        .property("maxForce", &TargetJoint2D::maxForce, &TargetJoint2D::setMaxForce)
        .property("frequency", &TargetJoint2D::frequency, &TargetJoint2D::setFrequency)
        .property("dampingRatio", &TargetJoint2D::dampingRatio, &TargetJoint2D::setDampingRatio);
}

} // namespace lt
