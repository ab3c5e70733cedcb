/*
 * Feeds JSON text to the two RasterConfigJson parsers and checks what survives. A fault costs the
 * smallest unit that can be dropped, a step, an entry or a list, and one warning, while its
 * neighbours stay. Text that isn't a JSON object at all gives an empty config. The warnings
 * gathered by Collected show that nothing was dropped silently.
 */
#include "app/training/raster/RasterConfigJson.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Collected {
    std::vector<std::string> warnings;
    RasterWarningSink sink() {
        return [this](const std::string& m) { warnings.push_back(m); };
    }
};

// Fields are found by name, not position. An unknown key is ignored without a warning, and a
// combination with no step list is kept with an empty one.
TEST(RasterConfigJson, DecodesCombinationsAndOverlaysByFieldName) {
    const char* text = R"({
      "OldRasterOrderConfigs": [
        {"Name": "条纹光栅组合", "OldRasterConfigs": [
          {"Name": "一", "RasterName": "stripe", "Type": 2, "Speed": 100, "Timer": 10.5},
          {"RasterName": "ring", "Type": 5}
        ]},
        {"Name": "空光栅组合"}
      ],
      "OutergBallConfigs": [{"Name": "outerglowball_x", "RasterNames": ["o1", "o2"]}],
      "Unknown": 1
    })";
    Collected log;
    RasterTypeConfig config = RasterConfigJson::ParseTypeConfig(text, log.sink());
    EXPECT_TRUE(log.warnings.empty());
    ASSERT_EQ(config.OldRasterOrderConfigs.size(), 2u);
    const std::vector<OldRaster>& steps = config.OldRasterOrderConfigs[0].OldRasterConfigs;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], (OldRaster{"一", "stripe", SportsType::Left, 100.f, 10.5f}));
    EXPECT_EQ(steps[1], (OldRaster{"", "ring", SportsType::InverseTime, 0.f, 0.f})); // missing fields default
    EXPECT_TRUE(config.OldRasterOrderConfigs[1].OldRasterConfigs.empty());
    ASSERT_EQ(config.OutergBallConfigs.size(), 1u);
    EXPECT_EQ(config.OutergBallConfigs[0], (OutergBallRaster{"outerglowball_x", {"o1", "o2"}}));
}

// A combination loses only its faulty steps, but an overlay entry with one wrong name is dropped
// whole: "x" goes although "o1" is valid. An empty name list is still a list, so "z" stays. The
// timer 1e300 is a valid JSON number but too large for a float, and type 2.5 isn't an integer.
TEST(RasterConfigJson, SkipsMistypedEntriesOnly) {
    const char* text = R"({
      "OldRasterOrderConfigs": [
        {"Name": "甲光栅组合", "OldRasterConfigs": [
          {"RasterName": "a", "Type": "Left"},
          {"RasterName": "b", "Type": 2.5},
          {"RasterName": "c", "Speed": "fast"},
          {"RasterName": "d", "Type": 1, "Timer": 1e300},
          7,
          {"RasterName": "ok", "Type": 1}
        ]},
        {"Name": 3}
      ],
      "OutergBallConfigs": [{"Name": "x", "RasterNames": ["o1", 2]}, {"Name": "y", "RasterNames": "o"},
                            {"Name": "z", "RasterNames": []}]
    })";
    Collected log;
    RasterTypeConfig config = RasterConfigJson::ParseTypeConfig(text, log.sink());
    ASSERT_EQ(config.OldRasterOrderConfigs.size(), 1u);
    ASSERT_EQ(config.OldRasterOrderConfigs[0].OldRasterConfigs.size(), 1u);
    EXPECT_EQ(config.OldRasterOrderConfigs[0].OldRasterConfigs[0].RasterName, "ok");
    ASSERT_EQ(config.OutergBallConfigs.size(), 1u);
    EXPECT_EQ(config.OutergBallConfigs[0].Name, "z");
    EXPECT_EQ(log.warnings.size(), 8u); // five steps, one combination, two overlay entries

    // Cleared so that the next count covers only the second text, where each of the two keys holds
    // something other than a list and gives one warning.
    log.warnings.clear();
    config = RasterConfigJson::ParseTypeConfig(R"({"OldRasterOrderConfigs": {}, "OutergBallConfigs": 1})",
                                               log.sink());
    EXPECT_TRUE(config.OldRasterOrderConfigs.empty());
    EXPECT_EQ(log.warnings.size(), 2u);
}

TEST(RasterConfigJson, TextThatIsNotAnObjectGivesAnEmptyConfigAndOneWarning) {
    // Covers text that doesn't parse, including one with a trailing comma, and valid JSON whose
    // top level is an array or a string. All are treated alike.
    for (const char* text : {"", "{", "[]", "\"text\"", "{\"a\": 1,}"}) {
        Collected log;
        RasterTypeConfig type = RasterConfigJson::ParseTypeConfig(text, log.sink());
        RasterCategoryConfig category = RasterConfigJson::ParseCategoryConfig(text, log.sink());
        EXPECT_TRUE(type.OldRasterOrderConfigs.empty()) << text;
        EXPECT_TRUE(category.RasterList.empty()) << text;
        // One warning from each of the two parsers, which share this log.
        EXPECT_EQ(log.warnings.size(), 2u) << text;
    }
}

// The text starts with a byte order mark, which must be skipped for the JSON to parse at all.
// Repeated names are kept as listed, so "甲" appears twice.
TEST(RasterConfigJson, DecodesCategoriesKeepingDuplicatesInOrder) {
    const char* text = "\xEF\xBB\xBF"
                       R"({"RasterList": [
        {"RasterType": "条纹", "RasterName": ["甲", "乙", "甲"]},
        {"RasterType": "坏", "RasterName": ["甲", 1]},
        {"RasterName": []}
    ]})";
    Collected log;
    RasterCategoryConfig config = RasterConfigJson::ParseCategoryConfig(text, log.sink());
    // Of three entries the second is dropped because its list holds a number. The third has no
    // RasterType but is kept, since a missing field isn't a fault, so it sits at index 1.
    ASSERT_EQ(config.RasterList.size(), 2u);
    EXPECT_EQ(config.RasterList[0].RasterType, "条纹");
    EXPECT_EQ(config.RasterList[0].RasterName, (std::vector<std::string>{"甲", "乙", "甲"}));
    EXPECT_TRUE(config.RasterList[1].RasterName.empty());
    EXPECT_EQ(log.warnings.size(), 1u);
}

} // namespace
