/*
 * Answers a landing by replacing the body's vertical velocity, keeping the sideways part, and
 * counts it even when no splash object is set.
 */
#include "games/sandbox/BallBouncer.h"

#include "engine/core/SceneObject.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/world3d/ParticleSystem.h"

namespace lt {

void BallBouncer::onCollisionEnter(const Collision& c) {
    // For a unit normal, 0.5 accepts surfaces tilted up to 60 degrees from level.
    if (c.contacts.empty() || c.contacts.front().normal.y < 0.5f) return; // a side hit, not a landing
    auto* body = object().getComponent<Rigidbody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    body->setVelocity({v.x, bounceSpeed, v.z});
    ++bounces_;
    if (SceneObject* s = splash.get()) {
        s->transform().setPosition(c.contacts.front().point);
        if (auto* p = s->getComponent<ParticleSystem>()) p->restart();
    }
}

} // namespace lt
