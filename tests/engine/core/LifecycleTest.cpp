#include "TestComponents.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace lt;
using lt::test::journal;
using lt::test::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    void SetUp() override { journal().clear(); }
    std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAtTheirMoments) {
    SceneObject* o = e.createObject("o");
    auto* r = o->addComponent<Recorder>();
    EXPECT_EQ(take(), (V{"r.awake", "r.enable"})); // at once when added to an active object
    h.step(2);
    // 1/60 s has passed (the first frame has length 0): not yet a whole fixed step of 0.02 s.
    EXPECT_EQ(take(), (V{"r.start", "r.update", "r.late"}));
    EXPECT_EQ(r->updates, 2);
    h.step();
    EXPECT_EQ(take(), (V{"r.fixed"})); // fixed steps run before the frame's updates
    h.step(58);
    EXPECT_EQ(r->updates, 61);
    EXPECT_EQ(r->fixedUpdates, 50); // 1 s of 0.02 s steps
    e.destroy(o);                   // between frames: immediate
    EXPECT_EQ(take(), (V{"r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
    SceneObject* o = e.createObject("o");
    o->setActive(false);
    auto* r = o->addComponent<Recorder>();
    h.step(3);
    EXPECT_TRUE(take().empty());
    o->setActive(true);
    EXPECT_EQ(take(), (V{"r.awake", "r.enable"}));
    h.step();
    EXPECT_EQ(r->updates, 1);
    take();
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(take(), (V{"r.disable", "r.enable"})); // awake and start never run twice
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    SceneObject* o = e.createObject("o");
    auto* r = o->addComponent<Recorder>();
    r->setEnabled(false);
    take();
    h.step(2);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(r->updates, 0);
    r->setEnabled(true);
    h.step();
    EXPECT_EQ(take(), (V{"r.enable", "r.start", "r.fixed", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    SceneObject* p = e.createObject("p");
    SceneObject* c = e.createObject("c", p);
    c->addComponent<Recorder>("c");
    take();
    p->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(take(), (V{"c.disable"}));
    c->setActive(false);
    p->setActive(true);
    EXPECT_TRUE(take().empty()); // still inactive itself
}

class Spawner : public Component {
public:
    SceneObject* spawned = nullptr;
    void update() override {
        if (!spawned) {
            spawned = engine().createObject("child");
            spawned->addComponent<Recorder>("new");
        }
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    e.createObject("s")->addComponent<Spawner>();
    h.step();
    // Created inside the update pass: woken at once, but its first update is the next frame's.
    EXPECT_EQ(take(), (V{"new.awake", "new.enable"}));
    h.step();
    EXPECT_EQ(take(), (V{"new.start", "new.update", "new.late"}));
}

class SelfDestroyer : public Component {
public:
    bool seenDestroyedInFrame = false;
    void update() override {
        engine().destroy(&object());
        seenDestroyedInFrame = !object().alive(); // still alive until the end of the frame
    }
};

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesEmptyAfter) {
    SceneObject* o = e.createObject("o");
    auto* d = o->addComponent<SelfDestroyer>();
    o->addComponent<Recorder>();
    Handle<SceneObject> ho(o);
    Handle<SelfDestroyer> hd(d);
    take();
    h.step();
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hd);
    EXPECT_EQ(take(), (V{"r.start", "r.update", "r.late", "r.disable", "r.destroy"}));
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    SceneObject* o = e.createObject("o");
    Handle<SceneObject> ho(o);
    e.destroy(o, 0.5f);
    h.step(30); // 483 ms (the first frame is at 0)
    EXPECT_TRUE(ho);
    h.step(1); // 500 ms
    EXPECT_FALSE(ho);
}

TEST(CallbackMask, OnlyOverriddenFrameHooksAreCalled) {
    EXPECT_EQ(detail::callbackMask<lt::test::Passive>(), 0u);
    EXPECT_EQ(detail::callbackMask<Recorder>(), 7u);
    EXPECT_EQ(detail::callbackMask<Spawner>(), unsigned(detail::kUpdateBit));
}

} // namespace
