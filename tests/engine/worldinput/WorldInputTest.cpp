/*
 * Simulates taps and drags through the harness and checks which world objects receive the pointer
 * events, and what the direct queries on WorldInput return for the same screen points. The tests
 * place colliders or sprites before the fixture's camera, turn world points into screen points
 * with screenOf, and step the engine so that the input is handled. Recorder components append what
 * they receive to one log held by the fixture, which is compared as an exact sequence once the
 * hover entries are filtered out. Tests with several phases clear the log in between.
 */
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/worldinput/WorldInput.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

namespace lt {
namespace {

// Records the pointer events its object receives, in order, with where in the world they happened.
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
public:
    // Has to be set before the first event, as say() dereferences it unchecked; record() does so.
    // Recorders of one test share the log, so the order of events across objects shows too.
    std::vector<std::string>* log = nullptr;
    std::vector<Vec3> downAt;
    // Counted rather than logged, because the number of drag events depends on how many frames the
    // gesture takes.
    int drags = 0;
    void say(const char* what) { log->push_back(object().name() + ":" + what); }
    void onPointerEnter(PointerEventData&) override { say("enter"); }
    void onPointerExit(PointerEventData&) override { say("exit"); }
    void onPointerDown(PointerEventData& e) override {
        say("down");
        downAt.push_back(e.pointerCurrentRaycast.worldPosition);
    }
    void onPointerUp(PointerEventData&) override { say("up"); }
    void onPointerClick(PointerEventData&) override { say("click"); }
    void onBeginDrag(PointerEventData&) override { say("begin-drag"); }
    void onDrag(PointerEventData&) override { ++drags; }
    void onEndDrag(PointerEventData&) override { say("end-drag"); }
};

// Presses, releases, clicks and drags only (no hover), to keep sequences short.
std::vector<std::string> withoutHover(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    // Entries read "name:event", so "Mole:enter" is dropped and "Mole:down" kept, in the original
    // order.
    for (const auto& s : log)
        if (s.find(":enter") == std::string::npos && s.find(":exit") == std::string::npos) out.push_back(s);
    return out;
}

class WorldInputTest : public test::UiFixture {
protected:
    WorldInputTest() {
        installPhysics2D(engine());
        installPhysics3D(engine());
        world = &installWorldInput(engine());
        SceneObject* o = engine().createObject("Main Camera");
        o->setTag("MainCamera");
        // The camera looks along +z from here: a smaller z is nearer to it, and anything below -10
        // lies behind it.
        o->transform().setPosition({0, 0, -10});
        cam = o->addComponent<SceneCamera>();
    }
    Recorder* record(SceneObject* o) {
        auto* r = o->addComponent<Recorder>();
        r->log = &log;
        return r;
    }
    SceneObject* box2d(const std::string& name, Vec3 at, Vec2 size, int layer = 0) {
        SceneObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        o->addComponent<BoxCollider2D>()->setSize(size);
        return o;
    }
    SceneObject* box3d(const std::string& name, Vec3 at, int layer = 0) {
        SceneObject* o = engine().createObject(name);
        o->transform().setPosition(at);
        o->setLayer(layer);
        o->addComponent<BoxCollider>()->setSize({1, 1, 1});
        return o;
    }
    // Goes through the main camera only, even in the test that adds a second one, and drops the
    // depth.
    Vec2 screenOf(Vec3 w) const {
        const Vec3 s = cam->worldToScreenPoint(w);
        return {s.x, s.y};
    }
    // Keeps the order of raycastAll, since the tests compare the ranking of the hits and not just
    // which objects were hit.
    std::vector<std::string> hitNames(Vec2 screen) {
        std::vector<std::string> out;
        for (const RaycastResult& r : world->raycastAll(screen)) out.push_back(r.object->name());
        return out;
    }

