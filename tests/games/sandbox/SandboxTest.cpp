// The 2D sandbox scene as shipped, driven through the headless harness.
#include "engine/core/SceneDocument.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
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
        installWorld3DModule(e);
        registerSandboxTypes(e);
        e.addSceneSource(std::make_shared<DocumentSceneSource>(test::sourceDir() + "/content/resources/Scenes"));
    }
    void open(const std::string& name) {
        ASSERT_TRUE(h.engine().loadSceneNow(name));
        // Installed after the scene is there, as the app does: what the scene enabled is picked up.
        pass = &installSceneRenderer(h.engine(), renderer);
    }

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

} // namespace
} // namespace lt
