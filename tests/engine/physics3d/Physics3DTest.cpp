/*
 * Builds small 3D scenes, runs the clock forward and checks what a game can observe: resting
 * heights, contact and trigger events, ray hits, layer rules and bodies loaded from a scene
 * document. Tests using World3DFixture place objects with its helpers, call h.advance and then
 * compare transforms, log counts or query results. ContactLog3D components collect events during
 * the advance, so they are attached before the clock moves. Ray queries go straight to world and
 * need no advance. The determinism test builds its own engine on each run and compares hashes of
 * the final positions.
 */
#include "World3DFixture.h"

#include "engine/core/SceneDocument.h"

#include <cmath>
#include <stdexcept>

using namespace lt;
using lt::test::ContactLog3D;
using lt::test::World3DFixture;

namespace {

using Physics3D = World3DFixture;

TEST_F(Physics3D, BodiesComeToRestOnTheGroundAtTheirTrueSize) {
    staticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}); // top face at y = 0
    auto* sphere = ball("Sphere", {-4, 3, 0}, 0.5f);
    SceneObject* crate = object("Crate", {0, 3, 0});
    crate->addComponent<Rigidbody>();
    // Full size, not half extents: a height of 0.4 puts the resting centre at y = 0.2, which the
    // check below relies on.
    crate->addComponent<BoxCollider>()->setSize({1, 0.4f, 1});
    SceneObject* small = object("Small", {4, 3, 0});
    small->transform().setLocalScale({0.2f, 0.2f, 0.2f}); // a ball of radius 0.1, like a game ball
    small->addComponent<Rigidbody>();
    small->addComponent<SphereCollider>();
    h.advance(4);
    EXPECT_NEAR(sphere->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->transform().position().y, 0.2f, 0.02f);
    EXPECT_NEAR(small->transform().position().y, 0.1f, 0.02f);
    EXPECT_NEAR(sphere->transform().position().x, -4, 1e-3f);
}

TEST_F(Physics3D, BounceOnCollisionBeginOncePerContactToBothParties) {
    auto* ground = staticBox("Platform1", {0, -0.5f, 0}, {10, 1, 10});
    auto* groundLog = ground->object().addComponent<ContactLog3D>();
    auto* c = ball("Ball", {0, 2, 0}, 0.25f);
    auto* rb = c->object().getComponent<Rigidbody>();
    auto* log = c->object().addComponent<ContactLog3D>();
    // The game's hop: on each landing, zero the velocity and kick it up.
    log->onEntry = [&](const ContactLog3D::Entry& en, const Collision*) {
        if (en.kind != "enter") return;
        // Clearing the fall speed first makes the impulse alone decide the take-off speed, so the
        // hops don't depend on how fast the ball landed.
        rb->setVelocity({0, 0, 0});
        rb->addForce({0, 5, 0}, ForceMode::Impulse);
    };
    h.advance(5);
    const int bounces = log->count("enter");
    // The ball falls 1.75 units in about 0.6 s, then each hop lasts 2 * 5 / 9.81, about 1.02 s.
    // That puts landings near 0.6, 1.6, 2.6, 3.7 and 4.7 s; asking for four leaves slack for step
    // timing.
    EXPECT_GE(bounces, 4);
    EXPECT_EQ(groundLog->count("enter"), bounces);
    EXPECT_EQ(log->count("exit"), bounces); // each landing ends once it hops off
    const auto& first = log->entries.front();
    EXPECT_EQ(first.other, "Platform1");
    EXPECT_NEAR(first.ownPosition.y, first.bodyPosition.y, 1e-6f); // after the step's write-back
    ASSERT_FALSE(first.contacts.empty());
    EXPECT_NEAR(first.contacts.front().normal.y, 1, 1e-3f); // towards the ball
    EXPECT_NEAR(first.contacts.front().point.y, 0, 0.05f);
    // The ground logs the same contact with the normal flipped, since each party sees it pointing
    // towards itself.
    EXPECT_NEAR(groundLog->entries.front().contacts.front().normal.y, -1, 1e-3f);
    // Each hop rises to the same height: v = 5 / 1 kg, h = v² / 2g.
    EXPECT_GT(c->transform().position().y, -0.1f);
}

