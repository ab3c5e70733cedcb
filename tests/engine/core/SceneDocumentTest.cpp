/*
 * Builds scenes from JSON text and checks the objects, fields, references and event bindings that
 * come out, as well as the messages of documents that must fail. SetUp registers the test
 * component types and clears the shared journal before any build, since documents name their
 * components by registered type and the journal tells which Recorder hooks ran. The include tests
 * add a SceneIncludes service over a temporary directory and check how shared documents are
 * spliced into others. A build that fails must leave the scene's root count as it was.
 */
#include "TestComponents.h"
#include "engine/core/SceneDocument.h"
#include "engine/testing/Harness.h"
#include "tests/support/TempDir.h"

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
    // The name "test.json" is not a file that gets read here; it is the label that error messages
    // start with.
    DocumentBuild build(const std::string& text) { return buildSceneDocument(e, text, "test.json", e.activeScene()); }
};

// The Passive on Root refers to "Root/Child", which stands further down in the text, so the
// builder has to cope with references to objects it has not read yet. The two bindings differ on
// purpose: onPing gives a fixed "arg", while onNumber leaves it out.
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
    // The document gives a path to an object, but the field is a handle to a Recorder, so the
    // builder picks the component of that type on the object.
    EXPECT_EQ(p->recorder->label, "child");
    auto* receiver = child->getComponent<Passive>();
    // onPing carries no value of its own, so the 9 that arrives can come just from the document.
    p->onPing.invoke();
    EXPECT_EQ(receiver->received, 9); // constant argument
    // This binding has no "arg", so the 12 given to invoke is passed on to Take.
    p->onNumber.invoke(12);
    EXPECT_EQ(receiver->received, 12); // the event's own argument
    EXPECT_TRUE(p->onPing.calls("Passive", "Take"));
    // The inactive template did not wake; the active child did.
    EXPECT_EQ(lt::test::journal(), (std::vector<std::string>{"child.awake", "child.enable"}));
}

// The messages are compared whole: document name, path of the object from its root, component and
// field, then the reason. Someone who rewords an error in the builder has to change it here too.
// The cases cover an unknown type, field, method and object property, a value of the wrong kind,
// two kinds of broken reference and text that is cut short.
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
        // One engine runs all the cases, so an empty scene here also means that the next case
        // starts clean.
        EXPECT_EQ(e.activeScene().rootCount(), 0u) << c.doc;
        EXPECT_TRUE(lt::test::journal().empty()) << c.doc; // no hook of a half-built object ran
    }
}

TEST_F(SceneDocumentTest, EnumFieldsReadNamesAndNumbersAndRefuseOthers) {
    // The value is pasted into the JSON as it stands, so a name has to bring its own quotes:
    // "West" with quotes is a string, while 5 is a number.
    const auto doc = [](const std::string& value) {
        return R"({"objects":[{"name":"A","components":[{"type":"Passive","facing":)" + value + "}]}]}";
    };
    // Numbers stand for the enumerator's value, not its position: 5 gives West although West is
    // third in the list. 1.0 is accepted because it is a whole number.
    const std::pair<const char*, lt::test::Facing> good[] = {
        {R"("West")", lt::test::Facing::West}, {R"("North")", lt::test::Facing::North},
        {"5", lt::test::Facing::West},         {"1.0", lt::test::Facing::East},
    };
    e.registerScene("Empty", [](Scene&) {});
    for (const auto& [value, expected] : good) {
        auto r = build(doc(value));
        ASSERT_TRUE(r.ok) << value << ": " << r.error;
        EXPECT_EQ(e.find("A")->getComponent<Passive>()->facing, expected) << value;
        // Loading the empty scene drops the "A" just built, so the next find sees the new object.
        // It also leaves no roots for the failing cases below, which expect a count of 0.
        e.loadSceneNow("Empty");
    }
    // Names are matched with their case, so "west" is refused. The value 2 lies in the gap between
    // East = 1 and West = 5, so a check against the smallest and largest value would wrongly let
    // it through.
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
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // its text is on disk before the scene source reads it.
        std::ofstream(dir + "/Good.json") << kGood;
        std::ofstream(dir + "/Bad.json") << R"({"objects":[{"name":"X","components":[{"type":"Nope"}]}]})";
    }
    // The source turns a scene name into a file in this directory: "Good" is read from Good.json.
    e.addSceneSource(std::make_shared<DocumentSceneSource>(dir));
    ASSERT_TRUE(e.loadSceneNow("Good"));
    EXPECT_EQ(e.activeScene().name(), "Good");
    EXPECT_FALSE(e.loadSceneNow("Bad"));
    EXPECT_EQ(e.activeScene().name(), "Good"); // the failed load changed nothing
    // loadSceneNow returns just success or failure, so the reason has to be looked for in the log.
    EXPECT_TRUE(h.logContains("Bad.json: X: Nope: unknown component type"));
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

// Adds a directory of shared documents to the base fixture. The base SetUp has to run as well,
// because the documents use the types it registers.
struct SceneIncludeTest : SceneDocumentTest {
    lt::test::TempDir dir;
    void SetUp() override {
        SceneDocumentTest::SetUp();
        e.ownService(std::make_shared<SceneIncludes>(dir.path()));
        // An output file stream does not create directories, so "Common" must exist before the
        // first write.
        std::filesystem::create_directories(dir.path() / "Common");
        // Over's text "shared" and Canvas's reference to Over are what the tests below override
        // and follow.
        write("Common/Panels", R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Passive", "buddy": "Canvas/Over", "value": 1}],
           "children": [{"name": "Over", "active": true, "components": [{"type": "Passive", "text": "shared"}]}]}]})");
        // Loop and Pair are there for the failing cases: one includes itself, the other has two
        // roots.
        write("Common/Loop", R"({"objects": [{"include": "Common/Loop"}]})");
        write("Common/Pair", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    }
    // Takes the name in the form an "include" uses, without the extension. Writing a name again
    // replaces the file.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / (name + ".json")) << text;
    }
};

} // namespace

