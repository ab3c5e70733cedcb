/*
 * Accumulates frame time and turns each full interval into one ball made of a mesh, a circle
 * collider and a dynamic body. Direct calls to drop() share the same ball list, limit and random
 * sequence as the timed ones, so an extra call shifts what later drops look like.
 */
#include "games/sandbox/CircleDropper.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"

#include <algorithm>

namespace lt {

void CircleDropper::describe(TypeBuilder<CircleDropper>& t) {
    t.field("interval", &CircleDropper::interval).field("maxCircles", &CircleDropper::maxCircles);
    t.field("minRadius", &CircleDropper::minRadius).field("maxRadius", &CircleDropper::maxRadius);
    t.field("spreadX", &CircleDropper::spreadX).field("bounciness", &CircleDropper::bounciness);
    t.field("palette", &CircleDropper::palette).field("seed", &CircleDropper::seed);
}

// The low bit is forced on because a xorshift state of zero would stay zero for good; seed 0 gives
// state 1.
void CircleDropper::start() { rng_ = std::uint32_t(seed) * 2654435761u | 1u; }

// The top 24 bits fit a float exactly, so the result lies in [0, 1).
float CircleDropper::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_ >> 8) / float(1u << 24);
}

void CircleDropper::update() {
    // Also turns away NaN; an interval of zero would keep the loop below from ending.
    if (!(interval > 0)) return;
    clock_ += engine().time().deltaTime;
    // A long frame catches up: 1.2 seconds at an interval of 0.5 drops two balls and carries 0.2
    // over.
    while (clock_ >= interval) {
        clock_ -= interval;
        drop();
    }
}

SceneObject* CircleDropper::drop() {
    // Balls destroyed elsewhere must go first, or they would count towards the limit.
    std::erase_if(circles_, [](const Handle<SceneObject>& h) { return !h.get(); });
    while (!circles_.empty() && int(circles_.size()) >= std::max(maxCircles, 1)) {
        engine().destroy(circles_.front().get());
        circles_.erase(circles_.begin());
    }
    // One material is shared by the balls, so bounciness is read when it is made, not per drop.
    if (!material_.get()) {
        SceneObject* m = engine().createObject("BallMaterial", &object());
        auto* pm = m->addComponent<PhysicsMaterial2D>();
        pm->setBounciness(bounciness);
        material_ = Handle<SceneObject>(m);
    }
    const float r = minRadius + (maxRadius - minRadius) * random01();
    const float x = (random01() * 2 - 1) * spreadX;
    SceneObject* o = engine().createObject("Ball" + std::to_string(++made_));
    o->transform().setPosition(transform().position() + Vec3(x, 0, 0));
    auto* mesh = o->addComponent<MeshFilter>();
    mesh->shape = MeshShape::Sphere;
    mesh->radius = r;
    mesh->segments = 20;
    auto* look = o->addComponent<MeshRenderer>();
    // With four colours, 0.6 gives 2.4 and so index 2. An empty palette takes no random number.
    if (!palette.empty()) look->color = palette[std::min(std::size_t(random01() * float(palette.size())), palette.size() - 1)];
    auto* c = o->addComponent<CircleCollider2D>();
    c->setRadius(r);
    c->setMaterial(Handle<PhysicsMaterial2D>(material_.get()->getComponent<PhysicsMaterial2D>()));
    o->addComponent<Rigidbody2D>()->setUseAutoMass(true);
    circles_.emplace_back(o);
    return o;
}

} // namespace lt