    WorldInput* world = nullptr;
    SceneCamera* cam = nullptr;
    std::vector<std::string> log;
};

TEST_F(WorldInputTest, TapOnA2DColliderPressesReleasesAndClicksTheObjectOrTheParentThatHandlesIt) {
    SceneObject* mole = box2d("Mole", {1, 2, 0}, {1, 1});
    Recorder* rec = record(mole);
    // The hole has no collider, so it can only be reached through a hit on its child, the lid.
    SceneObject* hole = engine().createObject("Hole");
    record(hole);
    SceneObject* lid = box2d("Lid", {-1, -2, 0}, {1, 1});
    lid->setParent(hole, true);

    h.tap(screenOf({1.2f, 2.3f, 0}));
    h.step(2);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Mole:down", "Mole:up", "Mole:click"}));
    // An assertion that stops the test, because the next lines index the first element.
    ASSERT_EQ(rec->downAt.size(), 1u);
    // The event carries the point that was touched, (1.2, 2.3), not the mole's centre at (1, 2).
    EXPECT_NEAR(rec->downAt[0].x, 1.2f, 0.01f);
    EXPECT_NEAR(rec->downAt[0].y, 2.3f, 0.01f);

    log.clear();
    h.tap(screenOf({-1, -2, 0})); // the lid has no handler of its own: its parent gets the events
    h.tap(screenOf({3, 0, 0}));   // empty world: nothing
    h.step(4);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Hole:down", "Hole:up", "Hole:click"}));
}

TEST_F(WorldInputTest, OverlappingObjectsAreHitTopmostFirstAndOnlyTheTopmostIsClicked) {
    // Hides layer 9 from the camera, which keeps "Unseen" out of the hits although it is among the
    // nearest to the camera.
    cam->cullingMask = ~(1 << 9);
    SceneObject* near = box2d("Near", {0, 0, -2}, {2, 2});
    box2d("Far", {0, 0, 3}, {2, 2});
    SceneObject* onTop = box2d("OnTop", {0, 0, 5}, {2, 2});
    onTop->addComponent<SpriteRenderer>()->sortingOrder = 3;
    box2d("Unraycast", {0, 0, -5}, {2, 2}, LayerTable::kIgnoreRaycast);
    box2d("Unseen", {0, 0, -5}, {2, 2}, 9);
    SceneObject* big = box3d("Cube", {0, 0, 0});
    big->addComponent<BoxCollider>()->setSize({1, 1, 1}); // two colliders: the object is listed once
    for (SceneObject* o : {near, onTop, big}) record(o);

    // The camera is orthographic here, so this one screen point lies over all six objects whatever
    // their z; the cube, the smallest, reaches 0.5 from the centre.
    const Vec2 p = screenOf({0.2f, 0.2f, 0});
    // Sorting order outranks distance: "OnTop" has order 3 and comes first from z 5. The others
    // follow by depth: -2, then the cube at 0, then 3.
    EXPECT_EQ(hitNames(p), (std::vector<std::string>{"OnTop", "Near", "Cube", "Far"}));
    EXPECT_EQ(world->objectAt(p), onTop);
    h.tap(p);
    h.step(2);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"OnTop:down", "OnTop:up", "OnTop:click"}));

    // The world input's own event mask leaves layers out too.
    world->eventMask &= ~LayerTable::bit(0);
    // The four objects hit before are all on layer 0, and the other two were already left out, so
    // nothing remains.
    EXPECT_TRUE(hitNames(p).empty());
}

TEST_F(WorldInputTest, AnInterfaceElementUnderThePointerBlocksTheWorldBehindIt) {
    SceneObject* mole = box2d("Mole", {0, 0, 0}, {4, 4});
    record(mole);
    UiImage* panel = this->panel("Settings", nullptr, {0, 0}, {200, 200});
    record(&panel->object());
    h.step();

    h.tap(at({0, 0}));   // on the panel, over the mole
    h.tap(at({300, 0})); // beside the panel, still over the mole
    h.step(4);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Settings:down", "Settings:up", "Settings:click", "Mole:down",
                                                            "Mole:up", "Mole:click"}));
    // Blocking by the interface happens when events are dispatched, so callers of objectAt have to
    // allow for it themselves.
    EXPECT_EQ(world->objectAt(at({0, 0})), mole) << "the world query itself ignores the interface";

    // A panel that is not a raycast target lets the tap through.
    log.clear();
    panel->raycastTarget = false;
    h.tap(at({0, 0}));
    h.step(2);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Mole:down", "Mole:up", "Mole:click"}));
}

TEST_F(WorldInputTest, DraggingAWorldObjectBeginsDragsAndEndsWithoutAClick) {
    SceneObject* knife = box2d("Knife", {0, 0, 0}, {1, 1});
    Recorder* rec = record(knife);
    box2d("Fruit", {2, 0, 0}, {1, 1});

    // The drag keeps going to the object it started on, even over another object and empty space.
    h.drag(screenOf({0, 0, 0}), screenOf({4, 0, 0}), 0.25);
    h.step();
    // The release is reported before the end of the drag, and no click follows.
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Knife:down", "Knife:begin-drag", "Knife:up", "Knife:end-drag"}));
    // At 60 steps a second, 0.25 s is about 15 frames; the lower bound leaves room for the frames
    // spent on pressing and passing the drag threshold.
    EXPECT_GE(rec->drags, 10);

    // A press that barely moves is still a click.
    log.clear();
    // Three pixels of travel stay below the threshold at which a press turns into a drag.
    h.drag(screenOf({0, 0, 0}), screenOf({0, 0, 0}) + Vec2(3, 0), 0.1);
    h.step();
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Knife:down", "Knife:up", "Knife:click"}));
}

