// The runner's commands that need the interface layer, through the real bridge: pressing one of several
// buttons bound to one method by its argument, choosing dropdown options, clicking and dragging world
// objects through their camera, drawn strokes and world-space labels.
#include "engine/script/ScriptRunner.h"
#include "engine/script/UiScriptBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace lt {
namespace {

/// Records the pointer as the engine sees it (screen pixels, y up).
class PointerLog : public Component {
public:
    std::vector<std::string> downs, ups;
    std::vector<Vec2> moves;
    void update() override {
        for (const auto& e : engine().input().events()) {
            const std::string at = std::to_string(int(std::lround(e.position.x))) + "," +
                                   std::to_string(int(std::lround(e.position.y)));
            if (e.kind == InputEvent::Kind::PointerDown) downs.push_back(at);
            if (e.kind == InputEvent::Kind::PointerUp) ups.push_back(at);
            if (e.kind == InputEvent::Kind::PointerMove) moves.push_back(e.position);
        }
    }
};

/// The receiver of the module buttons: all call Open with their own constant argument.
class Modules : public Component {
public:
    std::vector<int> opened;
    void Open(int module) { opened.push_back(module); }
    static void describe(TypeBuilder<Modules>& t) { t.method("Open", &Modules::Open); }
};

class ScriptUiTest : public test::UiFixture {
protected:
    ScriptUiTest() { engine().types().add<Modules>("Modules"); }
    /// Plays `script` to its end; the failure text, empty when it passed.
    std::string play(const std::string& script) {
        // Each script gets its own runner; finished ones stay hooked into the frame (and do nothing).
        ScriptRunner& runner = *runners.emplace_back(std::make_unique<ScriptRunner>());
        std::string err;
        EXPECT_TRUE(runner.load(script, err)) << err;
        // Frames run even after an earlier script asked the engine to quit.
        engine().runFrame(secondsToNanos(1.0 / 60)); // the screen is laid out, as it is once a scene has shown
        runner.start(engine(), &bridge, {});
        for (int i = 0; i < 2000 && !runner.finished(); ++i) engine().runFrame(secondsToNanos(1.0 / 60));
        EXPECT_TRUE(runner.finished());
        return runner.failure();
    }
    SceneCamera* worldCamera() {
        SceneObject* o = engine().createObject("Camera");
        o->transform().setPosition({0, 0, -10});
        return o->addComponent<SceneCamera>();
    }

    UiScriptBridge bridge{engine()};
    std::vector<std::unique_ptr<ScriptRunner>> runners;
};

TEST_F(ScriptUiTest, PressChoosesTheButtonByItsBoundArgumentAndSelectChoosesAnOption) {
    auto* modules = engine().createObject("Home")->addComponent<Modules>();
    for (int i = 0; i < 9; ++i) {
        auto* img = panel("Module" + std::to_string(i), nullptr, {-400.f + 100.f * float(i), 0}, {90, 90});
        auto* b = img->object().addComponent<Button>();
        b->onClick.bindings().push_back({Handle<SceneObject>(&modules->object()), "Modules", "Open", ArgValue(i)});
    }
    auto* bg = panel("Grade", nullptr, {0, 600}, {400, 100});
    rect("Label", &bg->object(), {0, 0}, {380, 100})->addComponent<Text>();
    auto* d = bg->object().addComponent<Dropdown>();
    d->addOptions({"一年级", "二年级", "三年级"});
    std::vector<int> changes;
    d->onValueChanged.addListener([&](int v) { changes.push_back(v); });

    EXPECT_EQ(play("press Modules.Open 7\npress Modules.Open 2\npress Modules.Open\nselect Grade 2\n"), "");
    EXPECT_EQ(modules->opened, (std::vector<int>{7, 2, 0})) << "without ARG the first bound button";
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});

    const std::pair<const char*, const char*> failures[] = {
        {"press Modules.Open 9", "no active, visible button or toggle calls Modules.Open with the argument 9"},
        {"press Modules.Open x", "no active, visible button or toggle calls Modules.Open with the argument x"},
        {"select Grade 3", "Canvas/Grade has 3 options"},
        {"select Grade -1", "select needs an INDEX from 0"},
        {"select Home 0", "Home has no dropdown"},
    };
    for (const auto& [line, why] : failures) {
        EXPECT_EQ(play(line), std::string("script line 1: ") + line + "\n  " + why);
    }
    EXPECT_EQ(modules->opened.size(), 3u);
    EXPECT_EQ(d->value(), 2);
}

