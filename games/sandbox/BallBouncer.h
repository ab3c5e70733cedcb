#pragma once
// The bouncing ball of the 3D sandbox: whenever it lands on something from above, it leaves again
// straight up at `bounceSpeed` (a fixed height, whatever it fell from) and splashes the particle system
// of its `splash` object at the contact.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics3d/ContactListener.h"

namespace lt {

class BallBouncer final : public Component, public ContactListener {
public:
    float bounceSpeed = 6;
    Handle<SceneObject> splash;

    static void describe(TypeBuilder<BallBouncer>& t) {
        t.field("bounceSpeed", &BallBouncer::bounceSpeed).field("splash", &BallBouncer::splash);
    }
    void onCollisionEnter(const Collision& c) override;

    int bounces() const { return bounces_; }

private:
    int bounces_ = 0;
};

} // namespace lt
