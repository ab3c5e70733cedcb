// The built-in grating content as shipped: every record and configuration entry must be usable by the
// player, and together they must exercise every part of the picture-name grammar.
#include "app/training/raster/RasterAllManager.h"
#include "app/training/raster/RasterCNNames.h"
#include "app/training/raster/RasterConfigJson.h"
#include "app/training/raster/RasterNameGrammar.h"
#include "app/training/raster/RasterPaths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// LT_SOURCE_DIR overrides the path compiled in as LT_RASTER_SOURCE_DIR, so the binary can be
// pointed at another source tree without rebuilding. The result ends in a slash because
// loadResource appends the resource path directly.
std::string resourceRoot() {
    const char* source = std::getenv("LT_SOURCE_DIR");
    return std::string(source ? source : LT_RASTER_SOURCE_DIR) + "/content/resources/";
}

// Built-in resources are addressed without extension: configuration assets are JSON, texts are .txt.
std::optional<std::string> loadResource(const std::string& path) {
    const std::string extension = path.starts_with(RasterPaths::TEXTASSET) ? ".txt" : ".json";
    std::ifstream in(resourceRoot() + path + extension, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string, so
    // callers can tell the two apart.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a freshly loaded catalogue. Warnings are gathered while the test runs and turned
// into failures in TearDown, so a test passes only if the content also loaded and parsed without
// complaint.
class RasterContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback holds a pointer to the fixture, so whatever it reports lands in warnings_.
        // Messages of other levels are dropped.
        manager_ = RasterAllManager(loadResource, [this](RasterLogLevel level, const std::string& m) {
            if (level == RasterLogLevel::Warning) warnings_.push_back(m);
        });
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so the
        // warnings that explain a failed load are printed as well.
        ASSERT_TRUE(manager_.LoadOldAllRaster());
    }
    void TearDown() override {
        for (const std::string& w : warnings_)
            ADD_FAILURE() << "warning: " << w;
    }

    RasterAllManager manager_;
    // Filled by the manager's callback and by the callbacks the tests pass to RasterConfigJson.
    // TearDown reads it.
    std::vector<std::string> warnings_;
};

// A well-formed name carries its prefixes at the very start, so what the grammar strips is exactly them.
std::string rebuilt(const RasterPictureName& p) {
    // None has no entry because the check below handles it first. at() throws for a grade without
    // an entry, so a new PictureSwitchGrade needs a line here.
    static const std::map<PictureSwitchGrade, std::string_view> switches = {
        {PictureSwitchGrade::Easy, RasterNameGrammar::kPictureSwitchEasy},
        {PictureSwitchGrade::General, RasterNameGrammar::kPictureSwitchGeneral},
        {PictureSwitchGrade::Different, RasterNameGrammar::kPictureSwitchDifferent}};
    static const std::map<RasterGrade, std::string_view> grades = {
        {RasterGrade::None, ""},
        {RasterGrade::Minuteness, RasterNameGrammar::kMinuteness},
        {RasterGrade::Blockette, RasterNameGrammar::kBlockette},
        {RasterGrade::Crude, RasterNameGrammar::kCrude},
        {RasterGrade::Coarse, RasterNameGrammar::kCoarse}};
    // Switch names carry neither a grade nor a rotation prefix, so the switch prefix and the rest
    // are the whole name.
    if (p.Switch != PictureSwitchGrade::None) return std::string(switches.at(p.Switch)) + p.PictureName;
    // The order is fixed: grade, then rotation switch, then the rest. Since only one grade is
    // kept, "minuteness_coarse_stripe" parses to Coarse and "stripe", is rebuilt as
    // "coarse_stripe", and so fails the comparison with its source.
    return std::string(grades.at(p.Grade)) +
           (p.RotationSwitch ? std::string(RasterNameGrammar::kRotationSwitch) : "") + p.PictureName;
}

