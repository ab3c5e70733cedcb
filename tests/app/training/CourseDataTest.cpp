// The course content and the choice of a course's grating: every module of the shipped course list, the
// titles and tutorial names, automatic and saved gratings.
#include "AppFixture.h"
#include "app/core/App.h"
#include "app/training/RasterSetManager.h"
#include "app/training/course/CourseGameData.h"
#include "app/training/course/CourseModuleItem.h"
#include "app/training/course/CoursePaths.h"
#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Checks the shipped course list, the content paths built from it and the choice of a course's
// grating. ReadSource loads files of the source tree as text for the parsers, while the cover and
// tutorial test looks for built files under the binary folder. The grating tests go through the
// RasterSetManager singleton, so a configuration set by one test stays for the next unless it is
// put back.
std::string ReadSource(const std::string& rel) {
    // A file that cannot be opened gives an empty string and no failure here; the callers notice
    // it when parsing.
    std::ifstream in(lt::test::sourceDir() + "/" + rel);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CourseData, TheShippedListHasNineModulesOfScenesTheSceneTableKnows) {
    std::string error;
    const CourseGameData data = CourseGameData::Parse(ReadSource("content/packages/CourseModule/CourseGameData.json"), &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(data.CourseDataList.size(), 9u);
    std::set<std::string> table;
    const auto scenes = nlohmann::json::parse(ReadSource("content/resources/ConfigObject/NativeSceneConfig.json"));
    for (const auto& c : scenes["Configs"]) table.insert(c["SceneName"].get<std::string>());
    std::set<std::string> listed;
    for (std::size_t m = 0; m < data.CourseDataList.size(); ++m) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(data.CourseDataList[m].CourseList.empty());
        for (const SigleCourseData& c : data.CourseDataList[m].CourseList) {
            EXPECT_FALSE(c.ChineseName.empty());
            EXPECT_TRUE(table.count(c.SceneName)) << c.SceneName;
            // insert reports false for a name already in the set, so a scene offered twice fails,
            // whether in one module or in two.
            EXPECT_TRUE(listed.insert(c.SceneName).second) << c.SceneName << " listed twice";
        }
    }
    // Relaxation is module 5; the picture books are module 8.
    EXPECT_EQ(data.CourseDataList[5].CourseList.front().SceneName, "EyeMuscle");
    EXPECT_EQ(data.CourseDataList[8].CourseList.size(), 2u);
    // Every course scene of the table is offered somewhere (the app's own screens and the test course aside).
    for (const char* screen : {"HomePage", "LoginRegist", "MineCenter", "TrainModule", "CourseModule",
                               "QuantitativeHyperopia", "RasterSet", "RasterTest"})
        table.erase(screen);
    // Equality works both ways: a course scene that no module lists fails here, and so does a new
    // app screen in the table until it is added to the names erased above.
    EXPECT_EQ(listed, table);
}

// What a course item and its tutorial panel fetch is on the content root the tool builds: every listed
// course's cover, both tutorials (none for relaxation, which has no tutorial button) and the relaxation videos.
TEST(CourseData, TheContentRootHoldsEveryCoursesCoverAndTutorials) {
    const CourseGameData data = CourseGameData::Parse(ReadSource("content/packages/CourseModule/CourseGameData.json"));
    ASSERT_EQ(data.CourseDataList.size(), 9u);
    const std::filesystem::path root = std::filesystem::path(lt::test::binDir()) / "content-root";
    // The paths start with a slash, which has to go: joining root with an absolute path would
    // discard root and look in the wrong place.
    auto served = [&](const std::string& path) { return std::filesystem::exists(root / path.substr(1)); };
    ASSERT_TRUE(served(CoursePaths::RasterGuidance));
    for (std::size_t m = 0; m < data.CourseDataList.size(); ++m)
        for (const SigleCourseData& c : data.CourseDataList[m].CourseList) {
            SCOPED_TRACE(c.SceneName);
            EXPECT_TRUE(served(CoursePaths::SmallCover(c.ChineseName)));
            // Relaxation videos are found by the Chinese name, whereas the tutorials below go by a
            // name derived from the scene.
            if (m == 5) {
                EXPECT_TRUE(served(CoursePaths::Relaxation(c.ChineseName)));
                continue;
            }
            const std::string tutorial = CoursePaths::TutorialName(c.SceneName);
            EXPECT_TRUE(served(CoursePaths::VideoTutorial(tutorial)));
            EXPECT_TRUE(served(CoursePaths::PictureTutorial(tutorial)));
        }
}

