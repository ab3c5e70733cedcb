/*
 * Drives the interface's event system with simulated pointers and checks hit testing, event order,
 * the choice between click and drag, and how buttons respond. Each test builds panels on the
 * fixture's canvas, steps once so that they are laid out, then sends pointer input through the
 * harness. Positions are written in canvas units from the centre and converted by at(). Results
 * are gathered through listeners and Recorder components that write into variables local to the
 * test.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace lt {
namespace {

// Records the events its object receives, in order.
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    // The log pointer must be set before the first event arrives, since it is used unchecked.
    // Entries carry the object's name, which shows who handled the event.
    void say(const char* what) { log->push_back(object().name() + ":" + what); }
    void onPointerEnter(PointerEventData&) override { say("enter"); }
    void onPointerExit(PointerEventData&) override { say("exit"); }
    void onPointerDown(PointerEventData&) override { say("down"); }
    void onPointerUp(PointerEventData&) override { say("up"); }
    void onPointerClick(PointerEventData&) override { say("click"); }
};

class EventSystemTest : public test::UiFixture {
protected:
    Button* button(const std::string& name, Vec2 pos, Vec2 size, int* clicks) {
        UiImage* img = panel(name, nullptr, pos, size);
        auto* b = img->object().addComponent<Button>();
        // The listener keeps the pointer, so the counter must outlive the button's last click.
        b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventSystemTest, PointerOverInterfaceIsTrueOverAPanelAndFalseOverEmptySpace) {
    panel("Panel", nullptr, {0, 0}, {400, 300});
    UiImage* decoration = panel("Decoration", nullptr, {0, 600}, {200, 200});
    decoration->raycastTarget = false;
    UiImage* hidden = panel("Hidden", nullptr, {0, -600}, {200, 200});
    hidden->object().setActive(false);
    h.step();
    EXPECT_TRUE(events->isPointerOverUI(at({0, 0})));
    // The panel reaches 200 units sideways and 150 up and down from the centre, so this point is
    // just inside its corner and x = 201 below is just outside.
    EXPECT_TRUE(events->isPointerOverUI(at({199, -149})));
    EXPECT_FALSE(events->isPointerOverUI(at({201, 0})));
    EXPECT_FALSE(events->isPointerOverUI(at({0, 600})));  // not a raycast target
    EXPECT_FALSE(events->isPointerOverUI(at({0, -600}))); // inactive
    // The pointer's own position counts too.
    h.pointerMove(at({0, 0}));
    h.step();
    // This overload takes a pointer id instead of a position and uses where that pointer was last
    // seen.
    EXPECT_TRUE(events->isPointerOverUI(0));
    h.pointerMove(at({450, 0}));
    h.step();
    EXPECT_FALSE(events->isPointerOverUI(0));
}

TEST_F(EventSystemTest, RaycastAllListsHitsTopmostFirstAcrossCanvases) {
    UiImage* back = panel("Back", nullptr, {0, 0}, {400, 400});
    UiImage* front = panel("Front", &back->object(), {0, 0}, {100, 100});
    // A second canvas with a higher sorting order draws (and hits) above the first, whatever the order
    // the canvases were made in.
    SceneObject* top = engine().createObject("TopCanvas");
    top->addComponent<Canvas>()->sortingOrder = 5;
    auto* popup = rect("Popup", top, {0, 0}, {50, 50})->addComponent<UiImage>();
    // A lower one goes under.
    SceneObject* low = engine().createObject("LowCanvas");
    low->addComponent<Canvas>()->sortingOrder = -1;
    auto* under = rect("Under", low, {0, 0}, {800, 800})->addComponent<UiImage>();
    h.step();
    const auto hits = events->raycastAll(at({0, 0}));
    std::vector<Graphic*> got;
    for (const auto& r : hits) got.push_back(r.graphic);
    // Popup comes first through order 5 and Under last through order -1. Within the fixture's
    // canvas, the child Front is hit before its parent Back.
    EXPECT_EQ(got, (std::vector<Graphic*>{popup, front, back, under}));
    // At (150, 150) the point is outside Popup (25 units from the centre) and Front (50), but
    // inside Back (200) and Under (400), so two hits remain.
    ASSERT_EQ(events->raycastAll(at({150, 150})).size(), 2u);
    EXPECT_EQ(events->raycastAll(at({150, 150}))[0].graphic, back);
}

TEST_F(EventSystemTest, TapClicksAButtonAndDispatchesEnterDownUpClickInOrder) {
    std::vector<std::string> log;
    UiImage* img = panel("Target", nullptr, {0, 0}, {300, 300});
    img->object().addComponent<Recorder>()->log = &log;
    UiImage* child = panel("Child", &img->object(), {0, 0}, {100, 100});
    h.step();
    // Events bubble from the child up to the first handler.
    h.tap(at({10, 10}));
    // The tap lands on Child, which has no handlers, yet each entry names Target.
    EXPECT_EQ(log, (std::vector<std::string>{"Target:enter", "Target:down", "Target:up", "Target:click"}));
    // The mouse stays over it after release; moving away exits.
    log.clear();
    h.pointerMove(at({500, 500}));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"Target:exit"}));
    // A finger leaves when lifted.
    log.clear();
    // Pointer 3 acts as a finger here, unlike the default pointer used above.
    h.tap(at({0, 0}), 3);
    EXPECT_EQ(log.back(), "Target:exit");
    (void)child;
}

TEST_F(EventSystemTest, DragThatStartsOnAButtonIsNotAClick) {
    int clicks = 0;
    button("Button", {0, 0}, {400, 200}, &clicks);
    h.step();
    h.tap(at({0, 0}));
    EXPECT_EQ(clicks, 1);
    // Moves that stay under the threshold still click.
    h.drag(at({0, 0}), at({6, 0}), 0.1);
    // The second click comes from the 6-unit drag.
    EXPECT_EQ(clicks, 2);
    // Past the threshold it is a drag, even ending back on the button and with nothing taking the drag.
    h.pointerDown(at({0, 0}));
    // A step after each action lets the event system see them in separate frames. Otherwise the
    // trip out to 60 and back could not be told from a press that stayed in place.
    h.step();
    h.pointerMove(at({60, 0}));
    h.step();
    h.pointerMove(at({0, 0}));
    h.step();
    h.pointerUp(at({0, 0}));
    h.step();
    EXPECT_EQ(clicks, 2);
    // Released somewhere else: no click either.
    h.pointerDown(at({0, 0}));
    h.step();
    h.pointerUp(at({300, 300}));
    h.step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonInAScrollViewGivesTheDragToTheScrollView) {
    int clicks = 0;
    SceneObject* view = rect("View", nullptr, {0, 0}, {600, 600});
    view->addComponent<UiImage>();
    auto* scroll = view->addComponent<ScrollRect>();
    SceneObject* content = rect("Content", view, {0, 0}, {600, 2000}, {0, 1}, {1, 1}, {0.5f, 1});
    // The anchors span the view's full width, so a zero x makes the content exactly as wide as the
    // view, and the height is a plain 2000.
    content->getComponent<RectTransform>()->sizeDelta = {0, 2000};
    scroll->content = Handle<RectTransform>(content->getComponent<RectTransform>());
    scroll->horizontal = false;
    // Without inertia the content stops where the pointer stops, so the final position can be
    // checked exactly.
    scroll->inertia = false;
    // The view's top edge is at y = 300 and the button's centre hangs 100 below it, so the taps
    // and drags at y = 200 start on the button.
    auto* b = rect("Button", content, {0, -100}, {400, 150}, {0.5f, 1}, {0.5f, 1})->addComponent<UiImage>();
    b->object().addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    h.step();
    h.tap(at({0, 200}));
    EXPECT_EQ(clicks, 1);
    h.drag(at({0, 200}), at({0, 400}), 0.2);
    EXPECT_EQ(clicks, 1);
    // The content follows the pointer for the full 200 units, with nothing lost to the drag
    // threshold.
    EXPECT_NEAR(content->getComponent<RectTransform>()->anchoredPosition.y, 200, 0.01f);
}

TEST_F(EventSystemTest, NonInteractableButtonsAndBlockingGroupsDoNotClick) {
    int clicks = 0;
    Button* b = button("Button", {0, 0}, {400, 200}, &clicks);
    b->interactable = false;
    h.step();
    h.tap(at({0, 0}));
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    // A canvas group above that is not interactable disables it too...
    SceneObject* group = rect("Group", nullptr, {0, 500}, {400, 200});
    auto* cg = group->addComponent<CanvasGroup>();
    // Inner's own interactable flag is left alone, so only the group above it can be what stops
    // the click.
    cg->interactable = false;
    int groupClicks = 0;
    auto* inner = rect("Inner", group, {0, 0}, {400, 200})->addComponent<UiImage>();
    inner->object().addComponent<Button>()->onClick.addListener([&] { ++groupClicks; });
    h.step();
    h.tap(at({0, 500}));
    EXPECT_EQ(groupClicks, 0);
    // ...and one that does not block raycasts lets the pointer through to what lies below.
    cg->interactable = true;
    cg->blocksRaycasts = false;
    h.step();
    // The group lies at y 400 to 600 with nothing of the interface beneath it, so once it stops
    // blocking, the point counts as empty.
    EXPECT_FALSE(events->isPointerOverUI(at({0, 500})));
    h.tap(at({0, 0}));
    // This first click comes from the button at the centre, made interactable again above and not
    // covered by the group.
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonDipsAndTintsWhilePressed) {
    int clicks = 0;
    Button* b = button("Button", {0, 0}, {400, 200}, &clicks);
    // With no fade, the tint reaches its final colour at once and can be compared after a single
    // step.
    b->fadeDuration = 0;
    auto* img = b->object().getComponent<UiImage>();
    h.step();
    h.pointerDown(at({0, 0}));
    h.step();
    EXPECT_NEAR(b->transform().localScale().x, 0.95f, 1e-6f);
    EXPECT_EQ(img->currentTint(engine().time().unscaledNow), b->pressedColor);
    h.pointerUp(at({0, 0}));
    h.step();
    EXPECT_NEAR(b->transform().localScale().x, 1.f, 1e-6f);
    b->interactable = false;
    h.step();
    EXPECT_EQ(img->currentTint(engine().time().unscaledNow), b->disabledColor);
}

TEST_F(EventSystemTest, EventTriggerForwardsDragsToListeners) {
    std::vector<std::string> seen;
    UiImage* item = panel("Item", nullptr, {0, 0}, {300, 300});
    auto* trigger = item->object().addComponent<EventTrigger>();
    trigger->add(EventTriggerType::PointerEnter, [&](PointerEventData&) { seen.push_back("enter"); });
    trigger->add(EventTriggerType::BeginDrag, [&](PointerEventData& e) {
        seen.push_back("begin");
        // The press position stays where the pointer went down, even though the drag only begins
        // after it has moved.
        EXPECT_EQ(e.pressPosition, at({0, 0}));
    });
    trigger->add(EventTriggerType::EndDrag, [&](PointerEventData&) { seen.push_back("end"); });
    // Drag events are summed instead of logged, because their number depends on how the harness
    // splits the movement.
    Vec2 moved{0};
    trigger->add(EventTriggerType::Drag, [&](PointerEventData& e) { moved += e.delta; });
    h.step();
    h.drag(at({0, 0}), at({-200, 0}), 0.25);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "begin", "end"}));
    EXPECT_NEAR(moved.x, -200, 0.01f); // the move that began the drag is delivered as a drag too
}

} // namespace
} // namespace lt