// These are non-fatal expectations, so one bad name reports all its problems and the calling loop
// goes on to the next. The label says which record or combination step it was.
void expectPlayable(const RasterPictureName& p, const std::string& label) {
    EXPECT_NE(p.Layer, RasterLayer::None) << label << " shows nothing";
    EXPECT_FALSE(p.MissingOverlay) << label;
    // Switch names are parsed in lower case, so their source is lowered before comparing. Other
    // names keep their case and must match letter for letter.
    const std::string expected =
        p.Switch != PictureSwitchGrade::None ? RasterNameGrammar::LowerAscii(p.Source) : p.Source;
    EXPECT_EQ(rebuilt(p), expected) << label << ": a prefix is not at the start of the name";
    // The rebuild check alone would accept a bare prefix: "coarse_" splits into Coarse and an
    // empty rest, which rebuilds to the same text.
    EXPECT_FALSE(p.PictureName.empty()) << label;
}

// One pass checks each record by itself and notes which features it uses; the comparisons after
// the loop then demand that the whole grammar was seen. Removing a record can therefore fail this
// test even when the remaining ones are all valid.
TEST_F(RasterContent, EveryCatalogueRecordPlaysAndTheGrammarIsCovered) {
    const std::vector<RasterReceiveData>& records = manager_.RasterReceiveDatas();
    EXPECT_GE(records.size(), 60u);

    std::set<std::string> names;
    std::set<int> kinds;
    std::set<RasterGrade> grades;
    std::set<PictureSwitchGrade> switches;
    std::set<std::string> colourWords;
    bool rotationSwitch = false, outerGlowSwitch = false, suffixSwitch = false, upperCase = false;
    for (const RasterReceiveData& r : records) {
        // insert() reports false for a name already present. Names have to be unique because
        // gratings are looked up by them.
        EXPECT_TRUE(names.insert(r.RasterCNName).second) << "duplicate " << r.RasterCNName;
        // The category test picks between the grating lookup and the combination lookup by
        // IsCombination alone, so a single grating must not have a name that reads as a
        // combination.
        EXPECT_FALSE(RasterCNNames::IsCombination(r.RasterCNName)) << r.RasterCNName;
        EXPECT_TRUE(IsKnownSportsType(r.RasterTypeID)) << r.RasterCNName;
        EXPECT_GT(r.RasterSpeed, 0.f) << r.RasterCNName;

        // Parsing goes through the manager because outer-glow switches need their overlay entries.
        // A bare Parse without a lookup would mark them as missing.
        RasterPictureName p = manager_.ParsePictureName(OldRaster::FromReceiveData(r));
        expectPlayable(p, r.RasterCNName);
        kinds.insert(r.RasterTypeID);
        // A switch name always parses to RasterGrade::None. Counting it here would let the None
        // requirement pass without a single ungraded plain name.
        if (p.Switch == PictureSwitchGrade::None) grades.insert(p.Grade);
        switches.insert(p.Switch);
        if (!p.ThreeColourWord.empty()) colourWords.insert(p.ThreeColourWord);
        rotationSwitch |= p.RotationSwitch;
        // Rotation switches can be outer-glow too, so the Switch test is needed to prove that an
        // outer-glow picture switch exists.
        outerGlowSwitch |= p.OuterGlowBall && p.Switch != PictureSwitchGrade::None;
        // Overlays without OuterGlowBall are the ones derived by suffix, as "checkerboard" gives
        // "checkerboard_switch".
        suffixSwitch |= !p.OverlayNames.empty() && !p.OuterGlowBall;
        // Requires a switch record written with capitals, so that the lowering in the grammar is
        // exercised by real content.
        upperCase |= p.Switch != PictureSwitchGrade::None &&
                     RasterNameGrammar::LowerAscii(r.RasterName) != r.RasterName;
    }

    // Equality works both ways: a kind that no record uses fails, and so does a kind not listed
    // here.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(grades,
              (std::set<RasterGrade>{RasterGrade::None, RasterGrade::Minuteness, RasterGrade::Blockette,
                                     RasterGrade::Crude, RasterGrade::Coarse}));
    EXPECT_EQ(switches,
              (std::set<PictureSwitchGrade>{PictureSwitchGrade::None, PictureSwitchGrade::Easy,
                                            PictureSwitchGrade::General, PictureSwitchGrade::Different}));
    // Comparing sizes is enough as long as ThreeColourWord is taken from that list and the list
    // has no repeats.
    EXPECT_EQ(colourWords.size(), RasterNameGrammar::ThreeColourWords().size());
    EXPECT_TRUE(rotationSwitch);
    EXPECT_TRUE(outerGlowSwitch);
    EXPECT_TRUE(suffixSwitch);
    EXPECT_TRUE(upperCase);

    // Both fallback names are real gratings; the catalogue's fallback is the default record itself.
    EXPECT_EQ(manager_.FindCNNameRaster(std::string(RasterCNNames::kDefaultRaster)),
              RasterAllManager::AcquiesceRaster());
    EXPECT_TRUE(names.contains(std::string(RasterCNNames::kDefaultUserRaster)));
}

