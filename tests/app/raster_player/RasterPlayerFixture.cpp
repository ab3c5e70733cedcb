/*
 * Prepares a folder tree shared by the whole process and a fresh application for each test. The
 * suite setup copies the resources, adds the timed combination and draws the picture bundles; a
 * test then calls MakeApp, CachePictures and OpenScene, in that order when it opens the scene with
 * cached pictures. The accessors walk from the scene's manager to its runner, layers and pictures,
 * so they need a loaded scene. Log history, loaded bundles and the chosen grating name are global
 * state, which is reset around each test.
 */
#include "tests/app/raster_player/RasterPlayerFixture.h"

#include "app/training/raster/RasterNameGrammar.h"
#include "engine/ui/CanvasScaler.h"
#include "tools/content/GratingBundles.h"
#include "tools/content/OutputTree.h"
#include "tests/support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace raster_test {

namespace {

fs::path SuiteDir() {
    static const lt::test::TempDir dir; // removed when the process ends
    return dir.path();
}

// A file that cannot be opened yields an empty string, which the JSON parse in SetUpTestSuite
// rejects by throwing.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json StepJson(const OldRaster& r) {
    return {{"Name", r.Name}, {"RasterName", r.RasterName}, {"Type", static_cast<int>(r.Type)},
            {"Speed", r.Speed}, {"Timer", r.Timer}};
}

} // namespace

// The order matters: the combination test expects step i on layer i, so sliding, rotating and
// switching must stay at 0, 1 and 2. The distinct timers reveal a step that runs for another
// step's time.
std::vector<OldRaster> TimedSteps() {
    return {
        {"滑动", "minuteness_stripe_blackandwhite", SportsType::Left, 100, 10},
        {"旋转", "minuteness_windmill_blackandwhite", SportsType::Clockwise, 30, 20},
        {"切换", "pictureswitch_easy_checkerboard_blackandwhite", SportsType::ImageSwitching, 1, 30},
    };
}

const fs::path& ContentRoot() {
    static const fs::path root = SuiteDir() / "content";
    return root;
}

fs::path BundleFile(const std::string& name) {
    return ContentRoot() / lt::content::kCommonBundleFolder / name;
}

const fs::path& ResourcesDir() {
    static const fs::path dir = SuiteDir() / "Resources";
    return dir;
}

} // namespace raster_test

