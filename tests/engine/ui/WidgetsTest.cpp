/*
 * Plays taps, keys, typed text and drags into toggles, input fields, a dropdown, a scroll view and
 * widgets read from a JSON document, then compares their state, their notifications and what is
 * drawn or hit. The tests build widgets with the fixture's rect and panel helpers and wire up
 * handles and listeners. They then step the harness so the components start and are laid out, and
 * only after that send input. Listeners append to local lists, so an exact comparison checks the
 * order and number of notifications as well as their values.
 */
#include "engine/core/SceneDocument.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <filesystem>
#include <fstream>

namespace lt {
namespace {

class WidgetsTest : public test::UiFixture {};

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOnAndReportsEveryChange) {
    SceneObject* groupObject = rect("Group", nullptr, {0, 0}, {900, 200});
    auto* group = groupObject->addComponent<ToggleGroup>();
    std::vector<std::pair<int, bool>> changes;
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x -300, 0 and 300 and are 200 wide, so the third covers
        // 200..400 and a tap at x 300 lands inside it, while a tap at x 0 hits the second.
        auto* img = panel("T" + std::to_string(i), groupObject, {-300.f + 300.f * float(i), 0}, {200, 200});
        auto* t = img->object().addComponent<Toggle>();
        // Switched off silently before joining the group and before the listener exists, so the
        // first recorded change can only come from the group itself.
        t->setIsOnWithoutNotify(false);
        t->setGroup(group);
        t->onValueChanged.addListener([&changes, i](bool on) { changes.emplace_back(i, on); });
        toggles.push_back(t);
    }
    h.step(); // the group starts: with none on, the first is switched on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}}));

    changes.clear();
    h.tap(at({300, 0}));
    // The order matters: the toggle that loses the choice reports before the one that gains it.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
    // Clicking the one that is on does not switch it off...
    changes.clear();
    h.tap(at({300, 0}));
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(changes.empty());
    // ...and neither does code.
    toggles[2]->setIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn());
    // Switching another on from code moves the choice and notifies both.
    toggles[1]->setIsOn(true);
    // The list was last cleared before the second tap, so this exact match also shows that the
    // refused setIsOn(false) notified nobody.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{2, false}, {1, true}}));
    EXPECT_EQ(group->activeToggles(), std::vector<Toggle*>{toggles[1]});
    // With switching off allowed, a click on the one that is on clears the group.
    group->allowSwitchOff = true;
    // Toggle 1 sits at x 0 and is the one that is on, so this tap asks for no toggle at all.
    h.tap(at({0, 0}));
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(WidgetsTest, ToggleShowsItsGraphicOnlyWhileOn) {
    auto* bg = panel("Toggle", nullptr, {0, 0}, {100, 100});
    auto* check = panel("Check", &bg->object(), {0, 0}, {60, 60});
    auto* t = bg->object().addComponent<Toggle>();
    t->graphic = Handle<Graphic>(check);
    t->toggleTransition = ToggleTransition::None;
    h.step();
    // Tints are evaluated for a given time, so the clock is read afresh at each check. No frame is
    // stepped between setIsOn(false) and the second check: with ToggleTransition::None the alpha
    // must drop to 0 at once, without a fade.
    const auto now = [&] { return engine().time().unscaledNow; };
    EXPECT_EQ(check->currentTint(now()).a, 1.f);
    t->setIsOn(false);
    EXPECT_EQ(check->currentTint(now()).a, 0.f);
    EXPECT_TRUE(events->isPointerOverUI(at({0, 0}))); // still there for clicks
}