TEST(CourseData, DamagedListsGiveNoModulesAndWrongEntriesAreSkipped) {
    std::string error;
    EXPECT_TRUE(CourseGameData::Parse("not json", &error).CourseDataList.empty());
    EXPECT_FALSE(error.empty());
    // The two levels treat a bad entry differently. The course with a number for its name is
    // dropped, leaving one, while the 7 stays as a module without courses, so the modules after it
    // would keep their index.
    const auto data = CourseGameData::Parse(R"({"CourseDataList":[{"CourseList":[{"ChineseName":1},{"SceneName":"A"}]}, 7]})");
    ASSERT_EQ(data.CourseDataList.size(), 2u);
    ASSERT_EQ(data.CourseDataList[0].CourseList.size(), 1u);
    EXPECT_EQ(data.CourseDataList[0].CourseList[0].SceneName, "A");
    EXPECT_TRUE(data.CourseDataList[1].CourseList.empty());
}

TEST(CourseData, TitlesAndTutorialNames) {
    // Numbers outside 0 to 8 fall back to the title of module 0, as 9 and -1 show.
    const std::map<int, std::string> titles = {{0, "精细目力"}, {1, "脱抑制"}, {2, "融合视"}, {3, "立体视"},
                                               {4, "后像训练"}, {5, "放松训练"}, {6, "幼儿启蒙"}, {7, "同时视训练"},
                                               {8, "绘本故事"}, {9, "精细目力"}, {-1, "精细目力"}};
    for (const auto& [module, title] : titles) EXPECT_EQ(CoursePaths::ModuleTitle(module), title) << module;
    EXPECT_EQ(CoursePaths::TutorialName("AFTUglyDuckling"), "PictureBook");
    EXPECT_EQ(CoursePaths::TutorialName("FTSnowWhite"), "PictureBook");
    EXPECT_EQ(CoursePaths::TutorialName("CutFruit"), "CutFruit");
    EXPECT_EQ(CoursePaths::PictureTutorial("PictureBook"), "/Lumitrek/Texture/CourseTutorial/TutorialPictureBook.jpg");
}

using CourseRasterTest = AppFixture;

TEST_F(CourseRasterTest, AutomaticDrawsFromTheCategoriesAndPersonalUsesTheSavedName) {
    // Has to come first, since the next line dereferences App().prefs.
    Boot();
    lt::Preferences& prefs = *App().prefs;
    // Automatic by default: a name of the built-in categories.
    std::set<std::string> names;
    for (const auto& c : RasterSetManager::GetInstance()->Config().RasterList) names.insert(c.RasterName.begin(), c.RasterName.end());
    ASSERT_FALSE(names.empty());
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(names.count(CourseModuleItem::ChooseRaster()));
    // 0 turns the automatic choice off. Until UserRaster is stored a fixed name is returned,
    // afterwards the stored one.
    prefs.setInt("RasterIsAuto", 0);
    EXPECT_EQ(CourseModuleItem::ChooseRaster(), "超粗光球红底黑白球光栅向右运动慢") << "nothing saved yet";
    prefs.setString("UserRaster", "粗光球黑底红蓝球光栅向上运动慢");
    EXPECT_EQ(CourseModuleItem::ChooseRaster(), "粗光球黑底红蓝球光栅向上运动慢");
}

TEST(RasterSetManagerPick, CategoriesAreEquallyLikelyNotNames) {
    RasterSetManager* manager = RasterSetManager::GetInstance();
    // Kept so that the singleton can be restored at the end; otherwise later tests would draw from
    // the made-up categories. The checks in between are EXPECTs, which do not return early, so the
    // restore is reached.
    const RasterCategoryConfig saved = manager->Config();
    RasterCategoryConfig config;
    config.RasterList = {{"one", {"alone"}}, {"nine", {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"}}};
    manager->SetConfig(config);
    // The fixed seed gives the same engine sequence on each run, so the result does not vary from
    // run to run.
    std::mt19937 rng(7);
    int alone = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) alone += manager->GetRaster(rng) == "alone" ? 1 : 0;
    // Choosing a category first gives "alone" a chance of 1 in 2; choosing evenly among the ten
    // names would give 0.1. Over 4000 draws the standard deviation is about 0.008, so 0.04 leaves
    // room for chance and still tells the two apart.
    EXPECT_NEAR(double(alone) / kDraws, 0.5, 0.04);
    manager->SetConfig({});
    // Without categories there is nothing to draw, and the result is an empty name.
    EXPECT_EQ(manager->GetRaster(rng), "");
    manager->SetConfig(saved);
}

} // namespace