TEST_F(RasterContent, CombinationsAndOverlayEntriesAreUsable) {
    // The file is parsed again here because the test walks all combinations and overlay entries,
    // whereas the manager is asked for a combination by name. Warnings join the fixture's list and
    // fail the test.
    RasterTypeConfig config =
        RasterConfigJson::ParseTypeConfig(*loadResource(RasterPaths::RASTERTYPECONFIG),
                                          [this](const std::string& m) { warnings_.push_back(m); });
    EXPECT_GE(config.OldRasterOrderConfigs.size(), 3u);
    for (const OldRasterOrder& order : config.OldRasterOrderConfigs) {
        EXPECT_TRUE(RasterCNNames::IsCombination(order.Name)) << order.Name;
        // Equal step counts show that the lookup by name reaches this combination and loses no
        // step.
        EXPECT_EQ(manager_.NameFindOldRasterOrder(order.Name).size(), order.OldRasterConfigs.size())
            << order.Name;
        EXPECT_GE(order.OldRasterConfigs.size(), 3u) << order.Name;
        for (const OldRaster& step : order.OldRasterConfigs) {
            // Catalogue records are checked for speed alone. A combination step also needs a
            // positive Timer.
            EXPECT_GT(step.Timer, 0.f) << order.Name << " / " << step.Name;
            EXPECT_GT(step.Speed, 0.f) << order.Name << " / " << step.Name;
            expectPlayable(manager_.ParsePictureName(step), order.Name + " / " + step.Name);
        }
    }

    // Every overlay entry belongs to some outer-glow switch that is actually played.
    std::set<std::string> used;
    // Parse is called without a lookup on purpose: OuterGlowBall and PictureName are still filled
    // in when no overlay is found, and PictureName is then the entry name asked for. A sliding
    // outer-glow name leaves OuterGlowBall false and is not counted.
    auto noteOverlay = [&](const std::string& picture, SportsType type) {
        RasterPictureName p = RasterNameGrammar::Parse(picture, type);
        if (p.OuterGlowBall) used.insert(p.PictureName);
    };
    for (const RasterReceiveData& r : manager_.RasterReceiveDatas())
        noteOverlay(r.RasterName, static_cast<SportsType>(r.RasterTypeID));
    for (const OldRasterOrder& order : config.OldRasterOrderConfigs)
        for (const OldRaster& step : order.OldRasterConfigs)
            noteOverlay(step.RasterName, step.Type);
    for (const OutergBallRaster& entry : config.OutergBallConfigs) {
        // This is the reverse of expectPlayable, which shows that each outer-glow switch finds its
        // entry.
        EXPECT_TRUE(used.contains(entry.Name)) << "unused overlay entry " << entry.Name;
        EXPECT_FALSE(entry.RasterNames.empty()) << entry.Name;
    }
}

