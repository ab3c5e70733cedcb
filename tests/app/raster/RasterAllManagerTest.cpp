/*
 * Runs RasterAllManager on in-memory resources and checks its two kinds of data: a line-based
 * catalogue that is loaded on request and searched by exact name, and a JSON config that is read
 * when a lookup first needs it. Resources supplies both of the manager's callbacks, one serving
 * and counting reads, the other collecting log lines. The read counts show whether an answer came
 * from held data or a new read, and the warning counts show which input was refused. The callbacks
 * point back into Resources, so it is declared before the manager and outlives it.
 */
#include "app/training/raster/RasterAllManager.h"

#include "app/training/raster/RasterPaths.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Two combinations share one name but differ in length, two steps against one, so the number of
// steps returned shows which was picked.
const char* kTypeConfig = R"({
  "OldRasterOrderConfigs": [
    {"Name": "测试光栅组合", "OldRasterConfigs": [
      {"Name": "一", "RasterName": "stripe", "Type": 2, "Speed": 100, "Timer": 10},
      {"Name": "二", "RasterName": "ring", "Type": 4, "Speed": 30, "Timer": 20}]},
    {"Name": "测试光栅组合", "OldRasterConfigs": [{"Name": "后", "RasterName": "late", "Type": 0}]}
  ],
  "OutergBallConfigs": [{"Name": "outerglowball_x", "RasterNames": ["o1"]}]
})";

// A resource table standing in for the built-in resources, counting how often each path is read.
struct Resources {
    std::map<std::string, std::string> files;
    std::map<std::string, int> reads;
    std::vector<std::pair<RasterLogLevel, std::string>> lines;

    RasterAllManager make() {
        return RasterAllManager(
            [this](const std::string& path) -> std::optional<std::string> {
                // Counted before the lookup, so a read of a missing path counts too.
                ++reads[path];
                auto it = files.find(path);
                if (it == files.end()) return std::nullopt;
                return it->second;
            },
            [this](RasterLogLevel level, const std::string& m) { lines.emplace_back(level, m); });
    }
    int warnings() const {
        int n = 0;
        for (const auto& line : lines)
            n += line.first == RasterLogLevel::Warning;
        return n;
    }
};

// A lookup can't fail: an empty catalogue or an unknown name gives the default record. Names
// aren't trimmed, so "甲 " with a trailing space counts as unknown, and of the two records named
// "甲" the earlier one is returned.
TEST(RasterAllManager, FindsTheFirstExactNameElseTheDefault) {
    RasterAllManager manager;
    EXPECT_FALSE(manager.IsOldAllRaster());
    EXPECT_EQ(manager.FindCNNameRaster("甲"), RasterAllManager::AcquiesceRaster());

    manager.InitOldAllRaster("甲,first,0,1\n乙,b,1,2\n甲,second,3,4");
    EXPECT_TRUE(manager.IsOldAllRaster());
    EXPECT_EQ(manager.FindCNNameRaster("甲").RasterName, "first");
    EXPECT_EQ(manager.FindCNNameRaster("乙").RasterName, "b");
    for (const char* missing : {"", "甲 ", "丙"}) {
        EXPECT_EQ(manager.FindCNNameRaster(missing), RasterAllManager::AcquiesceRaster()) << missing;
    }

    // Loading again replaces the catalogue instead of appending to it.
    manager.InitOldAllRaster("丙,c,2,3");
    EXPECT_EQ(manager.RasterReceiveDatas().size(), 1u);
    EXPECT_EQ(manager.FindCNNameRaster("甲"), RasterAllManager::AcquiesceRaster());
}

TEST(RasterAllManager, DefaultRecordIsTheFineGlowBallSlidingLeft) {
    RasterReceiveData d = RasterAllManager::AcquiesceRaster();
    EXPECT_EQ(d.RasterCNName, "超细光球白底红蓝球光栅向左运动慢");
    EXPECT_EQ(d.RasterName, "minuteness_outerglowball_whiteandredandblue");
    EXPECT_EQ(d.RasterTypeID, 2);
    EXPECT_EQ(d.RasterSpeed, 100.f);

    // Type id 2 turns into SportsType::Left. The record's Chinese name isn't carried over, so the
    // step's name is empty, and its timer is 0 because the record has none.
    OldRaster step = OldRaster::FromReceiveData(d);
    EXPECT_EQ(step, (OldRaster{"", d.RasterName, SportsType::Left, 100.f, 0.f}));
}

TEST(RasterAllManager, RandomRecordComesFromTheCatalogue) {
    RasterAllManager manager;
    // With no records there is nothing to draw from, so the default record is returned.
    EXPECT_EQ(manager.RandomRaster(), RasterAllManager::AcquiesceRaster());

    manager.InitOldAllRaster("甲,a,0,1\n乙,b,1,2\n丙,c,2,3");
    // A fixed seed makes the draws repeat from run to run. In 200 draws from three records each
    // should turn up, so the set comparison proves both that all can be reached and that nothing
    // else is returned.
    manager.SeedRandom(7);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(manager.RandomRaster().RasterCNName);
    EXPECT_EQ(seen, (std::set<std::string>{"甲", "乙", "丙"}));
}

