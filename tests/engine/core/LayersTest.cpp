/*
 * Checks how layer names map to numbers from 0 to 31 and to bit masks, first on a bare LayerTable
 * and then through scene documents. The document tests build JSON into the active scene of a
 * Harness engine, where an object's "layer" is a name or a number and a "layers" section adds
 * names to the engine's own table. A build that fails must leave neither objects nor new names
 * behind, which also lets one engine serve the whole list of bad documents.
 */
#include "engine/core/Layers.h"
#include "engine/core/SceneDocument.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace lt;

namespace {

TEST(LayersTest, BuiltInAndGameNamesGiveNumbersAndMasks) {
    LayerTable t;
    EXPECT_EQ(t.number("Default"), 0);
    EXPECT_EQ(t.number("TransparentFX"), 1);
    EXPECT_EQ(t.number("Ignore Raycast"), 2);
    EXPECT_EQ(t.number("UI"), 5);
    EXPECT_FALSE(t.find("Dog"));

    ASSERT_TRUE(t.define("Line", 8));
    ASSERT_TRUE(t.define("Dog", 9));
    ASSERT_TRUE(t.define("Bee", 10));
    ASSERT_TRUE(t.define("Dog", 9)) << "the same definition again is fine";
    ASSERT_TRUE(t.define("Obstacle", 8)) << "a number may carry names of several games";
    EXPECT_EQ(t.mask({"Dog", "Bee"}), (1u << 9) | (1u << 10));
    // "Line" and "Obstacle" share number 8, so three names give two bits: 256 + 32 = 288.
    EXPECT_EQ(t.mask(std::vector<std::string>{"Line", "Obstacle", "UI"}), (1u << 8) | (1u << 5));
    // With two names on one number, the reverse lookup gives the one defined first. A number
    // without a name gives an empty string.
    EXPECT_EQ(t.name(8), "Line");
    EXPECT_EQ(t.name(31), "");
    EXPECT_EQ(LayerTable::bit(31), 0x80000000u);
    // Shifting a 32-bit value by 32 is undefined in C++, so a number past the last layer has to
    // give an empty mask without shifting.
    EXPECT_EQ(LayerTable::bit(32), 0u);
}

TEST(LayersTest, BadDefinitionsAndUnknownNamesFailNamingTheLayer) {
    LayerTable t;
    std::string err;
    EXPECT_FALSE(t.define("Dog", 32, &err));
    EXPECT_NE(err.find("Dog"), std::string::npos) << err;
    EXPECT_FALSE(t.define("Dog", -1));
    EXPECT_FALSE(t.define("", 9));
    EXPECT_FALSE(t.define("UI", 9, &err)) << "a name never moves to another number";
    EXPECT_NE(err.find("already layer 5"), std::string::npos) << err;
    EXPECT_EQ(t.number("UI"), 5);
    try {
        t.mask({"UI", "Doge"});
        FAIL() << "an unknown name must not give a silently empty mask";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Doge"), std::string::npos);
    }
    EXPECT_THROW(t.number("Doge"), std::invalid_argument);
}

struct DocumentLayersTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    DocumentBuild build(const std::string& text) { return buildSceneDocument(e, text, "layers.json", e.activeScene()); }
};

TEST_F(DocumentLayersTest, ObjectsTakeLayersByNameOrNumberAndDocumentsAddNames) {
    // "Bee" is in the engine's table before the build and "Dog" comes from the document itself, so
    // both sources are looked up in one build.
    e.layers().define("Bee", 10);
    auto r = build(R"({ "layers": { "Dog": 9 },
        "objects": [ { "name": "A", "layer": "Dog" }, { "name": "B", "layer": "Bee" },
                     { "name": "C", "layer": "TransparentFX" }, { "name": "D", "layer": 31 } ] })");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(e.find("A")->layer(), 9);
    EXPECT_EQ(e.find("B")->layer(), 10);
    EXPECT_EQ(e.find("C")->layer(), 1);
    EXPECT_EQ(e.find("D")->layer(), 31);
    EXPECT_EQ(e.layers().number("Dog"), 9);
}

TEST_F(DocumentLayersTest, BadLayersFailTheDocumentAndLeaveTheTableAsItWas) {
    struct Case { const char* doc; const char* error; };
    const Case cases[] = {
        {R"({ "objects": [ { "name": "A", "layer": "Doge" } ] })", "layers.json: A: layer: unknown layer \"Doge\""},
        {R"({ "objects": [ { "name": "A", "layer": 32 } ] })", "layers.json: A: layer: 32 is not a layer number"},
        {R"({ "objects": [ { "name": "A", "layer": -1 } ] })", "layers.json: A: layer: -1 is not a layer number"},
        {R"({ "layers": { "Dog": 40 }, "objects": [] })", "layers.json: (document): layers.Dog: "},
        {R"({ "layers": { "UI": 9 }, "objects": [] })", "layers.json: (document): layers.UI: "},
        {R"({ "layers": [ "Dog" ], "objects": [] })", "layers.json: (document): layers: "},
        // The names are valid, but an object fails: the names are not kept.
        {R"({ "layers": { "Dog": 9 }, "objects": [ { "name": "A", "layer": "Dog", "colour": 1 } ] })",
         "layers.json: A: colour: unknown object property"},
    };
    for (const Case& c : cases) {
        auto r = build(c.doc);
        EXPECT_FALSE(r.ok) << c.doc;
        // rfind with position 0 is a prefix test: it gives 0 just when the message starts with the
        // expected text. That is why some cases can stop after the field path.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
        EXPECT_FALSE(e.layers().find("Dog")) << c.doc;
        EXPECT_EQ(e.find("A"), nullptr) << c.doc;
    }
}

} // namespace
