// Per-step cost of the physics worlds with their scene synchronisation and event delivery included:
// 500 circles piled in a 2D box, and 50 rigid bodies falling into a 3D box.
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void pile2D(benchmark::State& state) {
    lt::Harness h;
    lt::Engine& e = h.engine();
    lt::Physics2DWorld& world = lt::installPhysics2D(e);
    // A wall gets a collider but no Rigidbody2D, unlike the balls. With positions as centres, the
    // floor's top lies at y = 0 and the side walls' inner faces at x = -10 and 10.
    auto wall = [&](lt::Vec2 at, lt::Vec2 size) {
        lt::SceneObject* o = e.createObject("Wall");
        o->transform().setPosition(lt::Vec3(at, 0));
        o->addComponent<lt::BoxCollider2D>()->setSize(size);
    };
    wall({0, -0.5f}, {22, 1});
    wall({-10.5f, 15}, {1, 30});
    wall({10.5f, 15}, {1, 30});
    for (int i = 0; i < 500; ++i) {
        lt::SceneObject* o = e.createObject("Ball");
        // Fills 25 rows of 20, with odd rows shifted by 0.3 so the balls do not balance in
        // straight columns. Ball 25 is column 5 of row 1: x = -9.5 + 5 + 0.3 = -4.2, y = 1.6.
        // Neighbours start 1.0 apart and are 0.9 wide, so no two balls overlap.
        o->transform().setPosition({-9.5f + float(i % 20) * 1.0f + float(i / 20 % 2) * 0.3f, 0.6f + float(i / 20) * 1.0f, 0});
        o->addComponent<lt::Rigidbody2D>();
        o->addComponent<lt::CircleCollider2D>()->setRadius(0.45f);
    }
    h.advance(5); // let the pile form: measure the settled, contact-heavy state
    for (auto _ : state) world.step(0.02f);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(pile2D)->Unit(benchmark::kMicrosecond);

void bodies3D(benchmark::State& state) {
    lt::Harness h;
    lt::Engine& e = h.engine();
    lt::Physics3DWorld& world = lt::installPhysics3D(e);
    lt::SceneObject* ground = e.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<lt::BoxCollider>()->setSize({10, 1, 10});
    for (int i = 0; i < 50; ++i) {
        lt::SceneObject* o = e.createObject("Body");
        // Two layers of 5 by 5, at heights 0.6 and 1.8. Body 37 gets x = 2 - 2 = 0, z = 7 % 5 - 2
        // = 0 and the upper height.
        o->transform().setPosition({float(i % 5) - 2, 0.6f + float(i / 25) * 1.2f, float(i / 5 % 5) - 2});
        o->addComponent<lt::Rigidbody>();
        // A layer holds 25 bodies, an odd number, so each sphere starts above or below a box.
        if (i % 2) o->addComponent<lt::SphereCollider>()->setRadius(0.45f);
        else o->addComponent<lt::BoxCollider>()->setSize({0.8f, 0.8f, 0.8f});
    }
    h.advance(1);
    for (auto _ : state) world.step(0.02f);
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(bodies3D)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
