// Runs lumitrek-content as the build does, on a copy of the real resources plus small server and
// package fixtures, and checks what lands on disk.
#include "app/training/raster/RasterCatalogueText.h"
#include "app/training/raster/RasterConfigJson.h"
#include "app/training/raster/RasterNameGrammar.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Image.h"
#include "engine/packages/PackageManifest.h"
#include "engine/packages/Sha256.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TempDir.h"
#include "tools/content/OutputTree.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>

namespace lt::content {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces an existing file's content, which is how the tests
// below break a source and put it back. Binary mode keeps the bytes as given.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

std::string readFile(const fs::path& p) {
    const auto bytes = readFileBytes(p);
    return {bytes.begin(), bytes.end()};
}

void writePng(const fs::path& p, int w, int h) {
    Image image(w, h);
    // The cast wraps at 256, so the bytes step 0, 7, 14 and so on, and byte 37 (259) becomes 3.
    // The content is therefore the same on each run, which the byte-for-byte tree comparison
    // needs.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7);
    fs::create_directories(p.parent_path());
    // ASSERT_TRUE returns from this helper only; a caller goes on after a failed save, though the
    // test is already marked as failed.
    ASSERT_TRUE(savePng(image, p.string()));
}

// Every file below `root` (the marker included) with its SHA-256.
std::map<std::string, std::string> hashTree(const fs::path& root) {
    // Keys are relative to root and use forward slashes, so trees written to different folders
    // compare equal when their files match. Empty folders leave no trace in the map.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) out[fs::relative(e.path(), root).generic_string()] = Sha256::ofFile(e.path().string());
    }
    return out;
}

struct ToolRun {
    int status;
    std::string stderrText;
};

// Runs the tool through the shell and returns its exit code with what it wrote to stderr. The log
// lies beside root, not in it, so that hashTree(root) never sees it; that is also why root's
// parent must exist before the command starts. Runs that share a parent folder overwrite each
// other's log, so it is read back at once.
ToolRun runTool(const fs::path& sources, const fs::path& resources, const fs::path& root) {
    fs::create_directories(root.parent_path());
    const fs::path log = root.parent_path() / "tool.err";
    // The single quotes keep paths with spaces as one shell argument each.
    const std::string cmd = "'" + test::binDir() + "/lumitrek-content' --sources '" + sources.string() +
                            "' --resources '" + resources.string() + "' --content-root '" + root.string() + "' 2>'" +
                            log.string() + "' >/dev/null";
    const int raw = std::system(cmd.c_str());
    // system() returns a wait status, not an exit code. A tool ended by a signal gives -1, which
    // matches neither the 0 nor the 1 the tests expect, so a crash can't pass as a reported error.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(log)};
}

class ContentTool : public ::testing::Test {
protected:
    // Builds a private source tree for each test, since gtest makes a new fixture object every
    // time. The tests edit and delete sources, so the real resources are copied rather than used
    // in place. The server and package files are small fixtures that individual tests look up
    // again by path.
    void SetUp() override {
        src_ = dir_.path() / "src";
        fs::create_directories(src_);
        fs::copy(fs::path(test::sourceDir()) / "content/resources", src_ / "resources", fs::copy_options::recursive);
        writeFile(src_ / "server/TextAsset/UserAgreement.txt", "用户协议");
        writeFile(src_ / "server/AudioPlayer/README.md", "documentation stays out");
        writePng(src_ / "server/AssetBundle/Common/standard/E_up.png", 8, 8);
        writeFile(src_ / "packages/HomePage/HomePage.scene.json", R"({"objects": []})");
        writePng(src_ / "packages/HomePage/Sprites/logo.png", 4, 2);
        writeFile(src_ / "packages/RedeZuZid/Level2.scene.json", "{}");
        writeFile(src_ / "packages/RedeZuZid/Home/RedeZuZidHome.scene.json", "{}");
    }
    // Outputs are siblings of src_ in the same temporary folder; a name may hold a sub-folder, as
    // in "a/res".
    fs::path out(const char* name) const { return dir_.path() / name; }

    test::TempDir dir_;
    fs::path src_;
};

