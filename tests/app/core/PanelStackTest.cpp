/*
 * Drives the back key through the booted application and checks what each press closes. Panels
 * opened through SetActiveRequest close one per press, the last opened first; with none left, the
 * press toggles the quit panel.
 */
#include "AppFixture.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/SetActiveRequest.h"

using PanelStackTest = AppFixture;

namespace {
// One full press takes two frames. The release gets its own frame so that the next call counts as
// a new press.
void pressBack(lt::Engine& e) {
    e.input().push({lt::InputEvent::Kind::KeyDown, 0, {}, lt::Key::Escape, {}, {}});
    e.stepFrames(1);
    e.input().push({lt::InputEvent::Kind::KeyUp, 0, {}, lt::Key::Escape, {}, {}});
    e.stepFrames(1);
}
} // namespace

TEST_F(PanelStackTest, BackKeyClosesPanelsNewestFirstThenTogglesQuit) {
    Boot();
    step(2);
    SetActiveRequest* stack = SetActiveRequest::Instance();
    ASSERT_NE(stack, nullptr);
    lt::SceneObject* a = engine().createObject("A");
    lt::SceneObject* b = engine().createObject("B");
    a->setActive(false);
    b->setActive(false);
    stack->OpenObject(a);
    stack->OpenObject(b);
    // The order stays A, B, so the first press closes B. Had the second opening moved A to the
    // top, A would close first.
    stack->OpenObject(a); // opened again: keeps its first place
    EXPECT_EQ(stack->OpenCount(), 2u);
    lt::SceneObject* quit = HotUpdateCtr::Instance()->System->AndroidQuit.get();
    pressBack(engine());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    pressBack(engine());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(quit->activeSelf());
    pressBack(engine());
    EXPECT_TRUE(quit->activeSelf());
    pressBack(engine());
    EXPECT_FALSE(quit->activeSelf());
}

TEST_F(PanelStackTest, PanelDestroyedWithItsSceneIsSkippedQuietly) {
    Boot();
    step(2);
    SetActiveRequest* stack = SetActiveRequest::Instance();
    lt::SceneObject* a = engine().createObject("A");
    lt::SceneObject* gone = engine().createObject("Gone");
    stack->OpenObject(a);
    stack->OpenObject(gone);
    // The destroyed panel was the newest, so its leftover entry uses up one press and A closes
    // only on the second.
    engine().destroy(gone);
    pressBack(engine()); // removes the dead entry, nothing visible
    EXPECT_TRUE(a->activeSelf());
    pressBack(engine());
    EXPECT_FALSE(a->activeSelf());
}
