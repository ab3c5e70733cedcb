/*
 * Fires rays, linecasts and point tests at a fixed row of static colliders along the x axis and
 * compares the names and distances that come back. The world is never stepped here, so each answer
 * must come from the colliders' current state rather than from a finished simulation step.
 * Expected distances follow from the box edges laid out in the setup, so moving a box there means
 * recomputing the tables.
 */
#include "World2DFixture.h"

using namespace lt;
using lt::test::World2DFixture;

namespace {

struct Queries2D : World2DFixture {
    // Runs before each test. Along y = 0 the order from left to right is Edge at x = -3, Zone from
    // 1.5 to 2.5, Wall, then Post.
    void SetUp() override {
        staticBox("Wall", {5, 0}, {1, 4}, 0);  // x 4.5 .. 5.5
        staticBox("Post", {10, 0}, {1, 4}, 8); // x 9.5 .. 10.5
        auto* zone = staticBox("Zone", {2, 0}, {1, 4}, 9);
        zone->setTrigger(true);
        object("Edge", {0, 0}, 0)->addComponent<EdgeCollider2D>()->setPoints({{-3, -1}, {-3, 1}});
    }
    // A miss becomes "-", so hits and misses can share one string comparison in the tables.
    static std::string name(const std::optional<RaycastHit2D>& h) {
        return h && h->collider ? h->collider->objectPtr()->name() : "-";
    }
};

TEST_F(Queries2D, RaysAndLinesHonourLayersLengthsAndTriggers) {
    // A mask holds one bit per layer: only8 leaves just Post, while no9 removes just the trigger
    // Zone.
    const std::uint32_t all = Physics2DWorld::kAllLayers, only8 = 1u << 8, no9 = ~(1u << 9);
    struct Case {
        Vec2 origin, direction;
        float distance;
        std::uint32_t mask;
        const char* hit;
        float at;
    } cases[] = {
        {{0, 0}, {1, 0}, Physics2DWorld::kInfinity, all, "Zone", 1.5f},
        {{0, 0}, {3, 0}, Physics2DWorld::kInfinity, no9, "Wall", 4.5f}, // direction need not be unit
        {{0, 0}, {1, 0}, Physics2DWorld::kInfinity, only8, "Post", 9.5f},
        {{0, 0}, {1, 0}, 4.0f, no9, "-", 0},                              // too short to reach the wall
        {{0, 0}, {-1, 0}, 10, all, "Edge", 3},                            // edges are hit from either side
        {{20, 0}, {-1, 0}, Physics2DWorld::kInfinity, all, "Post", 9.5f},
        {{0, 3}, {1, 0}, Physics2DWorld::kInfinity, all, "-", 0},         // passes above everything
        {{5, 0}, {1, 0}, 1, all, "Wall", 0},                              // starts inside the wall
    };
    // Distances are in world units whatever the direction's length: {3, 0} still meets Wall at
    // 4.5, not 1.5. For a miss, `at` is never read.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hit) + " from " + std::to_string(c.origin.x));
        auto hit = world.raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(name(hit), c.hit);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.at, 1e-4f);
        }
    }
    // Linecasts end at their end point.
    EXPECT_EQ(name(world.linecast({0, 0}, {4.4f, 0}, no9)), "-");
    // Wall's near face is at 4.5, so ending at 4.4 stops just short and 4.6 just reaches it.
    EXPECT_EQ(name(world.linecast({0, 0}, {4.6f, 0}, no9)), "Wall");
    EXPECT_NEAR(world.linecast({0, 0}, {4.6f, 0}, no9)->normal.x, -1, 1e-5f);
    // Every collider on the way, nearest first.
    auto hits = world.linecastAll({-5, 0}, {11, 0});
    // From x = -5 the hits lie at 2, 6.5, 9.5 and 14.5, which fixes the expected order.
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->objectPtr()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Edge", "Zone", "Wall", "Post"}));
    // Triggers can be left out of all queries.
    world.queriesHitTriggers = false;
    EXPECT_EQ(name(world.raycast({0, 0}, {1, 0})), "Wall");
    EXPECT_EQ(world.overlapPoint({2, 0}), nullptr);
}

TEST_F(Queries2D, ZeroLengthRayIsAPointTest) {
    // The point is inside Wall, which spans x 4.5 to 5.5 and y -2 to 2. A zero direction and a
    // zero distance must both give this answer.
    EXPECT_EQ(name(world.raycast({5.2f, 1.5f}, {0, 0})), "Wall");
    EXPECT_EQ(name(world.raycast({5.2f, 1.5f}, {0, 1}, 0)), "Wall");
    EXPECT_EQ(name(world.raycast({7, 0}, {0, 0})), "-");
    EXPECT_EQ(name(world.raycast({10, 0}, {0, 0}, Physics2DWorld::kInfinity, 1u << 0)), "-"); // Post is layer 8
    ASSERT_NE(world.overlapPoint({10, 0}), nullptr);
    EXPECT_EQ(world.overlapPointAll({2, 0}).size(), 1u);
    // Bad numbers are answered, not crashed on.
    EXPECT_FALSE(world.raycast({NAN, 0}, {1, 0}).has_value());
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, -1).has_value());
}

TEST_F(Queries2D, QueriesSeeCollidersAddedOrMovedSinceTheLastStep) {
    auto* box = staticBox("Late", {0, 5}, {1, 1});
    EXPECT_EQ(name(world.raycast({0, 0}, {0, 1})), "Late");
    // Late now spans x 2.5 to 3.5, so the ray at x = 0 must miss it without a step in between.
    box->transform().setPosition({3, 5, 0});
    EXPECT_EQ(name(world.raycast({0, 0}, {0, 1})), "-");
    box->object().setActive(false);
    EXPECT_EQ(world.overlapPoint({3, 5}), nullptr);
    box->object().setActive(true);
    EXPECT_EQ(name(world.raycast({3, 0}, {0, 1})), "Late");
}

} // namespace