class InputFieldTest : public test::UiFixture {
protected:
    // Builds a field whose text and placeholder are child objects reached through handles, and
    // records both of its events. The closing step lets the field start with those references
    // already set, before a test sends input.
    void SetUp() override {
        auto* bg = panel("Input", nullptr, {0, 0}, {600, 120});
        field = bg->object().addComponent<InputField>();
        auto* label = rect("Text", &bg->object(), {0, 0}, {560, 100})->addComponent<Text>();
        auto* hint = rect("Placeholder", &bg->object(), {0, 0}, {560, 100})->addComponent<Text>();
        hint->text = "请输入手机号";
        field->textComponent = Handle<Text>(label);
        field->placeholder = Handle<Graphic>(hint);
        field->onValueChanged.addListener([this](std::string s) { values.push_back(s); });
        field->onEndEdit.addListener([this](std::string s) { ended.push_back(s); });
        h.step();
    }
    Text* label() { return field->textComponent.get(); }
    InputField* field = nullptr;
    std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, FocusesOnPressTakesTypedTextAndEndsEditingOnEnter) {
    h.type("abc");
    EXPECT_EQ(field->text(), ""); // not focused yet
    h.tap(at({0, 0}));
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(events->currentSelected(), &field->object());
    h.type("13");
    h.type("8你好");
    EXPECT_EQ(field->text(), "138你好");
    EXPECT_EQ(label()->text, "138你好");
    EXPECT_FALSE(field->placeholder->enabled());
    h.key(Key::Backspace); // removes a whole character, not a byte
    EXPECT_EQ(field->text(), "138你");
    h.key(Key::Left);
    h.key(Key::Left);
    // The caret stood after the fourth character of "138你"; two steps left put it after "13", so
    // the 0 goes in there and gives "1308你".
    h.type("0");
    EXPECT_EQ(field->text(), "1308你");
    // One call to type gives one notification carrying the whole new text: "8你好" adds three
    // characters but a single entry. Moving the caret with the arrow keys adds none.
    EXPECT_EQ(values, (std::vector<std::string>{"13", "138你好", "138你", "1308你"}));
    h.key(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"1308你"});
    h.type("x");
    EXPECT_EQ(field->text(), "1308你");
}

TEST_F(InputFieldTest, PasswordsAreMaskedLimitsCountCharactersAndPressingElsewhereEndsEditing) {
    field->characterLimit = 4;
    field->setContentType(ContentType::Password);
    // Seven characters go in and the limit of 4 keeps "密码12". That is 8 bytes in UTF-8, so the
    // four asterisks expected below also show that the mask counts characters, not bytes.
    field->setText("密码12345");
    EXPECT_EQ(field->text(), "密码12");
    EXPECT_EQ(label()->text, "****");
    EXPECT_EQ(field->displayText(), "****");
    // Back to plain text, as the show-password switch does (disable and enable to redraw).
    field->contentType = ContentType::Standard;
    field->setEnabled(false);
    field->setEnabled(true);
    EXPECT_EQ(label()->text, "密码12");

    // Number fields drop what is not a digit.
    field->characterLimit = 0;
    field->contentType = ContentType::IntegerNumber;
    field->setText("");
    h.tap(at({0, 0}));
    h.type("1a2-3");
    // The letter and the minus, which here follows a digit, are both dropped, while the digits
    // around them from the same typed string are kept.
    EXPECT_EQ(field->text(), "123");
    EXPECT_TRUE(field->placeholder.get() && !field->placeholder->enabled());
    h.tap(at({0, 800})); // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.back(), "123");
    // Emptying the text from code brings the placeholder back even though the field no longer has
    // focus.
    field->setText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(WidgetsTest, DropdownOpensAListAndChoosingAnOptionUpdatesCaptionAndValue) {
    auto* bg = panel("Dropdown", nullptr, {0, 0}, {400, 100});
    auto* caption = rect("Label", &bg->object(), {0, 0}, {380, 100})->addComponent<Text>();
    auto* d = bg->object().addComponent<Dropdown>();
    d->captionText = Handle<Text>(caption);
    d->addOptions({"一年级", "二年级", "三年级"});
    d->itemHeight = 100;
    std::vector<int> changes;
    d->onValueChanged.addListener([&](int v) { changes.push_back(v); });
    h.step();
    EXPECT_EQ(caption->text, "一年级");
    h.tap(at({0, 0}));
    // Stops the test here if the list is closed, since the next tap is aimed at an item of the
    // open list.
    ASSERT_TRUE(d->isExpanded());
    // The list opens below: items 100 high from the dropdown's bottom edge (y -50) down.
    h.tap(at({0, -50 - 150})); // second item
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(caption->text, "二年级");
    EXPECT_EQ(changes, std::vector<int>{1});
    // A click outside the open list closes it without a change.
    h.tap(at({0, 0}));
    ASSERT_TRUE(d->isExpanded());
    h.tap(at({0, 900}));
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 1);
    // Values from code are clamped to the options.
    d->setValue(7);
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text, "三年级");
    // The list is looked up after one more frame, which leaves room for objects that are removed
    // at the end of a frame.
    h.step();
    EXPECT_EQ(engine().find("Canvas/Dropdown List"), nullptr); // the list objects are gone
}

