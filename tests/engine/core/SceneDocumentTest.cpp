#include "TestComponents.h"
#include "engine/core/SceneDocument.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace lt;
using lt::test::Passive;
using lt::test::Recorder;

namespace {

struct SceneDocumentTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    void SetUp() override {
        lt::test::registerTestTypes(e);
        lt::test::journal().clear();
    }
    DocumentBuild build(const std::string& text) { return buildSceneDocument(e, text, "test.json", e.activeScene()); }
};

const char* kGood = R"({
  "objects": [
    { "name": "Root", "tag": "Main", "layer": 5, "position": [1, 2, 3],
      "components": [
        { "type": "Passive", "value": 3, "ratio": 0.5, "text": "你好", "tint": "#FF8A3D", "offset": [1, 2, 3],
          "buddy": "Root/Child", "recorder": "Root/Child", "numbers": [4, 5],
          "onPing": [ { "target": "Root/Child", "component": "Passive", "method": "Take", "arg": 9 } ],
          "onNumber": [ { "target": "Root/Child", "component": "Passive", "method": "Take" } ] }
      ],
      "children": [
        { "name": "Child", "components": [ { "type": "Recorder", "label": "child" }, { "type": "Passive" } ] },
        { "name": "Template", "active": false, "components": [ { "type": "Recorder", "label": "tpl" } ] }
      ] }
  ] })";

TEST_F(SceneDocumentTest, BuildsTreeFieldsReferencesAndBindings) {
    auto r = build(kGood);
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* root = e.find("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "Main");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 3));
    auto* p = root->getComponent<Passive>();
    EXPECT_EQ(p->value, 3);
    EXPECT_FLOAT_EQ(p->ratio, 0.5f);
    EXPECT_EQ(p->text, "你好");
    EXPECT_EQ(p->tint, Color::hex(0xFF8A3D));
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    SceneObject* child = root->find("Child");
    EXPECT_EQ(p->buddy.get(), child);
    EXPECT_EQ(p->recorder->label, "child");
    auto* receiver = child->getComponent<Passive>();
    p->onPing.invoke();
    EXPECT_EQ(receiver->received, 9); // constant argument
    p->onNumber.invoke(12);
    EXPECT_EQ(receiver->received, 12); // the event's own argument
    EXPECT_TRUE(p->onPing.calls("Passive", "Take"));
    // The inactive template did not wake; the active child did.
    EXPECT_EQ(lt::test::journal(), (std::vector<std::string>{"child.awake", "child.enable"}));
}

TEST_F(SceneDocumentTest, ErrorsNameDocumentPathAndFieldAndLeaveNothingBehind) {
    struct Case {
        const char* doc;
        const char* expected;
    } cases[] = {
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Nope"}]}]}]})",
         "test.json: A/B: Nope: unknown component type"},
        {R"({"objects":[{"name":"A","components":[{"type":"Passive","valu":1}]}]})",
         "test.json: A: Passive.valu: unknown field"},
        {R"({"objects":[{"name":"A","components":[{"type":"Passive","value":"x"}]}]})",
         "test.json: A: Passive.value: expected an integer"},
        {R"({"objects":[{"name":"A","components":[{"type":"Passive","buddy":"A/Missing"}]}]})",
         "test.json: A: Passive.buddy: no object at \"A/Missing\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Passive","recorder":"A"}]}]})",
         "test.json: A: Passive.recorder: \"A\" has no component of the field's type"},
        {R"({"objects":[{"name":"A","components":[{"type":"Passive","onPing":[{"target":"A","component":"Passive","method":"Fly"}]}]}]})",
         "test.json: A: Passive.onPing: [0]: Passive has no method \"Fly\""},
        {R"({"objects":[{"name":"A","colour":1}]})", "test.json: A: colour: unknown object property"},
        {R"({"objects":[{"name":"A",)", "test.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        lt::test::journal().clear();
        auto r = build(c.doc);
        EXPECT_FALSE(r.ok) << c.doc;
        EXPECT_EQ(r.error, c.expected);
        EXPECT_EQ(e.activeScene().rootCount(), 0u) << c.doc;
        EXPECT_TRUE(lt::test::journal().empty()) << c.doc; // no hook of a half-built object ran
    }
}

TEST_F(SceneDocumentTest, EnumFieldsReadNamesAndNumbersAndRefuseOthers) {
    const auto doc = [](const std::string& value) {
        return R"({"objects":[{"name":"A","components":[{"type":"Passive","facing":)" + value + "}]}]}";
    };
    const std::pair<const char*, lt::test::Facing> good[] = {
        {R"("West")", lt::test::Facing::West}, {R"("North")", lt::test::Facing::North},
        {"5", lt::test::Facing::West},         {"1.0", lt::test::Facing::East},
    };
    e.registerScene("Empty", [](Scene&) {});
    for (const auto& [value, expected] : good) {
        auto r = build(doc(value));
        ASSERT_TRUE(r.ok) << value << ": " << r.error;
        EXPECT_EQ(e.find("A")->getComponent<Passive>()->facing, expected) << value;
        e.loadSceneNow("Empty");
    }
    const std::pair<const char*, const char*> bad[] = {
        {R"("Up")", "unknown value \"Up\" (one of North, East, West)"},
        {R"("west")", "unknown value \"west\" (one of North, East, West)"},
        {"2", "value 2 is out of range (one of North, East, West)"},
        {"-1", "value -1 is out of range (one of North, East, West)"},
        {"1.5", "expected a value name (one of North, East, West) or its number"},
        {"true", "expected a value name (one of North, East, West) or its number"},
    };
    for (const auto& [value, why] : bad) {
        auto r = build(doc(value));
        EXPECT_FALSE(r.ok) << value;
        EXPECT_EQ(r.error, std::string("test.json: A: Passive.facing: ") + why);
        EXPECT_EQ(e.activeScene().rootCount(), 0u) << value;
    }
}

TEST_F(SceneDocumentTest, DocumentSceneSourceLoadsByNameAndFailsWhole) {
    const std::string dir = ::testing::TempDir() + "/lt_scenes";
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir + "/Good.json") << kGood;
        std::ofstream(dir + "/Bad.json") << R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})";
    }
    e.addSceneSource(std::make_shared<DocumentSceneSource>(dir));
    ASSERT_TRUE(e.loadSceneNow("Good"));
    EXPECT_EQ(e.activeScene().name(), "Good");
    EXPECT_FALSE(e.loadSceneNow("Bad"));
    EXPECT_EQ(e.activeScene().name(), "Good"); // the failed load changed nothing
    EXPECT_TRUE(h.logContains("Bad.json: X: Nope: unknown component type"));
    std::filesystem::remove_all(dir);
}

} // namespace