TEST_F(ScriptUiTest, WorldObjectsAreClickedAndDraggedWhereTheirCameraShowsThem) {
    SceneCamera* camera = worldCamera();
    SceneObject* mole = engine().createObject("Field");
    mole = engine().createObject("Mole", mole);
    mole->transform().setPosition({1, 2, 0});
    auto* log = engine().createObject("log")->addComponent<PointerLog>();

    // Orthographic size 5 on a 2340 pixel high screen: 234 pixels a unit from the centre (540, 1170).
    const Vec3 seen = camera->worldToScreenPoint({1, 2, 0});
    ASSERT_NEAR(seen.x, 774, 0.5);
    ASSERT_NEAR(seen.y, 1638, 0.5);
    EXPECT_EQ(play("click Field/Mole\ndrag Field/Mole 540 1170 0.5\n"), "");
    EXPECT_EQ(log->downs, (std::vector<std::string>{"774,1638", "774,1638"}));
    EXPECT_EQ(log->ups, (std::vector<std::string>{"774,1638", "540,1170"}));

    // Only a camera that draws the object's layer counts; one behind the object sees nothing.
    camera->cullingMask = ~(1 << 3);
    mole->setLayer(3);
    EXPECT_NE(play("click Field/Mole\n").find("no camera draws Field/Mole (layer 3)"), std::string::npos);
    mole->setLayer(0);
    mole->transform().setPosition({30, 2, 0});
    EXPECT_NE(play("click Field/Mole\n").find("Field/Mole is outside the screen"), std::string::npos);
}

TEST_F(ScriptUiTest, DragPathMovesAlongTheStrokeEvenlyByDistance) {
    auto* log = engine().createObject("log")->addComponent<PointerLog>();
    // 100 along, then 300 down: 400 in 0.4 s = 24 frames, so a quarter (frame 6) is the corner.
    EXPECT_EQ(play("drag-path 100 100 200 100 200 400 0.4\n"), "");
    EXPECT_EQ(log->downs, std::vector<std::string>{"100,2240"});
    EXPECT_EQ(log->ups, std::vector<std::string>{"200,1940"});
    ASSERT_EQ(log->moves.size(), 25u); // the move to the press point, then one a frame
    EXPECT_EQ(log->moves[0], Vec2(100, 2240));
    EXPECT_EQ(log->moves[3], Vec2(150, 2240));
    EXPECT_EQ(log->moves[6], Vec2(200, 2240));
    EXPECT_EQ(log->moves[15], Vec2(200, 2090));
    EXPECT_EQ(log->moves[24], Vec2(200, 1940));

    std::string err;
    ScriptRunner r;
    EXPECT_FALSE(r.load("drag-path 1 2 3 4 0.5 6\n", err));
    EXPECT_EQ(err, "line 1: drag-path takes pairs of X Y and then SECONDS");
    EXPECT_FALSE(r.load("drag-path 1 2 0.5\n", err));
    EXPECT_EQ(err, "line 1: drag-path takes 5 or more arguments");
}

TEST_F(ScriptUiTest, ExpectTextReadsTheLabelsOfAWorldSpaceCanvas) {
    worldCamera();
    SceneObject* board = engine().createObject("Board");
    auto* worldCanvas = board->addComponent<Canvas>();
    worldCanvas->renderMode = RenderMode::WorldSpace;
    for (const char* text : {"得分", "3"}) {
        SceneObject* label = engine().createObject(std::string("Label") + text, board);
        label->addComponent<Text>()->text = text;
    }
    EXPECT_EQ(play("expect-text Board 3\nexpect-text Board 得分\n"), "");
    EXPECT_EQ(play("expect-text Board 4\n"), "script line 1: expect-text Board 4\n  it shows \"得分\", \"3\"");
}

} // namespace
} // namespace lt