TEST_F(ContentTool, SameSourcesGiveByteIdenticalTrees) {
    ASSERT_EQ(runTool(src_, out("a/res"), out("a/root")).status, 0);
    ASSERT_EQ(runTool(src_, out("b/res"), out("b/root")).status, 0);
    // Both hashes are taken before the second run into a/, as that run writes over the same
    // folders.
    const auto resA = hashTree(out("a/res")), rootA = hashTree(out("a/root"));
    EXPECT_EQ(resA, hashTree(out("b/res")));
    EXPECT_EQ(rootA, hashTree(out("b/root")));
    // A lower bound on the file count, so that two nearly empty trees can't pass as identical.
    EXPECT_GT(rootA.size(), 40u);

    // Again over its own output, after a source went away: the tree follows the sources exactly.
    fs::remove(src_ / "server/TextAsset/UserAgreement.txt");
    ASSERT_EQ(runTool(src_, out("a/res"), out("a/root")).status, 0);
    // The expected tree is the first one minus the single removed file, so a stale leftover fails
    // the comparison just as an extra or altered file would.
    auto expected = rootA;
    expected.erase("Lumitrek/TextAsset/UserAgreement.txt");
    EXPECT_EQ(hashTree(out("a/root")), expected);
    EXPECT_EQ(hashTree(out("a/res")), resA);
}

TEST_F(ContentTool, WritesTheResourceFolderAndTheContentPaths) {
    ASSERT_EQ(runTool(src_, out("res"), out("root")).status, 0);

    // Resources: the built-in files unchanged, and every sprite the side file lists, at its size.
    for (const char* f : {"ConfigObject/NativeSceneConfig.json", "TextAsset/OldAllRasterData.txt"})
        EXPECT_EQ(readFile(out("res") / f), readFile(src_ / "resources" / f)) << f;
    EXPECT_FALSE(fs::exists(out("res") / "README.md"));
    const auto sprites = nlohmann::json::parse(readFile(out("res") / "UI/sprites.json"));
    for (const char* name : {"btn_orange", "panel", "input_field", "icon_back", "icon_close", "icon_music_on",
                             "icon_music_off", "icon_settings", "background", "splash"})
        EXPECT_TRUE(sprites.contains(name)) << name;
    for (const auto& [name, s] : sprites.items()) {
        SCOPED_TRACE(name);
        // An exact count, so an extra field in an entry fails here even if the three known ones
        // are right.
        ASSERT_EQ(s.size(), 3u) << "file, border and ppu only";
        const Image image = loadImageFile((out("res") / "UI" / s["file"].get<std::string>()).string());
        ASSERT_FALSE(image.empty());
        const auto border = s["border"].get<std::vector<int>>();
        ASSERT_EQ(border.size(), 4u);
        // Entries 0 and 2 are measured against the width, 1 and 3 against the height; opposite
        // borders may meet but not overlap. The size check above must stay fatal, because these
        // lines index the vector.
        EXPECT_LE(border[0] + border[2], image.width);
        EXPECT_LE(border[1] + border[3], image.height);
        EXPECT_EQ(s["ppu"], 100);
    }
    const Image splash = loadImageFile((out("res") / "UI/splash.png").string());
    EXPECT_EQ(splash.width, 1080);
    EXPECT_EQ(splash.height, 2340);

    // Content root: static files under /Lumitrek, documentation left out.
    const fs::path lumitrek = out("root") / "Lumitrek";
    EXPECT_EQ(readFile(lumitrek / "TextAsset/UserAgreement.txt"), "用户协议");
    EXPECT_FALSE(fs::exists(lumitrek / "AudioPlayer/README.md"));
    // The source folder Common/standard becomes one bundle file named standard, without an
    // extension, under an added Android folder. Its pictures are then loaded by file stem:
    // E_up.png as E_up.
    auto skin = AssetBundle::loadFromFile((lumitrek / "AssetBundle/Common/Android/standard").string());
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->loadSprite("E_up"));

    // Packages: version folder from the app version, one bundle with the scene under its scene path.
    const fs::path home = lumitrek / "Dravel/Android/100/HomePage";
    const std::string version = readFile(home / "HomePage.version");
    // The file holds a 16-character version and one more character, which substr drops. The bare
    // version is then part of the manifest's file name and is handed to parseManifest together
    // with the package name.
    ASSERT_EQ(version.size(), 17u);
    const std::string v = version.substr(0, 16);
    auto manifest = parseManifest(readFile(home / ("HomePage_" + v + ".manifest.json")), nullptr, "HomePage", v);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->files.size(), 1u);
    EXPECT_EQ(manifest->files[0].name, "homepage.bundle");
    // The hash is recomputed from the bundle on disk, so a manifest written for other bytes than
    // those shipped fails here.
    EXPECT_EQ(manifest->files[0].sha256, Sha256::ofFile((home / "homepage.bundle").string()));
    auto bundle = AssetBundle::loadFromFile((home / "homepage.bundle").string());
    ASSERT_TRUE(bundle);
    auto scene = bundle->loadText("Assets/HotUpdateAsset/Amblyopia/Ambl_0/HomePage/HomePage.scene");
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->text, R"({"objects": []})");
    EXPECT_TRUE(bundle->loadSprite("logo"));
    // A scene the table does not list takes its package's category and sub-folder.
    auto rede = AssetBundle::loadFromFile((lumitrek / "Dravel/Android/100/RedeZuZid/redezuzid.bundle").string());
    ASSERT_TRUE(rede);
    EXPECT_TRUE(rede->loadText("Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/Level2.scene"));
    // Every scene document of a package folder goes into its one bundle.
    EXPECT_TRUE(rede->loadText("Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/Home/RedeZuZidHome.scene"));
}