TEST_F(Physics3D, TriggersReportEnterStayAndExitAndDoNotHold) {
    auto* zone = staticBox("Coins", {0, 0, 0}, {2, 0.5f, 2});
    zone->setTrigger(true);
    auto* zoneLog = zone->object().addComponent<ContactLog3D>();
    auto* c = ball("Ball", {0, 3, 0}, 0.25f);
    auto* log = c->object().addComponent<ContactLog3D>();
    // A trigger riding on a body (a spike on a turning tier) reports to the body's object as well.
    SceneObject* tier = object("Tier", {5, 0, 0});
    // Kinematic keeps the tier at y = 0 while gravity pulls Faller down onto the spike.
    tier->addComponent<Rigidbody>()->setKinematic(true);
    SceneObject* spike = e.createObject("ZhangAi", tier);
    spike->addComponent<BoxCollider>()->setTrigger(true);
    auto* tierLog = tier->addComponent<ContactLog3D>();
    ball("Faller", {5, 3, 0}, 0.25f);
    h.advance(2);
    EXPECT_EQ(log->count("tenter"), 1);
    // How many steps the overlap lasts depends on fall speed and step length, so only a lower
    // bound is fixed, unlike the single enter and exit.
    EXPECT_GE(log->count("tstay"), 1);
    EXPECT_EQ(log->count("texit"), 1);
    EXPECT_EQ(zoneLog->count("tenter"), 1);
    // The zone spans y from -0.25 to 0.25; ending below -1 shows that the ball passed through
    // instead of resting on it.
    EXPECT_LT(c->transform().position().y, -1);
    EXPECT_EQ(tierLog->count("tenter"), 1);
    EXPECT_EQ(tierLog->entries.front().other, "Faller");
}

TEST_F(Physics3D, RaysHonourLayerMasksLengthsAndCompoundPieces) {
    staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10}, 0);
    staticBox("Glass", {0, 2, 0}, {1, 0.2f, 1}, 9);
    auto* pick = staticBox("Pick", {0, 4, 0}, {1, 1, 1}, 10);
    pick->setTrigger(true);
    SceneObject* ring = object("Ring", {3, 0, 0}, 0);
    auto* compound = ring->addComponent<CompoundCollider>();
    // Each box is centre, size and Euler angles in degrees, relative to Ring at x = 3. The lower
    // piece is centred at x = 2 with its top at 0.6, so a ray from y = 10 travels 9.4; the upper
    // one at x = 4 tops out at 1.6, giving 8.4. Turned 45°, the upper piece meets a ray along x
    // with its corner, 0.25 * sqrt(2) before its centre.
    compound->setBoxes({{{-1, 0.5f, 0}, {0.5f, 0.2f, 0.5f}, {0, 0, 0}}, {{1, 1.5f, 0}, {0.5f, 0.2f, 0.5f}, {0, 45, 0}}});
    const std::uint32_t all = Physics3DWorld::kAllLayers, floorOnly = 1u << 0, no9 = ~(1u << 9);
    struct Case {
        Vec3 origin, direction;
        float length;
        std::uint32_t mask;
        const char* hit;
        float at;
    } cases[] = {
        {{0, 10, 0}, {0, -1, 0}, Physics3DWorld::kInfinity, all, "Pick", 5.5f},
        {{0, 10, 0}, {0, -1, 0}, Physics3DWorld::kInfinity, 1u << 9, "Glass", 7.9f},
        {{0, 10, 0}, {0, -1, 0}, Physics3DWorld::kInfinity, floorOnly, "Floor", 10},
        {{0, 10, 0}, {0, -1, 0}, 9.5f, floorOnly, "-", 0},                 // too short
        {{0, 1, 0}, {0, -2, 0}, 1024, no9, "Floor", 1},                    // direction need not be unit
        {{0, 1, 0}, {0, 1, 0}, 0.5f, all, "-", 0},
        {{2, 10, 0}, {0, -1, 0}, Physics3DWorld::kInfinity, all, "Ring", 9.4f}, // lower piece
        {{4, 10, 0}, {0, -1, 0}, Physics3DWorld::kInfinity, all, "Ring", 8.4f}, // upper piece
        {{3, 10, 0}, {0, -1, 0}, Physics3DWorld::kInfinity, floorOnly, "Floor", 10}, // between the pieces
        {{-9, 0.5f, 0}, {1, 0, 0}, Physics3DWorld::kInfinity, all, "Ring", 10.75f},
        {{-9, 1.5f, 0}, {1, 0, 0}, Physics3DWorld::kInfinity, all, "Ring", 13 - 0.25f * std::sqrt(2.f)}, // turned 45°
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hit) + " at " + std::to_string(c.at));
        auto hit = world.raycast(c.origin, c.direction, c.length, c.mask);
        // A miss reads as "-", so rows expecting no hit go through the same comparison.
        EXPECT_EQ(hit && hit->collider ? hit->collider->objectPtr()->name() : "-", c.hit);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.at, 1e-2f); // Bullet's convex ray test is this exact
        }
    }
    // Hits come back nearest first: Pick, the trigger, at 5.5, then Glass at 7.9 and Floor at 10.
    // Indices 1 and 2 below depend on that order.
    auto down = world.raycastAll({0, 10, 0}, {0, -1, 0});
    ASSERT_EQ(down.size(), 3u);
    EXPECT_EQ(down[1].collider->objectPtr()->name(), "Glass");
    EXPECT_NEAR(down[2].normal.y, 1, 1e-4f);
    world.queriesHitTriggers = false;
    EXPECT_EQ(world.raycast({0, 10, 0}, {0, -1, 0})->collider->objectPtr()->name(), "Glass");
    // The segment stops at y = 5, above even Pick's top at 4.5, so it ends before reaching
    // anything.
    EXPECT_FALSE(world.linecast({0, 10, 0}, {0, 5, 0}).has_value());
    // A length that is not a number must yield no hit rather than count as unlimited.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, -1, 0}, NAN).has_value());
}

