// Scene documents arrive inside packages: any text builds a scene or fails with one error, and a failed
// build leaves nothing behind. The engine carries the interface, animation and physics types the
// app's documents use, and each build is stepped for a few frames so the components' lifecycles run.
#include "engine/anim/AnimModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneDocument.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics3d/Physics3DModule.h"
#include "engine/ui/UiModule.h"
#include "engine/world3d/World3DModule.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

lt::Engine& engine() {
    static lt::Engine* e = [] {
        lt::logger().setStderr(false);
        auto* made = new lt::Engine();
        made->screen().width = made->screen().reference.width = 1080;
        made->screen().height = made->screen().reference.height = 2340;
        lt::installUiModule(*made);
        lt::installAnimModule(*made);
        lt::installPhysics2DModule(*made);
        lt::installPhysics3DModule(*made);
        lt::installWorld3DModule(*made);
        return made;
    }();
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    lt::Engine& e = engine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t before = e.activeScene().rootCount();
    const lt::DocumentBuild build = lt::buildSceneDocument(e, text, "fuzz.json", e.activeScene());
    if (!build.ok) {
        if (build.error.empty() || e.activeScene().rootCount() != before) __builtin_trap(); // nothing half-built
        return 0;
    }
    e.stepFrames(3);
    // Whatever the components made or destroyed meanwhile, every root goes.
    for (lt::SceneObject* root : e.activeScene().rootsSnapshot()) e.destroyImmediate(root);
    e.stepFrames(1);
    lt::logger().clearHistory();
    return 0;
}
