/*
 * Exercises a particle system through the headless harness, whose virtual clock makes each run
 * repeatable. Objects are switched off while their fields are set, then switched on, since
 * activation is what starts play and fires the burst. Checks then read the live particles after
 * stepping time: motion against the closed-form throw, seeded runs against each other, and counts
 * against the cap, the rate and the effects of hiding or stopping.
 */
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/world3d/ParticleSystem.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

struct ParticleTest : ::testing::Test {
    Harness h;
    ParticleSystem* make(int seed = 1, bool playOnAwake = true) {
        SceneObject* o = h.engine().createObject("Burst");
        o->setActive(false); // set the fields before it wakes and plays
        auto* p = o->addComponent<ParticleSystem>();
        p->seed = seed;
        p->playOnAwake = playOnAwake;
        o->setActive(true);
        return p;
    }
};

TEST_F(ParticleTest, BurstFliesUnderGravityAndDiesAfterItsLifetime) {
    SceneObject* o = h.engine().createObject("Fountain");
    o->transform().setPosition({1, 2, 0});
    o->setActive(false);
    auto* p = o->addComponent<ParticleSystem>();
    p->burstCount = 10;
    // With no randomness and no spread, the front particle can be checked against exact formulas.
    p->randomness = 0;
    p->spreadAngle = 0; // straight up
    p->startSpeed = 5;
    p->startLifetime = 1;
    p->gravityModifier = 2;
    o->setActive(true);
    EXPECT_EQ(p->particleCount(), 10u);
    h.advance(0.5); // 30 frames of the virtual clock
    ASSERT_EQ(p->particleCount(), 10u);
    const Particle& q = p->particles().front();
    // Explicit Euler over the frames lands close to the exact throw.
    const float t = 0.5f, g = 2 * ParticleSystem::kGravity;
    // Constant acceleration sums exactly over frames, so velocity gets a tight tolerance; position
    // carries the per-frame stepping error and gets a looser one.
    EXPECT_NEAR(q.velocity.y, 5 - g * t, 1e-3f);
    EXPECT_NEAR(q.position.y, 2 + 5 * t - 0.5f * g * t * t, 0.1f);
    EXPECT_NEAR(q.position.x, 1, 1e-5f);
    // Fading towards endColor (transparent white) and counting down to nothing.
    EXPECT_NEAR(p->colorOf(q).a, 0.5f, 0.02f);
    EXPECT_TRUE(p->isPlaying()); // the one-second cycle is not over yet
    // Total time is now 1.05 s, just past the 1 s lifetime.
    h.advance(0.55);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, SameSeedSameParticlesAndEmissionRespectsItsLimits) {
    ParticleSystem* a = make(42);
    ParticleSystem* b = make(42);
    ParticleSystem* c = make(43);
    h.advance(0.3);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    // The count assertion above keeps the shared index in range for both systems.
    for (std::size_t i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].color, b->particles()[i].color);
    }
    EXPECT_NE(a->particles().front().position, c->particles().front().position);

    a->maxParticles = 25;
    // The cap covers particles already alive, so the request for 100 stops at a total of 25.
    a->emit(100);
    EXPECT_EQ(a->particleCount(), 25u);
    a->clear();
    a->looping = true;
    // With no burst and a 10 s lifetime, only the rate decides the count: 40 per second x 0.5 s =
    // 20, give or take one at a frame edge.
    a->burstCount = 0;
    a->rateOverTime = 40;
    a->startLifetime = 10;
    a->maxParticles = 1000;
    a->stop();
    a->play();
    h.advance(0.5);
    EXPECT_NEAR(double(a->particleCount()), 20, 1);
}

TEST_F(ParticleTest, HidingClearsAndShowingAgainReplaysTheBurst) {
    ParticleSystem* p = make();
    EXPECT_EQ(p->particleCount(), 20u);
    h.advance(0.2);
    // Taken as a copy, because hiding the object empties the particle list.
    const Vec3 flown = p->particles().front().position;
    p->object().setActive(false);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->isPlaying());
    p->object().setActive(true); // a pool shows it again: the same burst from the start
    EXPECT_EQ(p->particleCount(), 20u);
    h.advance(0.2);
    EXPECT_EQ(p->particles().front().position, flown);

    ParticleSystem* idle = make(1, false);
    EXPECT_EQ(idle->particleCount(), 0u);
    idle->play();
    EXPECT_TRUE(idle->isPlaying());
    EXPECT_EQ(idle->particleCount(), 20u);
    idle->stop(true);
    EXPECT_EQ(idle->particleCount(), 0u);
}

} // namespace
} // namespace lt