TEST_F(Physics3D, LayerRulesKinematicSwitchesFreezesAndGravityReset) {
    staticBox("Ground", {0, -0.5f, 0}, {40, 1, 40}, 0);
    auto* ghost = ball("Ghost", {-3, 1, 0}, 0.5f, 8);
    auto* held = ball("Held", {0, 2, 0}, 0.5f);
    auto* slider = ball("Slider", {3, 0.5f, 0}, 0.5f);
    auto* heldBody = held->object().getComponent<Rigidbody>();
    auto* sliderBody = slider->object().getComponent<Rigidbody>();
    ASSERT_TRUE(e.layers().define("Dog", 8));
    world.ignoreLayerCollision("Dog", "Default");
    // The rule was set as (Dog, Default) and is asked as (0, 8), so it has to hold in either
    // order.
    EXPECT_TRUE(world.layerCollisionIgnored(0, 8));
    EXPECT_THROW(world.ignoreLayerCollision("Dog", "Doge"), std::invalid_argument);
    heldBody->setKinematic(true);
    // The velocity set next has an x part of 5, which the frozen axis must swallow while the z
    // part still moves the ball.
    sliderBody->setConstraints(RigidbodyConstraints::kFreezePositionX | RigidbodyConstraints::kFreezeRotation);
    sliderBody->setVelocity({5, 0, 1});
    h.advance(1);
    // Ghost is on layer 8, which now ignores the ground's layer 0, so it drops through instead of
    // resting at 0.5.
    EXPECT_LT(ghost->transform().position().y, -1);
    EXPECT_FLOAT_EQ(held->transform().position().y, 2);
    EXPECT_NEAR(slider->transform().position().x, 3, 1e-4f);
    EXPECT_GT(slider->transform().position().z, 0.05f); // free to slide along z (friction slows it)

    heldBody->setKinematic(false);
    h.advance(2);
    EXPECT_NEAR(held->transform().position().y, 0.5f, 0.02f);

    // A game turned gravity around; resetting it reaches bodies asleep on the ground too.
    world.setGravity({0, 9.81f, 0});
    h.advance(0.5);
    // Half a second at 9.81 upwards lifts the ball by about 1.2, from 0.5 to about 1.7. A body
    // left asleep would still be at 0.5.
    EXPECT_GT(held->transform().position().y, 1);
    world.setGravity(Physics3DWorld::kDefaultGravity);
    h.advance(3);
    EXPECT_NEAR(held->transform().position().y, 0.5f, 0.02f);
}

TEST_F(Physics3D, StaticCollidersMovedByTheirTransformCarryTheirNewPose) {
    // The tiers of a turning stack are static colliders under a parent that code rotates.
    SceneObject* stack = object("Stack", {0, 0, 0});
    SceneObject* arm = e.createObject("Arm", stack);
    arm->transform().setLocalPosition({2, 0, 0});
    arm->addComponent<BoxCollider>();
    EXPECT_TRUE(world.raycast({2, 5, 0}, {0, -1, 0}).has_value());
    stack->transform().setEulerAngles({0, 90, 0}); // the arm swings to z = -2
    // No advance runs between the rotation and these rays, so the query itself has to see the new
    // pose.
    EXPECT_FALSE(world.raycast({2, 5, 0}, {0, -1, 0}).has_value());
    EXPECT_TRUE(world.raycast({0, 5, -2}, {0, -1, 0}).has_value());
    auto* c = ball("Ball", {0, 3, -2}, 0.25f);
    h.advance(2);
    // The arm's box reaches y = 0.5 and the ball's radius adds 0.25.
    EXPECT_NEAR(c->transform().position().y, 0.75f, 0.02f);
}

