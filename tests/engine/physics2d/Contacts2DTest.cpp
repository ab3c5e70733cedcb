#include "World2DFixture.h"

#include <stdexcept>

using namespace lt;
using lt::test::ContactLog;
using lt::test::World2DFixture;

namespace {

using Contacts2D = World2DFixture;

TEST_F(Contacts2D, CollisionBeginReachesBothPartiesOnceAfterTheStep) {
    auto* ground = staticBox("Ground", {0, -0.5f}, {20, 1});
    auto* groundLog = ground->object().addComponent<ContactLog>();
    // A capsule is three Box2D shapes, two of which land together: still one begin per pair.
    auto* capsule = body<CapsuleCollider2D>("Capsule", {0, 2});
    capsule->setDirection(CapsuleDirection2D::Horizontal);
    capsule->setSize({2, 0.5f});
    auto* log = capsule->object().addComponent<ContactLog>();
    // A listener on the body's object hears about colliders on its children too.
    SceneObject* rig = object("Rig", {5, 2});
    rig->addComponent<Rigidbody2D>();
    auto* rigLog = rig->addComponent<ContactLog>();
    e.createObject("Foot", rig)->addComponent<CircleCollider2D>()->setRadius(0.25f);

    h.advance(3);
    ASSERT_EQ(log->count("enter"), 1);
    ASSERT_EQ(groundLog->count("enter"), 2);
    EXPECT_EQ(rigLog->count("enter"), 1);
    EXPECT_EQ(log->count("exit"), 0);

    const auto& mine = log->entries.front();
    EXPECT_EQ(mine.other, "Ground");
    const auto& theirs = groundLog->entries.front();
    EXPECT_EQ(theirs.other, "Capsule");
    EXPECT_EQ(mine.step, theirs.step);
    // Delivered after the step: the body's new pose is already written back to the transform.
    EXPECT_LT(mine.ownPosition.y, 1.0f);
    EXPECT_NEAR(mine.ownPosition.x, mine.bodyPosition.x, 1e-6f);
    EXPECT_NEAR(mine.ownPosition.y, mine.bodyPosition.y, 1e-6f);
    ASSERT_FALSE(mine.contacts.empty());
    for (auto& cp : mine.contacts) {
        EXPECT_NEAR(cp.point.y, 0, 0.05f);
        EXPECT_NEAR(cp.normal.y, 1, 1e-4f); // from the ground towards the capsule
    }
    EXPECT_NEAR(theirs.contacts.front().normal.y, -1, 1e-4f);
}

TEST_F(Contacts2D, TriggerOverlapBeginsStaysAndEnds) {
    auto* zone = staticBox("Zone", {0, 0}, {4, 1});
    zone->setTrigger(true);
    auto* zoneLog = zone->object().addComponent<ContactLog>();
    auto* c = ball("Ball", {0, 3}, 0.25f);
    auto* log = c->object().addComponent<ContactLog>();
    h.advance(2);

    std::vector<std::string> kinds;
    for (auto& en : log->entries)
        if (kinds.empty() || kinds.back() != en.kind) kinds.push_back(en.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"tenter", "tstay", "texit"}));
    EXPECT_EQ(log->count("tenter"), 1);
    EXPECT_EQ(log->count("texit"), 1);
    EXPECT_GE(log->count("tstay"), 1);
    EXPECT_EQ(zoneLog->count("tenter"), 1);
    EXPECT_EQ(zoneLog->count("texit"), 1);
    EXPECT_LT(pos(c).y, -1); // a trigger does not hold anything up
}