namespace {

// Every grating a test of this binary plays; their pictures are drawn once for the whole binary.
std::vector<OldRaster> PlayedGratings() {
    // A picture that no grating listed here uses gets no bundle, and CachePictures then throws
    // when it tries to copy it.
    std::vector<OldRaster> all = raster_test::TimedSteps();
    const std::vector<OldRaster> more = {
        {"", "minuteness_outerglowball_whiteandredandblue", SportsType::Left, 100, 0},
        {"", "stripe_blackandwhite", SportsType::Up, 200, 0},
        {"", "crude_oblique_redandblue", SportsType::Down, 100, 0},
        {"", "coarse_stripe_redandblue", SportsType::Right, 200, 0},
        {"", "spiral_blackandwhite", SportsType::InverseTime, 30, 0},
        {"", "rotationswitch_windmill_blackandwhite", SportsType::Clockwise, 30, 0},
        {"", "pictureswitch_general_outerglowball_redandwhiteandblue", SportsType::ColorFlashing, 1, 0},
        {"", "pictureswitch_different_ring_blackandwhite", SportsType::ImageSwitching, 1, 0},
    };
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

} // namespace

void RasterPlayerTest::SetUpTestSuite() {
    // GoogleTest calls this once for each suite, and fixtures derived from this class form suites
    // of their own; the flag keeps the copying and drawing to one run.
    static bool ready = false;
    if (ready) return;
    ready = true;
    const fs::path source = fs::path(lt::test::sourceDir()) / "content/resources";
    // fs::copy without an overwrite option fails on files that already exist, so the target starts
    // empty.
    fs::remove_all(raster_test::ResourcesDir());
    fs::create_directories(raster_test::ResourcesDir());
    fs::copy(source, raster_test::ResourcesDir(), fs::copy_options::recursive);

    const fs::path typeConfig = raster_test::ResourcesDir() / "ConfigObject/RasterTypeConfig.json";
    nlohmann::json config = nlohmann::json::parse(raster_test::ReadText(typeConfig));
    nlohmann::json steps = nlohmann::json::array();
    for (const OldRaster& r : raster_test::TimedSteps()) steps.push_back(raster_test::StepJson(r));
    // Each inner pair begins with a string, so the JSON library turns the braces into one object
    // with two keys. Only the copied configuration changes, not the source tree.
    config["OldRasterOrderConfigs"].push_back({{"Name", raster_test::kTimedCombination}, {"OldRasterConfigs", steps}});
    // The temporary stream closes at the end of this statement, so the text is written out before
    // PicturesOf builds a catalogue from these resources.
    std::ofstream(typeConfig) << config.dump(1);

    lt::content::OutputTree tree;
    std::string error;
    ASSERT_TRUE(lt::content::addGratingBundles(PicturesOf(PlayedGratings()), tree, error)) << error;
    ASSERT_TRUE(tree.writeTo(raster_test::ContentRoot())) << tree.error();
}

std::set<std::string> RasterPlayerTest::PicturesOf(const std::vector<OldRaster>& rasters) {
    // The catalogue gets its own file loader, so picture names can be worked out before any
    // Application exists, as SetUpTestSuite needs.
    RasterAllManager catalogue([](const std::string& path) -> std::optional<std::string> {
        // Paths arrive without an extension: "ConfigObject/RasterTypeConfig" becomes
        // "ConfigObject/RasterTypeConfig.json", while anything under "TextAsset/" gets ".txt".
        const std::string ext = path.starts_with("TextAsset/") ? ".txt" : ".json";
        std::ifstream in(raster_test::ResourcesDir() / (path + ext), std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }, nullptr);
    std::set<std::string> names;
    for (const OldRaster& r : rasters) {
        const RasterPictureName p = catalogue.ParsePictureName(r);
        // An empty name would make BundleFile return the bundle folder itself; the set also merges
        // pictures shared by several gratings.
        if (!p.PictureName.empty()) names.insert(p.PictureName);
        names.insert(p.OverlayNames.begin(), p.OverlayNames.end());
    }
    return names;
}

void RasterPlayerTest::SetUp() {
    // The process id keeps test processes running side by side out of each other's folders, and
    // the test name separates tests within one process.
    dataDir = fs::path(::testing::TempDir()) /
              ("lumitrek_rp_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // Clearing the history keeps LogContains from matching messages of an earlier test.
    lt::logger().clearHistory();
    lt::logger().setHistoryLimit(100000);
    lt::logger().setStderr(std::getenv("LT_TEST_LOG") != nullptr);
    // Bundles of an earlier test point into its (removed) data folder.
    AssetBundleManager::GetInstance()->UnloadAssetBundle();
}

void RasterPlayerTest::TearDown() {
    AssetBundleManager::GetInstance()->UnloadAssetBundle();
    app.reset();
    // The name is static and would otherwise carry over into the next test.
    GameStatic::RasterCNName.clear();
    fs::remove_all(dataDir);
}

void RasterPlayerTest::MakeApp(const std::string& contentServer) {
    LaunchOptions o;
    o.dataDir = dataDir.string();
    o.resourcesDir = raster_test::ResourcesDir().string();
    o.headless = true;
    app = std::make_unique<Application>(o);
    ASSERT_TRUE(app->ok()) << app->error();
    if (!contentServer.empty()) App().settings.ContentServer = contentServer;
    // CachePictures copies into this folder, and copy_file does not create missing parent folders.
    fs::create_directories(PathStatic::PersistentDataPath::ASSETBUNDLE);
    const fs::path package = fs::path(lt::test::sourceDir()) / "content/packages/RasterTest";
    engine().addSceneSource(std::make_shared<lt::DocumentSceneSource>(
        package, std::make_shared<lt::FolderAssetResolver>(raster_test::ResourcesDir() / "UI")));
}

void RasterPlayerTest::CachePictures(const std::set<std::string>& names) {
    // Overwriting lets a test cache the same picture more than once.
    for (const std::string& name : names)
        fs::copy_file(raster_test::BundleFile(name), fs::path(PathStatic::PersistentDataPath::ASSETBUNDLE) / name,
                      fs::copy_options::overwrite_existing);
}

void RasterPlayerTest::OpenScene(const std::string& cnName) {
    // The name must be set before the first frame, in which the player starts and picks its
    // grating.
    GameStatic::RasterCNName = cnName;
    ASSERT_TRUE(engine().loadSceneNow("RasterTest.scene"));
    engine().stepFrames(1);
}

// The lookup is repeated on each call, so after another OpenScene it finds the new scene's player;
// references kept from before must not be reused.
RasterManager& RasterPlayerTest::manager() {
    auto* m = engine().find("RasterCanvas")->getComponent<RasterManager>();
    EXPECT_NE(m, nullptr);
    return *m;
}

TypeRunRaster& RasterPlayerTest::run() { return *manager().TypeRun; }

// Index 0 is the sliding layer, 1 the rotating one and 2 the picture switch.
lt::RectTransform& RasterPlayerTest::layer(int index) { return *run().TypeTransform.at(std::size_t(index)); }

lt::SceneObject& RasterPlayerTest::picture(int layerIndex, int child) {
    return *layer(layerIndex).object().child(std::size_t(child));
}

// A missing image component and an image without a sprite both give an empty string, so tests can
// poll this while a download is running.
std::string RasterPlayerTest::SpriteOf(const lt::SceneObject& o) {
    auto* image = o.getComponent<lt::UiImage>();
    return image && image->sprite ? image->sprite->name : std::string{};
}

float RasterPlayerTest::tileScale() { return run().RasterCanvas->referencePixelsPerUnit; }

bool RasterPlayerTest::LogContains(const std::string& text) {
    for (const auto& e : lt::logger().history())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}