TEST(RasterAllManager, LogsTheLoadAndEachSkippedLine) {
    Resources res;
    RasterAllManager manager = res.make();
    manager.InitOldAllRaster("甲,a,0,1\nbroken\n");
    // One load message and two warnings. The text ends in a newline, so an empty third line
    // follows "broken" and is refused as well.
    ASSERT_EQ(res.lines.size(), 3u);
    EXPECT_EQ(res.lines[0], std::make_pair(RasterLogLevel::Log, std::string("初始化光栅配置")));
    EXPECT_EQ(res.warnings(), 2); // the broken line and the empty last line
    EXPECT_EQ(manager.RasterReceiveDatas().size(), 1u);
}

TEST(RasterAllManager, LoadsTheCatalogueResourceWhenAsked) {
    Resources res;
    RasterAllManager manager = res.make();
    // A missing resource returns false with one warning. The failure isn't remembered: the same
    // manager loads the catalogue once the path exists.
    EXPECT_FALSE(manager.LoadOldAllRaster());
    EXPECT_EQ(res.warnings(), 1);

    res.files[RasterPaths::OLDALLRASTERDATA] = "甲,a,0,1";
    EXPECT_TRUE(manager.LoadOldAllRaster());
    EXPECT_EQ(manager.FindCNNameRaster("甲").RasterName, "a");
}

// Creating the manager reads nothing. The combination list and the overlay list are each filled by
// their own first lookup, so the one resource is read twice in all.
TEST(RasterAllManager, ReadsTheCombinationConfigOnFirstUseAndKeepsIt) {
    Resources res;
    res.files[RasterPaths::RASTERTYPECONFIG] = kTypeConfig;
    RasterAllManager manager = res.make();
    EXPECT_EQ(res.reads[RasterPaths::RASTERTYPECONFIG], 0);

    std::vector<OldRaster> steps = manager.NameFindOldRasterOrder("测试光栅组合");
    ASSERT_EQ(steps.size(), 2u); // the first combination of that name wins
    EXPECT_EQ(steps[1], (OldRaster{"二", "ring", SportsType::Clockwise, 30.f, 20.f}));
    EXPECT_TRUE(manager.NameFindOldRasterOrder("无此光栅组合").empty());
    // Still one read after a lookup that found nothing: an unknown name in a loaded list doesn't
    // cause another read.
    EXPECT_EQ(res.reads[RasterPaths::RASTERTYPECONFIG], 1);

    ASSERT_TRUE(manager.NameFindOutergBallRaster("outerglowball_x"));
    EXPECT_EQ(manager.NameFindOutergBallRaster("outerglowball_x")->RasterNames,
              std::vector<std::string>{"o1"});
    EXPECT_FALSE(manager.NameFindOutergBallRaster("outerglowball_y"));
    EXPECT_EQ(res.reads[RasterPaths::RASTERTYPECONFIG], 2); // once more for the overlay list, then kept

    // The resource going away later changes nothing: the lists are held.
    res.files.clear();
    EXPECT_EQ(manager.NameFindOldRasterOrder("测试光栅组合").size(), 2u);
}

// Only a successful read is kept. Both the missing resource and the broken text give empty
// answers, and the same manager finds the two steps as soon as the text is valid.
TEST(RasterAllManager, MissingOrBrokenConfigGivesEmptyAnswersAndIsTriedAgain) {
    Resources res;
    RasterAllManager manager = res.make();
    EXPECT_TRUE(manager.NameFindOldRasterOrder("测试光栅组合").empty());
    EXPECT_FALSE(manager.NameFindOutergBallRaster("outerglowball_x"));

    res.files[RasterPaths::RASTERTYPECONFIG] = "{ not json";
    EXPECT_TRUE(manager.NameFindOldRasterOrder("测试光栅组合").empty());
    // At least one warning for each of the three failed lookups so far.
    EXPECT_GE(res.warnings(), 3);

    res.files[RasterPaths::RASTERTYPECONFIG] = kTypeConfig;
    EXPECT_EQ(manager.NameFindOldRasterOrder("测试光栅组合").size(), 2u);
}

// The part after "pictureswitch_easy_" is looked up among the overlay entries of the config:
// "outerglowball_x" gives "o1". When there is no such entry the whole name is refused with layer
// None and one warning, not returned as a picture without overlays.
TEST(RasterAllManager, ResolvesOverlaysOfPictureNamesFromItsConfig) {
    Resources res;
    res.files[RasterPaths::RASTERTYPECONFIG] = kTypeConfig;
    RasterAllManager manager = res.make();

    RasterPictureName found = manager.ParsePictureName(
        {"", "pictureswitch_easy_outerglowball_x", SportsType::ImageSwitching, 1, 0});
    EXPECT_EQ(found.Layer, RasterLayer::PictureSwitch);
    EXPECT_EQ(found.OverlayNames, std::vector<std::string>{"o1"});
    EXPECT_EQ(res.warnings(), 0);

    RasterPictureName missing = manager.ParsePictureName(
        {"", "pictureswitch_easy_outerglowball_y", SportsType::ImageSwitching, 1, 0});
    EXPECT_EQ(missing.Layer, RasterLayer::None);
    EXPECT_EQ(res.warnings(), 1);
}

} // namespace