TEST_F(Physics3D, ScenesAuthorBodiesAndColliders) {
    const char* doc = R"({ "objects": [
      { "name": "Floor", "components": [ { "type": "MeshCollider",
          "points": [[-5,-1,-5],[5,-1,-5],[5,-1,5],[-5,-1,5],[-5,0,-5],[5,0,-5],[5,0,5],[-5,0,5]] } ] },
      { "name": "Cage", "position": [0, 3, 0], "components": [
          { "type": "Rigidbody", "mass": 2, "drag": 0.1, "constraints": 56 },
          { "type": "CompoundCollider", "boxes": [ { "center": [0, 0, 0], "size": [1, 0.5, 1] } ],
            "hulls": [ { "points": [[0,0.25,0],[0.3,0.25,0],[0,0.25,0.3],[0,0.6,0]] } ] } ] } ] })";
    auto r = buildSceneDocument(e, doc, "cage.json", e.activeScene());
    ASSERT_TRUE(r.ok) << r.error;
    auto* cage = e.find("Cage");
    EXPECT_FLOAT_EQ(cage->getComponent<Rigidbody>()->mass(), 2);
    EXPECT_TRUE(cage->getComponent<Rigidbody>()->freezeRotation());
    h.advance(3);
    // The lowest part of the cage is its box, 0.25 below the origin; the hull starts 0.25 above it
    // and never touches the floor.
    EXPECT_NEAR(cage->transform().position().y, 0.25f, 0.03f);
}

// Same scene, same steps, same state: bit for bit between runs, and the recorded hash (positions
// quantised to 1e-4) across builds.
std::uint64_t stepPile3D() {
    // A harness of its own, not the fixture's, gives every call a fresh engine with nothing
    // carried over from an earlier run.
    Harness h;
    Engine& e = h.engine();
    installPhysics3D(e);
    SceneObject* ground = e.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<BoxCollider>()->setSize({20, 1, 20});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 20; ++i) {
        SceneObject* o = e.createObject("B" + std::to_string(i));
        // Four bodies to a layer, five layers. For i = 7 this gives x = 3 * 0.6 - 1 = 0.8, y = 1 +
        // 1.1 = 2.1 and z = 0.3; being odd, that body is a sphere.
        o->transform().setPosition({float(i % 4) * 0.6f - 1, 1 + float(i / 4) * 1.1f, float(i % 3) * 0.3f});
        o->transform().setEulerAngles({float(i) * 7, float(i) * 13, 0});
        bodies.push_back(o->addComponent<Rigidbody>());
        if (i % 2) o->addComponent<SphereCollider>()->setRadius(0.3f);
        else o->addComponent<BoxCollider>()->setSize({0.5f, 0.4f, 0.6f});
    }
    h.advance(3);
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float f) {
        // Rounding drops differences well below 1e-4: 0.30004 becomes 3000, the same as 0.3. A
        // value near a rounding boundary can still flip on a tiny change.
        const std::int64_t v = std::llround(double(f) * 1e4);
        // Bytes are taken by shifting, lowest first, so the result doesn't depend on the machine's
        // byte order. Each multiply carries earlier bytes forward, which makes the order of bodies
        // and axes part of the hash.
        for (int b = 0; b < 8; ++b) hash = (hash ^ std::uint64_t((v >> (8 * b)) & 0xFF)) * 1099511628211ull;
    };
    for (Rigidbody* rb : bodies) {
        const Vec3 p = rb->position();
        mix(p.x);
        mix(p.y);
        mix(p.z);
    }
    return hash;
}

TEST(Determinism3D, SameSceneSameStepsSameState) {
    const std::uint64_t a = stepPile3D();
    EXPECT_EQ(a, stepPile3D());
    // This value is tied to the scene, the three seconds, the body order and the hash constants in
    // stepPile3D; a deliberate change to one of them calls for recording it anew.
    EXPECT_EQ(a, 17800216823832092533ull) << "golden hash";
}

} // namespace
