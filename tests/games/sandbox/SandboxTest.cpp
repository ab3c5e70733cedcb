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

TEST_F(SandboxTest, BallsDropOntoTheFloor) {
    open("Sandbox2D");
    SceneObject* dropper = h.engine().find("Dropper");
    ASSERT_TRUE(dropper);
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
