// The sandbox scenes as shipped, driven through the headless harness.
#include "engine/core/SceneDocument.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/world3d/LineRenderer.h"
#include "engine/world3d/ParticleSystem.h"
#include "games/sandbox/BallBouncer.h"
#include "games/sandbox/LineDrawer2D.h"
#include "engine/world3d/World3DModule.h"
#include "games/sandbox/SandboxTypes.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

class SandboxTest : public ::testing::Test {
protected:
    SandboxTest() {
        Engine& e = h.engine();
        registerUiTypes(e);
        registerPhysics2DTypes(e);
        installPhysics2D(e);
        registerPhysics3DTypes(e);
        installPhysics3D(e);
        installWorld3DModule(e);
        registerSandboxTypes(e);
        e.addSceneSource(std::make_shared<DocumentSceneSource>(test::sourceDir() + "/content/resources/Scenes"));
    }
    void open(const std::string& name) {
        ASSERT_TRUE(h.engine().loadSceneNow(name));
        // Installed after the scene is there, as the app does: what the scene enabled is picked up.
        pass = &installSceneRenderer(h.engine(), renderer);
    }
    // Screen pixels (origin bottom-left) of a point on the 2D sandbox's z = 0 plane.
    static Vec2 screenOf(Vec2 world) { return Vec2(540, 1170) + world * 234.f; }

    NullRenderer renderer{{1080, 2340}}; // the harness's screen; outlives the engine
    Harness h;
    SceneRenderer* pass = nullptr;
};

TEST_F(SandboxTest, DrawnLineBecomesABodyThatFallsAndRestsOnTheFloor) {
    open("Sandbox2D");
    SceneObject* dropper = h.engine().find("Dropper");
    ASSERT_TRUE(dropper);
    dropper->setActive(false); // the line alone
    auto* pen = h.engine().find("Pen")->getComponent<LineDrawer2D>();
    ASSERT_TRUE(pen);
    h.pointerDown(screenOf({-1, 1.5f}));
    h.step();
    ASSERT_TRUE(pen->drawing());
    for (int i = 1; i <= 10; ++i) {
        h.pointerMove(screenOf({-1 + 0.2f * float(i), 1.5f + 0.05f * float(i)}));
        h.step();
    }
    SceneObject* stroke = h.engine().find("Stroke");
    ASSERT_TRUE(stroke);
    EXPECT_GE(stroke->getComponent<LineRenderer>()->positionCount(), 10u); // shown while it is drawn
    h.pointerUp(screenOf({1, 2}));
    h.step(2);
    EXPECT_FALSE(pen->drawing());
    EXPECT_EQ(h.engine().find("Stroke"), nullptr);
    ASSERT_EQ(pen->bodies().size(), 1u);
    SceneObject* drawn = pen->bodies().front().get();
    ASSERT_TRUE(drawn);
    auto* body = drawn->getComponent<Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_GE(drawn->getComponents<PolygonCollider2D>().size(), 9u);
    EXPECT_GT(body->mass(), 0);

    h.advance(4);
    // At rest lying on the floor, whose top is at y = -3.8; the line is 0.15 thick.
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    std::vector<Vec3> pts;
    drawn->getComponent<LineRenderer>()->worldPoints(pts);
    float lowest = 1e9f, highest = -1e9f;
    for (const Vec3& p : pts) lowest = std::min(lowest, p.y), highest = std::max(highest, p.y);
    EXPECT_NEAR(lowest, -3.8f + 0.075f, 0.03f);
    EXPECT_NEAR(highest, -3.8f + 0.075f, 0.03f); // flat on the floor
    EXPECT_GT(pass->stats().worldRecorded, 0u);

    // Balls drop from the top onto the floor too.
    dropper->setActive(true);
    h.advance(4);
    EXPECT_NE(h.engine().find("Ball1"), nullptr);
    EXPECT_GT(h.engine().find("Ball1")->transform().position().y, -3.8f);
}

TEST_F(SandboxTest, BallBouncesOnTheTurningRingsAndSplashes) {
    open("Sandbox3D");
    SceneObject* ball = h.engine().find("Ball");
    ASSERT_TRUE(ball);
    auto* bouncer = ball->getComponent<BallBouncer>();
    auto* splash = h.engine().find("Splash")->getComponent<ParticleSystem>();
    std::size_t splashed = 0;
    float lowest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        h.step();
        splashed = std::max(splashed, splash->particleCount());
        lowest = std::min(lowest, ball->transform().position().y);
    }
    EXPECT_GE(bouncer->bounces(), 2);
    EXPECT_GT(splashed, 0u);
    // It never falls through a ring: the lowest ring (whole) is 12.5 below the top one.
    EXPECT_GT(lowest, -12.5f);
    EXPECT_NEAR(ball->transform().position().x, 0, 1e-3f);
    EXPECT_GE(pass->stats().worldRecorded, 5u); // the ball, the column and the rings in view
}

} // namespace
} // namespace lt