TEST_F(Contacts2D, ReceiverMayDestroyWhatItTouches) {
    // Coin pick-up: the ball destroys each coin it enters; nothing is reported for a coin afterwards.
    auto* c = ball("Ball", {0, 3}, 0.25f);
    auto* log = c->object().addComponent<ContactLog>();
    for (int i = 0; i < 3; ++i) {
        auto* coin = staticBox("Coin" + std::to_string(i), {0, 1.5f - float(i)}, {0.3f, 0.3f});
        coin->setTrigger(true);
    }
    log->onEntry = [&](const ContactLog::Entry& en) {
        if (en.kind == "tenter") e.destroy(e.find(en.other));
    };
    h.advance(2);
    EXPECT_EQ(log->count("tenter"), 3);
    EXPECT_EQ(log->count("tstay"), 0);
    EXPECT_EQ(log->count("texit"), 0);
    EXPECT_EQ(e.find("Coin0"), nullptr);
}

TEST_F(Contacts2D, LayerRulesAndIgnoredPairsLetBodiesPass) {
    staticBox("Ground", {0, -0.5f}, {40, 1}, 0);
    auto* ghost = ball("Ghost", {-3, 1}, 0.5f, 8);
    auto* solid = ball("Solid", {0, 1}, 0.5f, 9);
    auto* loner = ball("Loner", {3, 1}, 0.5f, 9);
    // Rules by layer name, as games write them.
    ASSERT_TRUE(e.layers().define("Line", 8));
    world.ignoreLayerCollision("Line", "Default");
    EXPECT_THROW(world.ignoreLayerCollision("Line", "Doge"), std::invalid_argument);
    EXPECT_TRUE(world.layerCollisionIgnored("Default", "Line"));
    world.ignoreCollision(*loner, *e.find("Ground")->getComponent<Collider2D>());
    EXPECT_TRUE(world.layerCollisionIgnored(0, 8));
    EXPECT_FALSE(world.canCollide(*ghost, *e.find("Ground")->getComponent<Collider2D>()));
    h.advance(1);
    EXPECT_LT(pos(ghost).y, -1);
    EXPECT_NEAR(pos(solid).y, 0.5f, 0.02f);
    EXPECT_LT(pos(loner).y, -1);

    // A rule made while a pair touches ends the contact at the next step.
    auto* log = solid->object().addComponent<ContactLog>();
    world.ignoreLayerCollision(9, 0);
    h.advance(0.5);
    EXPECT_EQ(log->count("exit"), 1);
    EXPECT_LT(pos(solid).y, 0.3f);
    // And lifting it lets the next body land again.
    world.ignoreLayerCollision(9, 0, false);
    auto* late = ball("Late", {6, 1}, 0.5f, 9);
    h.advance(1);
    EXPECT_NEAR(pos(late).y, 0.5f, 0.02f);
}

TEST_F(Contacts2D, RebuildingATouchingColliderIsNotANewBegin) {
    // A drawn stroke grows while it overlaps the pointer: no exit or new enter on each rebuild.
    world.setGravity({0, 0});
    auto* pointer = ball("Pointer", {0, 0}, 0.2f);
    pointer->setTrigger(true);
    auto* log = pointer->object().addComponent<ContactLog>();
    SceneObject* line = object("Line", {0, 0});
    line->addComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* poly = line->addComponent<PolygonCollider2D>();
    poly->setTrigger(true);
    std::vector<Vec2> outline{{-0.5f, -0.1f}, {0.5f, -0.1f}, {0.5f, 0.1f}, {-0.5f, 0.1f}};
    poly->setPath(outline);
    h.step(3);
    for (int i = 0; i < 5; ++i) {
        outline[1].x += 0.3f;
        outline[2].x += 0.3f;
        poly->setPath(outline);
        h.step(2);
    }
    EXPECT_EQ(log->count("tenter"), 1);
    EXPECT_EQ(log->count("texit"), 0);
    // Finishing the stroke turns it solid: the trigger pair ends and a solid one begins.
    poly->setTrigger(false);
    pointer->setTrigger(false);
    h.step(3);
    EXPECT_EQ(log->count("texit"), 1);
    EXPECT_EQ(log->count("enter"), 1);
}

} // namespace