TEST_F(WorldInputTest, PerspectiveCameraHitsTheNearest3DColliderOnItsRay) {
    cam->orthographic = false;
    // Level with the boxes at y 1, so the ray through the middle of the front box runs straight
    // along z and meets the back one too.
    cam->transform().setPosition({0, 1, -10});
    SceneObject* front = box3d("Front", {0, 1, 0});
    SceneObject* back = box3d("Back", {0, 1, 4});
    box3d("Aside", {3, 1, 0});
    record(front);
    record(back);

    const Vec2 p = screenOf({0, 1, 0});
    EXPECT_EQ(hitNames(p), (std::vector<std::string>{"Front", "Back"}));
    h.tap(p);
    h.step(2);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Front:down", "Front:up", "Front:click"}));
    const auto hits = world->raycastAll(p);
    // The unit box centred on z 0 has its near face at -0.5, and the normal there points back to
    // the camera.
    EXPECT_NEAR(hits[0].worldPosition.z, -0.5f, 0.01f);
    EXPECT_NEAR(hits[0].worldNormal.z, -1.f, 0.01f);

    log.clear();
    front->setLayer(LayerTable::kIgnoreRaycast);
    h.tap(p);
    h.step(2);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Back:down", "Back:up", "Back:click"}));
}

TEST_F(WorldInputTest, CamerasAnswerTopmostFirstInsideTheirViewports) {
    // A second camera drawn over the right half of the screen, looking at objects far to the right.
    SceneObject* o = engine().createObject("Inset Camera");
    o->transform().setPosition({100, 0, -10});
    SceneCamera* inset = o->addComponent<SceneCamera>();
    // Ranks this camera above the main one, so its hits are listed first where the viewports
    // overlap.
    inset->depth = 1;
    inset->rect = {0.5f, 0, 0.5f, 1};
    box2d("Left", {-2, 0, 0}, {1, 1});
    box2d("Under", {2, 0, 0}, {1, 1});
    box2d("Inset", {100, 0, 0}, {10, 10});

    // The left half lies outside the inset's viewport, so only the main camera answers.
    EXPECT_EQ(hitNames(screenOf({-2, 0, 0})), (std::vector<std::string>{"Left"}));
    // On the right half both cameras answer for the same pixel, each casting into its own part of
    // the world: the inset near x 100, the main one at x 2.
    EXPECT_EQ(hitNames(screenOf({2, 0, 0})), (std::vector<std::string>{"Inset", "Under"}));
}

TEST_F(WorldInputTest, ScreenPointOfAnObjectIsWhereTappingReachesIt) {
    SceneObject* bee = box2d("Bee", {1.5f, -3, 0}, {0.5f, 0.5f});
    // Moves the collider's centre to x 2, where it spans 1.75 to 2.25. The object's own position,
    // x 1.5, is then outside it, so a point taken from the transform would miss.
    bee->getComponent<BoxCollider2D>()->setOffset({0.5f, 0});
    SceneObject* cube = box3d("Cube", {-1, 1, 2});
    SceneObject* hidden = box2d("Hidden", {0, 0, 0}, {1, 1}, 9);
    cam->cullingMask = ~(1 << 9);
    SceneObject* behind = box2d("Behind", {0, 0, -20}, {1, 1});

    for (SceneObject* obj : {bee, cube}) {
        auto p = world->screenPointOf(*obj);
        ASSERT_TRUE(p) << obj->name();
        EXPECT_EQ(world->objectAt(*p), obj) << obj->name();
    }
    EXPECT_NEAR(world->screenPointOf(*bee)->x, screenOf({2, -3, 0}).x, 0.5f) << "the collider's centre, offset included";
    // No point is returned for an object the camera's mask leaves out, nor for one behind the
    // camera.
    EXPECT_FALSE(world->screenPointOf(*hidden));
    EXPECT_FALSE(world->screenPointOf(*behind));
}

TEST_F(WorldInputTest, SpritesWithoutCollidersArePickedOnlyWhenAsked) {
    Image img(100, 100);
    SceneObject* o = engine().createObject("Balloon");
    o->transform().setPosition({1, 1, 0});
    auto* s = o->addComponent<SpriteRenderer>();
    s->sprite = Sprite::fromTexture(std::make_shared<Texture>(std::move(img))); // 1 x 1 unit at 100 px per unit
    record(o);
    const Vec2 p = screenOf({1.3f, 1.3f, 0});

    EXPECT_EQ(world->objectAt(p), nullptr);
    world->pickSprites = true;
    EXPECT_EQ(world->objectAt(p), o);
    // The sprite reaches half a unit from its centre at x 1, so 1.3 is on it and 1.7 is past its
    // edge at 1.5.
    EXPECT_EQ(world->objectAt(screenOf({1.7f, 1.3f, 0})), nullptr);
    h.tap(p);
    h.step(2);
    EXPECT_EQ(withoutHover(log), (std::vector<std::string>{"Balloon:down", "Balloon:up", "Balloon:click"}));
}

} // namespace
} // namespace lt