// What the player asks for: for every catalogue line and combination step, the base picture and each
// overlay, fetched as the bundle of that name holding the sprite of that name.
TEST_F(ContentTool, EveryPictureTheGratingsNeedIsInItsBundle) {
    ASSERT_EQ(runTool(src_, out("res"), out("root")).status, 0);
    // Both parsers take a callback for strings; this test discards them and relies on the count
    // check below to notice a poor parse.
    const auto ignore = [](const std::string&) {};
    const auto records = RasterCatalogueText::Parse(readFile(src_ / "resources/TextAsset/OldAllRasterData.txt"), ignore);
    const auto config =
        RasterConfigJson::ParseTypeConfig(readFile(src_ / "resources/ConfigObject/RasterTypeConfig.json"), ignore);
    // Gratings come from two sources, the catalogue text and the combination orders in the type
    // config, and both are brought to OldRaster so that one loop can check them.
    std::vector<OldRaster> gratings;
    for (const auto& r : records) gratings.push_back(OldRaster::FromReceiveData(r));
    for (const auto& order : config.OldRasterOrderConfigs)
        gratings.insert(gratings.end(), order.OldRasterConfigs.begin(), order.OldRasterConfigs.end());
    // Without this floor an empty parse would leave the loop below nothing to check.
    ASSERT_GT(gratings.size(), 50u);
    // Gives the name parser access to the config's entries: the first entry with that name wins,
    // and nullopt tells it there is none.
    const auto lookup = [&](const std::string& name) -> std::optional<OutergBallRaster> {
        for (const auto& e : config.OutergBallConfigs)
            if (e.Name == name) return e;
        return std::nullopt;
    };

    int checked = 0;
    for (const OldRaster& g : gratings) {
        const RasterPictureName parsed = RasterNameGrammar::Parse(g.RasterName, g.Type, lookup);
        std::vector<std::string> names = parsed.OverlayNames;
        // A grating may have no base picture, in which case just its overlays are checked.
        if (!parsed.PictureName.empty()) names.push_back(parsed.PictureName);
        for (const std::string& name : names) {
            SCOPED_TRACE(g.RasterName + " -> " + name);
            // One name serves three times: as the bundle's file name, as the name stored in the
            // bundle and as the sprite inside it.
            auto bundle = AssetBundle::loadFromFile((out("root") / "Lumitrek/AssetBundle/Common/Android" / name).string());
            ASSERT_TRUE(bundle);
            EXPECT_EQ(bundle->name(), name);
            auto sprite = bundle->loadSprite(name);
            ASSERT_TRUE(sprite);
            ASSERT_TRUE(sprite->texture);
            EXPECT_GE(sprite->texture->width(), 256);
            EXPECT_EQ(sprite->pixelsPerUnit, 100.f);
            // Wrapping is checked for the sliding layer alone; pictures of other layers may use
            // another mode.
            if (parsed.Layer == RasterLayer::Sliding) {
                EXPECT_EQ(sprite->texture->wrap, WrapMode::Repeat);
            }
            ++checked;
        }
    }
    // Counts uses, not distinct pictures: a picture shared by two gratings adds two.
    EXPECT_GT(checked, 80);
}