// Override keys are paths that start at the shared document's root. Over already has a Passive, so
// its text is changed; it has no Recorder, so one is added. "add" hangs new children under the
// object its key names.
TEST_F(SceneIncludeTest, SplicesSharedRootsWithOverridesAndAddedChildren) {
    const DocumentBuild r = build(R"({"objects": [
      {"include": "Common/Panels",
       "override": {"Canvas/Over": {"active": false, "components": {"Passive": {"text": "mine"}, "Recorder": {"label": "new"}}}},
       "add": {"Canvas": [{"name": "Extra", "components": [{"type": "Passive", "buddy": "Canvas/Over"}]}]}},
      {"name": "Own"}]})");
    ASSERT_TRUE(r.ok) << r.error;
    // The include is replaced by the root of the shared document at the same place in the list, so
    // Canvas comes before Own.
    ASSERT_EQ(r.roots.size(), 2u);
    EXPECT_EQ(r.roots[0]->name(), "Canvas");
    EXPECT_EQ(r.roots[1]->name(), "Own");
    SceneObject* over = r.roots[0]->find("Over");
    ASSERT_TRUE(over);
    EXPECT_FALSE(over->activeSelf());
    EXPECT_EQ(over->getComponent<Passive>()->text, "mine");
    ASSERT_TRUE(over->getComponent<Recorder>());
    SceneObject* extra = r.roots[0]->find("Extra");
    ASSERT_TRUE(extra);
    // References inside the shared part and from the added child resolve against the final roots.
    EXPECT_EQ(r.roots[0]->getComponent<Passive>()->buddy.get(), over);
    EXPECT_EQ(extra->getComponent<Passive>()->buddy.get(), over);

    // A second include is an independent copy: the first one's override did not change the shared text.
    const DocumentBuild again = build(R"({"objects": [{"include": "Common/Panels"}]})");
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.roots[0]->find("Over")->getComponent<Passive>()->text, "shared");
}

// "name" renames the root in the finished tree, but the keys of "override" and "add" still use the
// name from the shared document, "Card". References from outside use the new name and the full
// path, as in "Panel/Hint/Label".
TEST_F(SceneIncludeTest, ANamedIncludeRenamesItsRootSoOnePartSitsTwiceSideBySide) {
    write("Common/Card", R"({"objects": [{"name": "Card", "components": [{"type": "Passive", "text": "card"}]}]})");
    const DocumentBuild r = build(R"({"objects": [{"name": "Panel", "children": [
      {"include": "Common/Card", "name": "Hint", "override": {"Card": {"components": {"Passive": {"value": 2}}}},
       "add": {"Card": [{"name": "Label"}]}},
      {"include": "Common/Card", "name": "Score"},
      {"name": "Pointer", "components": [{"type": "Passive", "buddy": "Panel/Hint/Label"}]}]}]})");
    ASSERT_TRUE(r.ok) << r.error;
    SceneObject* panel = r.roots[0];
    ASSERT_EQ(panel->childCount(), 3u);
    SceneObject* hint = panel->find("Hint");
    SceneObject* score = panel->find("Score");
    ASSERT_TRUE(hint && score);
    EXPECT_EQ(hint->getComponent<Passive>()->value, 2);
    // Score is made from the same shared document but keeps the default 0, so the value given to
    // Hint stayed with Hint.
    EXPECT_EQ(score->getComponent<Passive>()->value, 0);
    EXPECT_EQ(score->getComponent<Passive>()->text, "card");
    EXPECT_EQ(panel->find("Pointer")->getComponent<Passive>()->buddy.get(), hint->find("Label"));
}

// A path that climbs out of the directory gets the same message as a missing document. A document
// that includes itself must end in an error and not in endless recursion. One "name" cannot serve
// the two roots of Common/Pair, so that is refused as well.
TEST_F(SceneIncludeTest, BadIncludesFailTheWholeDocument) {
    const struct {
        const char* doc;
        const char* error;
    } cases[] = {
        {R"({"objects": [{"include": "Common/Missing"}]})", "no shared document Common/Missing"},
        {R"({"objects": [{"include": "../etc/passwd"}]})", "no shared document ../etc/passwd"},
        {R"({"objects": [{"include": "Common/Loop"}]})", "Common/Loop includes itself"},
        {R"({"objects": [{"include": "Common/Panels", "override": {"Canvas/Nope": {"active": false}}}]})",
         "no object Canvas/Nope to override"},
        {R"({"objects": [{"include": "Common/Panels", "override": {"Canvas": {"name": "X"}}}]})", "cannot change"},
        {R"({"objects": [{"include": "Common/Panels", "colour": 1}]})", "unknown property"},
        {R"({"objects": [{"include": "Common/Panels", "name": ""}]})", "\"name\" must be a non-empty string"},
        {R"({"objects": [{"include": "Common/Pair", "name": "X"}]})", "\"name\" needs a document with one root"},
        {R"({"objects": [{"name": "P", "children": [{"include": 3}]}]})", "test.json: P: include"},
    };
    for (const auto& c : cases) {
        // Counted afresh before each build, so the check holds whatever the scene contains at that
        // moment.
        const std::size_t before = e.activeScene().rootCount();
        const DocumentBuild r = build(c.doc);
        EXPECT_FALSE(r.ok) << c.doc;
        // Looks for a part of the message, so the cases need not spell out the place of the error
        // unless it matters, as in the last one.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_EQ(e.activeScene().rootCount(), before);
    }
}