// Checks both directions: a listed name must resolve, and a catalogue record must be listed.
// Combinations are checked in the first direction only.
TEST_F(RasterContent, EveryCategoryNameResolvesAndEveryGratingIsListed) {
    RasterCategoryConfig categories = RasterConfigJson::ParseCategoryConfig(
        *loadResource(RasterPaths::RASTERCONFIG), [this](const std::string& m) { warnings_.push_back(m); });
    EXPECT_GE(categories.RasterList.size(), 5u);

    std::set<std::string> listed;
    for (const RasterCategoryConfig::Category& category : categories.RasterList) {
        EXPECT_FALSE(category.RasterName.empty()) << category.RasterType;
        for (const std::string& name : category.RasterName) {
            // A set, so a grating may appear in several categories.
            listed.insert(name);
            if (RasterCNNames::IsCombination(name)) {
                EXPECT_FALSE(manager_.NameFindOldRasterOrder(name).empty()) << name;
            } else {
                // The returned name is compared because a lookup can answer with a fallback
                // record, which would otherwise pass for a hit.
                EXPECT_EQ(manager_.FindCNNameRaster(name).RasterCNName, name)
                    << category.RasterType << ": " << name;
            }
        }
    }
    for (const RasterReceiveData& r : manager_.RasterReceiveDatas())
        EXPECT_TRUE(listed.contains(r.RasterCNName)) << "not in any category: " << r.RasterCNName;
}

// The other built-in resources are read by other screens; here only their shape is checked.
TEST(BuiltInResources, NicknamesSceneTableAndLocalDataAreWellFormed) {
    std::optional<std::string> nicknames = loadResource("TextAsset/ChangeNickname");
    ASSERT_TRUE(nicknames);
    EXPECT_TRUE(nicknames->ends_with(",")); // splitting keeps the empty piece after it
    EXPECT_EQ(nicknames->find('\n'), std::string::npos);
    EXPECT_EQ(nicknames->find(",,"), std::string::npos);
    // The list ends in a comma, so commas count the names: "a,b," has two of each.
    EXPECT_GE(std::count(nicknames->begin(), nicknames->end(), ','), 20);

    using nlohmann::json;
    // parse() throws on malformed JSON and at() on a missing key; gtest reports either as a
    // failure of this test.
    json local = json::parse(*loadResource("ConfigObject/LocalDataConfig"));
    ASSERT_FALSE(local.at("UniversalSkins").empty());
    for (const json& skin : local.at("UniversalSkins")) {
        EXPECT_TRUE(skin.at("Name").is_string());
        EXPECT_TRUE(skin.at("FileName").is_string());
    }
    ASSERT_FALSE(local.at("BGMConfigs").empty());
    for (const json& bgm : local.at("BGMConfigs"))
        EXPECT_TRUE(bgm.is_string());

    json scenes = json::parse(*loadResource("ConfigObject/NativeSceneConfig"));
    std::set<std::string> sceneNames;
    for (const json& entry : scenes.at("Configs")) {
        const std::string scene = entry.at("SceneName").get<std::string>();
        EXPECT_TRUE(sceneNames.insert(scene).second) << "duplicate scene " << scene;
        for (const char* field : {"ChinaSceneName", "PackageName", "SceneFilePath", "SubcontractingName"})
            EXPECT_TRUE(entry.at(field).is_string()) << scene << "." << field;
        EXPECT_FALSE(entry.at("PackageName").get<std::string>().empty()) << scene;
        const int type = entry.at("type").get<int>();
        EXPECT_TRUE(type >= 0 && type <= 9) << scene;
    }
    // A subset check: the table may hold further scenes, but these must be present.
    for (const char* scene : {"HomePage",
                              "LoginRegist",
                              "MineCenter",
                              "TrainModule",
                              "CourseModule",
                              "QuantitativeHyperopia",
                              "RasterSet",
                              "EyeMuscle",
                              "AfterimageEnhancement",
                              "AfterimageSpecialTrain",
                              "RiviradOvidaVura",
                              "DurizUved",
                              "CompareSizes",
                              "ZereriAlphabet",
                              "RedeZuZid",
                              "WhackMole",
                              "FuseCompound",
                              "MatchingMaster",
                              "AllCutFruitFruit",
                              "Vodezuzu",
                              "BallRescue",
                              "CutFruit",
                              "AFTUglyDuckling",
                              "FTSnowWhite",
                              "RasterTest"})
        EXPECT_TRUE(sceneNames.contains(scene)) << "missing scene " << scene;
}

} // namespace