TEST_F(ContentTool, BadSourcesFailTheBuildAndLeaveTheOutputAlone) {
    ASSERT_EQ(runTool(src_, out("res"), out("root")).status, 0);
    // Output of the one good run; each failed run below that is compared with it must leave the
    // content root exactly so.
    const auto before = hashTree(out("root"));

    const fs::path catalogue = src_ / "resources/TextAsset/OldAllRasterData.txt";
    const std::string good = readFile(catalogue);
    // The leading newline keeps the added entry on a line of its own even if the catalogue doesn't
    // end with one.
    writeFile(catalogue, good + "\n新光栅,zigzag_blackandwhite,2,100");
    ToolRun run = runTool(src_, out("res"), out("root"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find("zigzag"), std::string::npos) << run.stderrText;
    EXPECT_EQ(hashTree(out("root")), before);

    // The catalogue is repaired first, so the next failure can come only from the broken scene
    // document.
    writeFile(catalogue, good);
    writeFile(src_ / "packages/HomePage/HomePage.scene.json", "{ not json");
    run = runTool(src_, out("res"), out("root"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find("HomePage.scene.json"), std::string::npos) << run.stderrText;

    writeFile(src_ / "packages/HomePage/HomePage.scene.json", "{}");
    // A package folder whose name the tool doesn't know fails the run, whereas an unlisted scene
    // in a known package, such as Level2 in RedeZuZid, is accepted.
    fs::create_directories(src_ / "packages/NoSuchPackage");
    writeFile(src_ / "packages/NoSuchPackage/x.scene.json", "{}");
    run = runTool(src_, out("res"), out("root"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find("NoSuchPackage"), std::string::npos) << run.stderrText;
    EXPECT_EQ(hashTree(out("root")), before);

    // A sound recipe the tool cannot read names its file and field.
    fs::remove_all(src_ / "packages/NoSuchPackage");
    // The number is given as the string "440". The expected message locates it with zero-based
    // indexes, layers[0].parts[0].
    writeFile(src_ / "sounds/pop.json", R"({"layers": [{"parts": [["sine", "440"]]}]})");
    run = runTool(src_, out("res"), out("root"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderrText.find("pop.json: layers[0].parts[0]"), std::string::npos) << run.stderrText;
    EXPECT_EQ(hashTree(out("root")), before);
}

} // namespace
} // namespace lt::content

namespace lt::content {
namespace {

// A package's assets.json brings generated pictures into its bundle; a recipe that breaks fails the run,
// names the file and the field, and leaves the previous output as it was.
TEST_F(ContentTool, PackagesGetTheGeneratedPicturesTheyAskFor) {
    // Two entries yield four pictures: silhouette adds a _white variant of each. The outer size of
    // 64 is a default, which coin_big overrides with 128 while building on coin.
    writeFile(src_ / "pictures/coin.json",
              R"({"routine":"shapes","silhouette":true,"size":64,
                  "pictures":{"coin":{"layers":[{"circle":[50,50,40],"fill":"#FFC93C"}]},
                              "coin_big":{"size":128,"base":"coin"}}})");
    // The pattern coin_* needs the underscore, so it covers coin_white, coin_big and
    // coin_big_white but not coin, which is asked for by itself.
    writeFile(src_ / "packages/HomePage/assets.json", R"({"pictures": ["coin_*", "coin"], "sounds": []})");
    ASSERT_EQ(runTool(src_, out("res"), out("root")).status, 0);
    const fs::path home = out("root") / "Lumitrek/Dravel/Android/100/HomePage/homepage.bundle";
    auto bundle = AssetBundle::loadFromFile(home.string());
    ASSERT_TRUE(bundle);
    for (const char* name : {"coin", "coin_white", "coin_big", "coin_big_white"}) {
        auto sprite = bundle->loadSprite(name);
        ASSERT_TRUE(sprite) << name;
        // The same sprite must also be found by its path in the bundle, for example
        // Pictures/coin_big.png.
        EXPECT_TRUE(bundle->loadSprite(std::string("Pictures/") + name + ".png")) << name;
    }
    EXPECT_EQ(bundle->loadSprite("coin_big")->texture->width(), 128);
    EXPECT_FALSE(bundle->loadText("assets.json")) << "the request itself is not shipped";

    const auto before = hashTree(out("root"));
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // Each case replaces one file and names the message it must cause: a fill that is a word
    // instead of a # colour, a second pattern (index 1) that matches no picture although the first
    // does, and an unknown key, "picture" for "pictures".
    const Case cases[] = {
        {"pictures/coin.json", R"({"routine":"shapes","size":64,"pictures":{"coin":{"layers":[{"circle":[50,50,40],"fill":"gold"}]}}})",
         "coin.json: coin.layers[0].fill"},
        {"packages/HomePage/assets.json", R"({"pictures": ["coin", "hat_*"]})", "assets.json: pictures[1]: no pictures named \"hat_*\""},
        {"packages/HomePage/assets.json", R"({"picture": ["coin"]})", "assets.json: \"picture\" is not an asset kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The good text is kept and written back after the run, so each case starts from sound
        // sources; with the bad coin.json left in place, the later cases could fail for the wrong
        // reason. The checks in between are EXPECTs, so a mismatch doesn't skip the restore or the
        // remaining cases.
        const std::string kept = readFile(src_ / c.file);
        writeFile(src_ / c.file, c.text);
        const ToolRun run = runTool(src_, out("res"), out("root"));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.stderrText.find(c.expected), std::string::npos) << run.stderrText;
        EXPECT_EQ(hashTree(out("root")), before);
        writeFile(src_ / c.file, kept);
    }
}

} // namespace
} // namespace lt::content