TEST_F(WidgetsTest, ScrollViewClampsContentAndClipsWhatLiesOutsideTheViewport) {
    SceneObject* view = rect("View", nullptr, {0, 0}, {600, 400});
    // The drag below starts at the centre of the view, where neither item lies, so this image is
    // what the pointer lands on.
    view->addComponent<UiImage>();
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->movementType = MovementType::Clamped;
    scroll->horizontal = false;
    scroll->inertia = false;
    // Anchored across the viewport's top edge with its pivot at the top: the width follows the
    // view, and anchoredPosition.y is the distance scrolled, with 0 showing the top of the
    // content.
    SceneObject* content = rect("Content", view, {0, 0}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    auto* crt = content->getComponent<RectTransform>();
    scroll->content = Handle<RectTransform>(crt);
    auto* inside = rect("Inside", content, {0, -100}, {100, 100}, {0.5f, 1}, {0.5f, 1})->addComponent<UiImage>();
    // Its centre is 700 below the content's top, at y 200 - 700 = -500, while the viewport ends at
    // y -200. Inside, at y 50..150, is in view from the start.
    auto* below = rect("Below", content, {0, -700}, {100, 100}, {0.5f, 1}, {0.5f, 1})->addComponent<UiImage>();
    h.step(2);
    // The part of the content below the viewport is neither hit nor drawn.
    const Vec2 belowPoint = at({0, 200 - 700});
    EXPECT_TRUE(events->raycastAll(belowPoint).empty());
    const auto drawnBefore = scene->lastList().commandCount();
    (void)inside;
    // Scrolling past the end stops at the end: 1000 of content in a 400 view moves at most 600.
    h.drag(at({0, 0}), at({0, 900}), 0.3);
    EXPECT_NEAR(crt->anchoredPosition.y, 600, 0.01f);
    // The normalized position runs against the offset: 0 is the end of the content (offset 600)
    // and 1 is its top (offset 0).
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    // Now the lower item is in view and hit.
    const auto hits = events->raycastAll(at({0, 200 - 700 + 600}));
    ASSERT_FALSE(hits.empty());
    // The view's own image lies under the same point, so the item must come first among the hits.
    EXPECT_EQ(hits.front().graphic, below);
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_NEAR(crt->anchoredPosition.y, 0, 0.01f);
    // Clipped commands carry the viewport's scissor.
    h.step();
    bool clipped = false;
    for (const Batch& b : scene->lastList().batches())
        if (b.clip) {
            clipped = true;
            // The 600 x 400 view is centred on pixel (540, 1170), so its corner is at 540 - 300 =
            // 240 and 1170 - 200 = 970.
            EXPECT_EQ(*b.clip, (PixelRect{240, 970, 600, 400}));
        }
    EXPECT_TRUE(clipped);
    // The content is back at its top, so the same item is in view as when drawnBefore was taken;
    // Below must not add commands of its own beyond the one allowed.
    EXPECT_LE(scene->lastList().commandCount(), drawnBefore + 1);
}

TEST_F(WidgetsTest, ScenesAuthorWidgetsWithSpritesFromAFolderAndButtonBindings) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "lt_ui_folder_assets";
    // Clears what an earlier run may have left: a failed ASSERT returns from the test before the
    // removal at its end.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Image px(8, 8);
    for (auto& b : px.pixels) b = 255;
    ASSERT_TRUE(savePng(px, (dir / "button.png").string()));
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the resolver is created.
    std::ofstream(dir / "sprites.json") << R"({"button": {"border": [3, 3, 3, 3], "pixelsPerUnit": 50}})";
    auto assets = std::make_shared<FolderAssetResolver>(dir);
    EXPECT_EQ(assets->sprite("../button"), nullptr); // names never leave the folder
    EXPECT_EQ(assets->sprite("missing"), nullptr);

    // One text serves two cases: as it stands its onClick cannot be bound, and with that fragment
    // cut out it must load. The imageType of 1 is expected back as ImageType::Sliced.
    const char* doc = R"({"objects": [{"name": "UI", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 2},
        {"type": "CanvasScaler", "matchWidthOrHeight": 0}],
      "children": [{"name": "Play", "components": [
          {"type": "RectTransform", "sizeDelta": [720, 180], "anchoredPosition": [0, -300]},
          {"type": "Image", "sprite": "button", "imageType": 1, "color": "#FF8A3D"},
          {"type": "Button", "onClick": [{"target": "UI/Play/Label", "component": "Text", "method": "Nothing"}]}],
        "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "开始", "fontSize": 52, "bold": true, "alignment": 4}]}]}]}]})";
    const DocumentBuild built = buildSceneDocument(engine(), doc, "ui.json", engine().activeScene(), assets.get());
    // "Nothing" is not a bindable method of Text: the document is refused with a message naming it.
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.error.find("Nothing"), std::string::npos) << built.error;

    std::string good = doc;
    // The fragment must match the document character for character. If the two drift apart, find
    // returns npos and replace throws std::out_of_range.
    good.replace(good.find(R"(, "onClick": [{"target": "UI/Play/Label", "component": "Text", "method": "Nothing"}])"),
                 std::string(R"(, "onClick": [{"target": "UI/Play/Label", "component": "Text", "method": "Nothing"}])").size(), "");
    const DocumentBuild ok = buildSceneDocument(engine(), good, "ui.json", engine().activeScene(), assets.get());
    ASSERT_TRUE(ok.ok) << ok.error;
    h.step();
    SceneObject* play = engine().find("UI/Play");
    ASSERT_NE(play, nullptr);
    auto* img = play->getComponent<UiImage>();
    ASSERT_NE(img, nullptr);
    ASSERT_NE(img->sprite, nullptr);
    EXPECT_EQ(img->sprite->pixelsPerUnit, 50);
    EXPECT_EQ(img->sprite->border, Vec4(3, 3, 3, 3));
    EXPECT_EQ(img->type, ImageType::Sliced);
    // The document gives the button no target graphic, so it must have picked up the image on its
    // own object.
    EXPECT_EQ(play->getComponent<Button>()->targetGraphic.get(), img);
    int clicks = 0;
    play->getComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // The button is 720 wide around x 0, so x 300 is still inside its right edge at 360.
    h.tap(at({300, -300}));
    EXPECT_EQ(clicks, 1);
    // Copies of authored widgets keep their settings.
    SceneObject* copy = engine().instantiate(*play, engine().find("UI"));
    // Compares pointers: the copy shares the original's sprite instead of holding a duplicate.
    EXPECT_EQ(copy->getComponent<UiImage>()->sprite, img->sprite);
    EXPECT_EQ(copy->find("Label")->getComponent<Text>()->text, "开始");
    fs::remove_all(dir);
}

} // namespace
} // namespace lt
