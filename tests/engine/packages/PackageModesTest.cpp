// The play modes that read a local folder, the web mode that keeps nothing, and hostile server answers.
#include "tests/engine/packages/PackageFixture.h"

#include <filesystem>
#include <fstream>

namespace lt::test {
namespace {

namespace fs = std::filesystem;

TEST_F(PackageFixture, LocalModesReadThePackageFolderInPlace) {
    TempDir local;
    writePackage(local.path(), "HomePage", "7");
    for (PlayMode mode : {PlayMode::EditorSimulate, PlayMode::Offline}) {
        // A fresh engine for each mode keeps the scene loaded by the previous one from satisfying
        // loadedHome().
        boot();
        Package* p = packages->createPackage("HomePage");
        // No remote services are passed, so everything these modes need has to come from the local
        // folder.
        ASSERT_TRUE(wait(p->initialize({mode, local.path(), nullptr})).ok);
        const auto& v = wait(p->requestPackageVersion());
        ASSERT_TRUE(v.ok) << v.error;
        EXPECT_EQ(v.version, "7");
        ASSERT_TRUE(wait(p->updatePackageManifest("7")).ok);
        EXPECT_EQ(p->createDownloader()->totalDownloadCount(), 0);
        EXPECT_TRUE(wait(p->loadSceneAsync(kScenePath)).ok);
        EXPECT_TRUE(loadedHome());
    }
    // Totals every path the server has seen, so a single request for a version or manifest in
    // either mode would show up here.
    EXPECT_EQ(totalHits(), 0);
    EXPECT_FALSE(fs::exists(cache.file("HomePage")));

    // A file changed after the manifest was written is not used.
    boot();
    // One appended byte makes the bundle differ from its manifest entry. The manifest itself is
    // untouched and still loads, so the refusal comes when the scene needs the bundle.
    std::ofstream(local.file("HomePage.bundle"), std::ios::binary | std::ios::app) << "x";
    Package* p = packages->createPackage("HomePage");
    ASSERT_TRUE(wait(p->initialize({PlayMode::Offline, local.path(), nullptr})).ok);
    ASSERT_TRUE(wait(p->updatePackageManifest("7")).ok);
    EXPECT_FALSE(wait(p->loadSceneAsync(kScenePath)).ok);
}

TEST_F(PackageFixture, WebModeLoadsFromTheHostsAndCachesNothing) {
    writePackage(contentFolder(), "HomePage", "2", 1);
    Package* p = packages->createPackage("HomePage");
    ASSERT_TRUE(wait(p->initialize({PlayMode::Web, {}, hosts()})).ok);
    // The usual sequence of version, manifest and download must succeed here too, although no file
    // may be left on disk.
    EXPECT_TRUE(update(*p).ok);
    const auto& load = wait(p->loadSceneAsync(kScenePath));
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_TRUE(loadedHome());
    // One request covers both the update and the scene load, so the bundle is not fetched a second
    // time.
    EXPECT_EQ(hits("HomePage.bundle"), 1);
    EXPECT_FALSE(fs::exists(cache.file("HomePage")));
}

TEST_F(PackageFixture, HostileServerAnswersAreRefused) {
    writePackage(contentFolder(), "HomePage", "1");
    Package& p = hostPackage();
    // Overwrites a file in the folder the server publishes, so the next request receives these
    // bytes.
    const auto serve = [&](const std::string& file, const std::string& bytes) {
        std::ofstream(contentFolder() + "/" + file, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Versions that would name a path outside the package folder, or nothing at all.
    for (const std::string& bad : std::vector<std::string>{"../../etc", "", "a/b", std::string(300, '1')}) {
        // The samples cover a climb out of the folder, an empty version, a path separator, and a
        // text of 300 digits that is harmless apart from its length.
        serve("HomePage.version", bad);
        EXPECT_FALSE(wait(p.requestPackageVersion()).ok) << bad;
    }
    // The version given by the caller is checked as well, not just the one the server sends.
    EXPECT_FALSE(wait(p.updatePackageManifest("../1")).ok);
    // A manifest whose file names leave the cache folder, or that is for another version.
    const std::string digest(64, '0');
    // The version agrees with the one requested and the digest has the 64 hex digits of a SHA-256,
    // which leaves the name ../x as the reason for refusal.
    serve("HomePage_9.manifest.json",
          R"({"format":1,"package":"HomePage","version":"9","files":[{"name":"../x","size":1,"sha256":")" + digest + "\"}]}");
    EXPECT_FALSE(wait(p.updatePackageManifest("9")).ok);
    // The file is published as version 8 but says it is version 1. Its empty file list holds no
    // bad name that could cause the refusal instead.
    serve("HomePage_8.manifest.json", R"({"format":1,"package":"HomePage","version":"1","files":[]})");
    EXPECT_FALSE(wait(p.updatePackageManifest("8")).ok);
    // Package names become folder names in the cache, so one that climbs out gives null instead of
    // a package.
    EXPECT_FALSE(packages->createPackage("../HomePage"));
}

TEST_F(PackageFixture, ScenesOfAPackageLoadByTheirBareName) {
    // One bundle, two scene documents; the games reload their own scene by name.
    TempDir local;
    const std::string base = "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/";
    {
        PackageWriter writer("RedeZuZid", "1");
        AssetBundleWriter bundle("redezuzid");
        Image picture(4, 4);
        // Both scenes refer to this texture by the name home_bg, so it has to be in the bundle
        // with them.
        ASSERT_TRUE(bundle.addTexture("home_bg", picture));
        ASSERT_TRUE(bundle.addText(base + "RedeZuZidHome.scene", kPictureScene));
        // Lies one folder deeper than the home scene, so finding it by bare name cannot depend on
        // a fixed folder.
        ASSERT_TRUE(bundle.addText(base + "Levels/RedeZuZidLevel.scene",
                                   R"({"objects":[{"name":"Level","components":[{"type":"PictureHolder","picture":"home_bg"}]}]})"));
        // A decoy for the check below: it has a bare name too, but lacks the .scene ending.
        ASSERT_TRUE(bundle.addText(base + "notes.txt", "not a scene"));
        ASSERT_TRUE(writer.addBundle("redezuzid.bundle", bundle)) << writer.error();
        ASSERT_TRUE(writer.write(local.path())) << writer.error();
    }
    Package* p = packages->createPackage("RedeZuZid");
    ASSERT_TRUE(wait(p->initialize({PlayMode::Offline, local.path(), nullptr})).ok);
    ASSERT_TRUE(wait(p->updatePackageManifest("1")).ok);
    Engine& e = harness->engine();

    // The bare name is the file name without its folders and without .scene.
    const auto& byName = wait(p->loadSceneAsync("RedeZuZidLevel"));
    ASSERT_TRUE(byName.ok) << byName.error;
    EXPECT_EQ(e.activeScene().name(), "RedeZuZidLevel");
    EXPECT_TRUE(e.find("Level"));

    // The engine's own load by bare name finds the other scene in the opened package, and reloads work.
    for (const char* name : {"RedeZuZidHome", "RedeZuZidHome", "RedeZuZidLevel"}) {
        // RedeZuZidHome comes twice in a row, so the second round reloads the scene that is
        // already active.
        ASSERT_TRUE(e.loadSceneNow(name)) << name;
        EXPECT_EQ(e.activeScene().name(), name);
    }
    // The loop ended on RedeZuZidLevel, so finding Home afterwards proves that this load really
    // switched scenes.
    ASSERT_TRUE(e.loadSceneNow(base + "RedeZuZidHome.scene")) << "by path too";
    EXPECT_TRUE(e.find("Home"));

    EXPECT_FALSE(wait(p->loadSceneAsync("notes")).ok) << "a text asset that is not a scene";
    EXPECT_FALSE(wait(p->loadSceneAsync("Missing")).ok);
    EXPECT_FALSE(e.loadSceneNow("Missing"));
    // The scene opened by path is still active after three failed loads, two through the package
    // and one through the engine.
    EXPECT_EQ(e.activeScene().name(), "RedeZuZidHome") << "a failed load changes nothing";
}

TEST_F(PackageFixture, PackagesAreFoundByNameAndOneIsTheDefault) {
    // Looking up a name does not create the package.
    EXPECT_EQ(packages->getPackage("HomePage"), nullptr);
    Package* home = packages->createPackage("HomePage");
    // Creating a name again returns the existing package, so pointers already held stay in use.
    EXPECT_EQ(packages->createPackage("HomePage"), home);
    EXPECT_FALSE(packages->setDefaultPackage("Missing"));
    EXPECT_TRUE(packages->setDefaultPackage("HomePage"));
    EXPECT_EQ(packages->defaultPackage(), home);
    // The request has to end in a failure that wait() can read, since a result that never became
    // ready would run into the time limit.
    EXPECT_FALSE(wait(home->requestPackageVersion()).ok) << "not initialised";
}

} // namespace
} // namespace lt::test
