#include "World2DFixture.h"

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace lt;
using lt::test::World2DFixture;

namespace {

using Bodies2D = World2DFixture;

TEST_F(Bodies2D, ShapesComeToRestOnTheGroundAtTheirTrueSize) {
    staticBox("Ground", {0, -0.5f}, {40, 1}); // top face at y = 0
    auto* circle = ball("Circle", {-6, 3}, 0.5f);
    auto* box = body<BoxCollider2D>("Box", {-2, 3});
    box->setSize({2, 1});
    auto* capsule = body<CapsuleCollider2D>("Capsule", {2, 3});
    capsule->setSize({0.6f, 1.6f});
    capsule->object().getComponent<Rigidbody2D>()->setFreezeRotation(true);
    auto* poly = body<PolygonCollider2D>("Triangle", {6, 3});
    poly->setPath({{-1, 0}, {1, 0}, {0, 1.5f}});
    // A scaled child collider: a 0.5-radius circle on a child scaled by 2 rests 1 above the ground.
    SceneObject* parent = object("Parent", {10, 4});
    parent->addComponent<Rigidbody2D>();
    SceneObject* child = e.createObject("Child", parent);
    child->transform().setLocalScale({2, 2, 1});
    child->addComponent<CircleCollider2D>();

    h.advance(4);
    // Box2D keeps resting shapes within its linear slop (0.005) of each other, plus a polygon skin.
    EXPECT_NEAR(pos(circle).y, 0.5f, 0.02f);
    EXPECT_NEAR(pos(box).y, 0.5f, 0.03f);
    EXPECT_NEAR(pos(capsule).y, 0.8f, 0.03f);
    EXPECT_NEAR(pos(poly).y, 0.0f, 0.03f);
    EXPECT_NEAR(parent->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(pos(circle).x, -6, 1e-3f);
    EXPECT_LT(glm::length(circle->object().getComponent<Rigidbody2D>()->velocity()), 0.05f);
}

TEST_F(Bodies2D, BodyTypesSwitchWhileTheBodyLives) {
    staticBox("Ground", {0, -0.5f}, {40, 1});
    auto* c = ball("Ball", {0, 5});
    auto* rb = c->object().getComponent<Rigidbody2D>();
    h.advance(0.5);
    const float fallen = pos(c).y;
    EXPECT_LT(fallen, 4.0f);

    rb->setBodyType(RigidbodyType2D::Static);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(pos(c).y, fallen);

    // Kinematic: moves at its own velocity, untouched by gravity and by the ground.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity({2, 0});
    h.advance(1);
    EXPECT_NEAR(pos(c).x, 2, 0.05f);
    EXPECT_FLOAT_EQ(pos(c).y, fallen);

    // Dynamic again, with its mass back: it falls and lands.
    rb->setBodyType(RigidbodyType2D::Dynamic);
    rb->setVelocity({0, 0});
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    h.advance(3);
    EXPECT_NEAR(pos(c).y, 0.5f, 0.02f);
}

TEST_F(Bodies2D, KinematicBodyFollowsItsTransformAndPushesWhatIsInTheWay) {
    world.setGravity({0, 0});
    auto* pusher = body<BoxCollider2D>("Pusher", {0, 0});
    pusher->object().getComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* crate = ball("Crate", {1.2f, 0});
    h.step();
    for (int i = 0; i < 30; ++i) {
        pusher->transform().setPosition({0.05f * float(i + 1), 0, 0});
        h.step(2); // 60 fps frames: a fixed step happens at least every other frame
    }
    EXPECT_NEAR(pos(pusher).x, 1.5f, 1e-4f); // the body went where the transform was put
    EXPECT_GT(pos(crate).x, 1.5f + 0.5f + 0.5f - 0.05f); // the crate was pushed ahead of it
}

TEST_F(Bodies2D, ConstraintsFreezeAxesAndRotation) {
    struct Case {
        int constraints;
        bool xFixed, yFixed, rotationFixed;
    } cases[] = {
        {RigidbodyConstraints2D::kFreezePositionX, true, false, false},
        {RigidbodyConstraints2D::kFreezePositionY, false, true, false},
        {RigidbodyConstraints2D::kFreezePosition, true, true, false},
        {RigidbodyConstraints2D::kFreezeRotation, false, false, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto* box = body<BoxCollider2D>("Box" + std::to_string(i), {float(i) * 10, 0});
        auto* rb = box->object().getComponent<Rigidbody2D>();
        rb->setConstraints(c.constraints);
        rb->setVelocity({3, 2});
        rb->setAngularVelocity(90);
        ++i;
    }
    h.advance(1);
    i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        SceneObject* o = e.find("Box" + std::to_string(i));
        const Vec3 p = o->transform().position();
        const float angle = o->getComponent<Rigidbody2D>()->rotation();
        EXPECT_EQ(std::fabs(p.x - float(i) * 10) < 1e-3f, c.xFixed) << p.x;
        EXPECT_EQ(std::fabs(p.y) < 1e-3f, c.yFixed) << p.y;
        EXPECT_EQ(std::fabs(angle) < 1e-3f, c.rotationFixed) << angle;
        ++i;
    }
}

TEST_F(Bodies2D, RebuiltPolygonGivesTheMassAndCentreOfItsNewPath) {
    auto* poly = body<PolygonCollider2D>("Line", {3, 4});
    auto* rb = poly->object().getComponent<Rigidbody2D>();
    rb->setUseAutoMass(true);
    rb->setGravityScale(0);
    poly->setDensity(2);
    // An L of three unit squares (concave): area 3, centroid (5/6, 5/6).
    poly->setPath({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    h.step(3);
    EXPECT_NEAR(rb->mass(), 6, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 5.f / 6, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().y, 5.f / 6, 1e-4f);

    // Rebuilt while the body lives: a 4 x 1 bar, clockwise this time.
    poly->setPath({{-1, 0}, {-1, 1}, {3, 1}, {3, 0}});
    h.step(3);
    EXPECT_NEAR(rb->mass(), 8, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().x, 1, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
    const float autoInertia = rb->inertia(); // bar about its centre: m (w² + h²) / 12
    EXPECT_NEAR(autoInertia, 8 * (16 + 1) / 12.f, 1e-3f);

    // A set mass keeps the shape's centre and scales the inertia with it; a set centre overrides.
    rb->setUseAutoMass(false);
    rb->setMass(2);
    EXPECT_NEAR(rb->mass(), 2, 1e-5f);
    EXPECT_NEAR(rb->inertia(), autoInertia / 4, 1e-3f);
    rb->setCenterOfMass({0.25f, 0.5f});
    EXPECT_NEAR(rb->centerOfMass().x, 0.25f, 1e-5f);
    poly->setPath({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_NEAR(rb->mass(), 2, 1e-5f);
    EXPECT_NEAR(rb->centerOfMass().x, 0.25f, 1e-5f);
    rb->resetCenterOfMass();
    EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-5f);

    // A path with no area leaves the body without shapes (and without a stray default box).
    poly->setPath({{0, 0}, {1, 1}, {2, 2}});
    rb->setUseAutoMass(true);
    EXPECT_EQ(world.overlapPoint({3.5f, 4.5f}), nullptr);
}

TEST_F(Bodies2D, TargetJointPullsTheBodyToItsTarget) {
    world.setGravity({0, 0});
    auto* c = ball("Pointer", {0, 0}, 0.2f);
    auto* joint = c->object().addComponent<TargetJoint2D>();
    h.step();
    EXPECT_EQ(joint->target(), Vec2(0, 0)); // configured at the anchor: no pull yet
    joint->setTarget({3, -2});
    h.advance(2);
    EXPECT_NEAR(pos(c).x, 3, 0.01f);
    EXPECT_NEAR(pos(c).y, -2, 0.01f);
    // A weak force limit only creeps towards a far target.
    joint->setMaxForce(0.5f);
    joint->setTarget({100, -2});
    h.advance(1);
    EXPECT_LT(pos(c).x, 3 + 0.5f * 1 * 1); // a = F / m = 0.5, so at most 0.25 + its coasting
}

// A golden replay: the same scene stepped the same way must give the same state, bit for bit
// between two runs, and the recorded hash (positions quantised to 1e-4) across builds.
std::uint64_t stepPile() {
    Harness h;
    Engine& e = h.engine();
    installPhysics2D(e);
    auto box = [&](const char* n, Vec2 at, Vec2 size, float angle) {
        SceneObject* o = e.createObject(n);
        o->transform().setPosition(Vec3(at, 0));
        o->transform().setEulerAngles({0, 0, angle});
        o->addComponent<BoxCollider2D>()->setSize(size);
    };
    box("Ground", {0, -0.5f}, {20, 1}, 0);
    box("Ramp", {-4, 2}, {6, 0.3f}, -20);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 24; ++i) {
        SceneObject* o = e.createObject("B" + std::to_string(i));
        o->transform().setPosition({-6 + float(i % 6) * 1.1f, 4 + float(i / 6) * 1.2f, 0});
        bodies.push_back(o->addComponent<Rigidbody2D>());
        if (i % 3 == 0) o->addComponent<CircleCollider2D>()->setRadius(0.4f);
        else if (i % 3 == 1) o->addComponent<BoxCollider2D>()->setSize({0.7f, 0.5f});
        else o->addComponent<PolygonCollider2D>()->setPath({{-0.4f, -0.3f}, {0.4f, -0.3f}, {0, 0.5f}});
    }
    h.advance(4);
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](std::int64_t v) {
        for (int b = 0; b < 8; ++b) hash = (hash ^ std::uint64_t((v >> (8 * b)) & 0xFF)) * 1099511628211ull;
    };
    for (Rigidbody2D* rb : bodies) {
        mix(std::llround(rb->position().x * 1e4));
        mix(std::llround(rb->position().y * 1e4));
        mix(std::llround(rb->rotation() * 1e2));
    }
    return hash;
}

TEST(Determinism2D, SameSceneSameStepsSameState) {
    const std::uint64_t a = stepPile();
    EXPECT_EQ(a, stepPile());
    EXPECT_EQ(a, 1317603362641397443ull) << "golden hash";
}

} // namespace
