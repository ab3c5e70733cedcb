// Scene requests through packages, end to end: the real app, the real server, the real cache.
#include "app/core/ScenesUtility.h"
#include "app/core/SetActiveRequest.h"
#include "app/packages/AssetPackageTool.h"
#include "engine/packages/PackageSystem.h"
#include "tests/app/packages/PackageAppFixture.h"

#include <fstream>

namespace {

// Title shared by several failures. The panel text is this line with a second line appended, so
// the appended half tells which step failed.
const std::string kNetworkTitle = "请检查设备网络连接！";
// Expected on the status line after a request that downloaded files and equally after one that
// found nothing to download.
const std::string kUnpacking = "正在解压资源中，请耐心等待！";

TEST_F(PackageAppFixture, FirstRequestDownloadsThroughTheFallbackStoresTheVersionAndOpensTheScene) {
    publish("3", 4);
    // Nothing listens on this port, so every file has to come through the fallback address, which
    // Boot always points at the real server.
    const std::string down = "http://127.0.0.1:" + std::to_string(lt::test::closedPort());
    Boot(down);
    // Filled in by the callback while RequestHome waits. It starts empty, so the non-empty check
    // below also proves that the callback ran.
    std::string sceneAtCallback;
    RequestHome([&] { sceneAtCallback = engine().activeScene().name(); });

    ASSERT_TRUE(SceneLoaded());
    EXPECT_FALSE(ErrorShown());
    EXPECT_NE(sceneAtCallback, lt::test::kScenePath) << "the callback runs before the scene loads";
    EXPECT_FALSE(sceneAtCallback.empty());
    EXPECT_EQ(StoredVersion(), "3");
    EXPECT_EQ(view().ClassNameText(), "课程名称：首页");
    EXPECT_EQ(view().VersionText(), "版本信息：3");
    EXPECT_EQ(view().TipText(), kUnpacking);
    EXPECT_EQ(view().FillAmount(), 1.f);
    EXPECT_TRUE(LogContains("主要地址:" + down + "/Lumitrek/Dravel/Android/100/HomePage"));
    EXPECT_TRUE(LogContains("备用地址:" + server->baseUrl() + "/Lumitrek/Dravel/Android/100/HomePage"));
    EXPECT_EQ(Hits("data103.bin"), 1);
    EXPECT_EQ(AssetPackageTool::GetPackage(""), AssetPackageTool::GetPackage("HomePage"));
    EXPECT_EQ(engine().service<lt::PackageSystem>()->defaultPackage(), AssetPackageTool::GetPackage("HomePage"));
}

TEST_F(PackageAppFixture, LoadLocalSceneBuildsThePackageSceneAgainByItsBareName) {
    publish("3");
    Boot();
    RequestHome();
    ASSERT_TRUE(SceneLoaded());
    ASSERT_EQ(engine().activeScene().name(), "HomePage");
    // The handle turns false once its object is destroyed. That tells a rebuilt scene from one
    // left in place, which finding "Home" by name cannot do.
    const lt::Handle<lt::SceneObject> home(engine().find("Home"));
    ASSERT_TRUE(home);

    UtilityTool::ScenesUtility::LoadLocalScene(false);
    engine().runFrame(0);
    EXPECT_EQ(engine().activeScene().name(), "HomePage");
    EXPECT_EQ(engine().activeScene().path(), "HomePage") << "reloaded by its bare name";
    EXPECT_FALSE(home) << "the scene was built again";
    EXPECT_TRUE(engine().find("Home"));
}

TEST_F(PackageAppFixture, NothingToDownloadStillAsksForTheVersionStoresItAndUnpacks) {
    publish("3", 2);
    Boot();
    RequestHome();
    ASSERT_TRUE(SceneLoaded());
    // With the key gone, the stored version can only be "3" again if the second request writes it.
    App().prefs->deleteKey("HomePageGameVersion");
    const int versionHits = Hits("HomePage.version");

    // The home scene is already active here, so the scene half of RequestHome's wait holds from
    // the start and the package panel closing is what ends it.
    RequestHome();
    ASSERT_TRUE(SceneLoaded());
    EXPECT_EQ(Hits("HomePage.version"), versionHits + 1) << "every scene change asks for the version";
    // Still the single fetch of the first request: the second one used the files on the device.
    EXPECT_EQ(Hits("HomePage.bundle"), 1);
    EXPECT_EQ(StoredVersion(), "3");
    EXPECT_EQ(view().TipText(), kUnpacking);
}

TEST_F(PackageAppFixture, OfflineWithACompleteCachedPackageOpensTheSceneWithoutAnError) {
    // Version and files reach the data folder during the first run. Boot restarts over that same
    // folder, so the second run finds them.
    publish("4", 2);
    Boot();
    RequestHome();
    ASSERT_TRUE(SceneLoaded());

    Boot(); // a new start, no network
    // Set after Boot, so the application starts up as reachable and only the request itself meets
    // the missing network.
    lt::Reachability::setOverride(lt::ReachabilityOverride::ForceNotReachable);
    server.reset();
    server = std::make_unique<lt::testing::ServerProcess>(); // an empty host would not be asked anyway
    RequestHome();
    EXPECT_TRUE(SceneLoaded());
    EXPECT_FALSE(ErrorShown());
    EXPECT_TRUE(LogContains("Dravel检查版本:"));
    // The host cannot be asked, so this 4 comes from what the first run left on the device.
    EXPECT_EQ(view().VersionText(), "版本信息：4");
}

TEST_F(PackageAppFixture, FailuresShowTheErrorPanelWithTheirTexts) {
    struct Case {
        const char* what;
        std::function<void(PackageAppFixture&)> arrange;
        std::string content;
        const char* log;
    };
    const std::vector<Case> cases = {
        {"first start offline", [](PackageAppFixture& f) {
             // The package is on the host, so only the missing network can explain the failure. No
             // version is stored yet, hence the text about the online manifest.
             f.publish("1");
             lt::Reachability::setOverride(lt::ReachabilityOverride::ForceNotReachable);
         }, "\n线上资源清单文件请求失败！", "Dravel检查版本:"},
        {"stored version whose manifest was never cached", [](PackageAppFixture&) {
             // A stored version gives the offline request something to try. It gets as far as the
             // manifest of version 9, which is not in the cache, hence the text about the local
             // one.
             App().prefs->setString("HomePageGameVersion", "9");
             lt::Reachability::setOverride(lt::ReachabilityOverride::ForceNotReachable);
         }, "\n尝试加载本地资源清单文件失败！", "Dravel检查版本:"},
        {"manifest missing on the host", [](PackageAppFixture& f) {
             f.publish("2");
             // The version file still names 2, so the version step succeeds and the request fails
             // one step later. The expected log line differs for that reason.
             std::filesystem::remove(f.packageFolder() + "/HomePage_2.manifest.json");
         }, "\n线上资源清单文件请求失败！", "Dravel资源清单:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once for the test. Repeating the pair gives each
        // case an empty data folder, a new server and the network override back at reachable.
        TearDown();
        SetUp();
        Boot();
        // Runs after Boot because a case may write preferences, which belong to the running
        // application.
        c.arrange(*this);
        RequestHome();
        ASSERT_TRUE(ErrorShown());
        EXPECT_EQ(view().PackageMessageText(), kNetworkTitle + c.content);
        EXPECT_TRUE(LogContains(c.log));
        EXPECT_FALSE(SceneLoaded());
        EXPECT_TRUE(Shown(view().LoadSceneAsync)) << "the error panel lies over the package panel";
    }
}

TEST_F(PackageAppFixture, APackageTheHostDoesNotHaveSaysTheContentIsMissing) {
    // Nothing published: the host answers 404, which is not a network fault.
    Boot();
    RequestHome();
    ASSERT_TRUE(ErrorShown());
    EXPECT_EQ(view().PackageMessageText(), AssetPackageTool::kMissingTitle + AssetPackageTool::kMissingText);
    EXPECT_TRUE(LogContains("HTTP 404"));
    // With an earlier version on the device the cached copy is tried, and its failure stays a content error.
    Boot();
    // The restart above replaced the application and its panels, so the first error cannot satisfy
    // the next wait. The preference has to be set on the new instance.
    App().prefs->setString("HomePageGameVersion", "9");
    RequestHome();
    ASSERT_TRUE(ErrorShown());
    // The host still answers 404, but with a version stored the text is the one for a failed local
    // manifest, not the missing-content one.
    EXPECT_EQ(view().PackageMessageText(), kNetworkTitle + "\n尝试加载本地资源清单文件失败！");
}

TEST_F(PackageAppFixture, OfflineWithFilesMissingFromTheCachedVersionShowsTheContentError) {
    publish("5", 1);
    Boot();
    RequestHome();
    ASSERT_TRUE(SceneLoaded());
    // Only a content file goes; the stored version and the cached manifest stay. The request
    // therefore passes the manifest step and fails on the contents, which has its own text.
    std::filesystem::remove(dataDir / "packages/HomePage/files/data100.bin");

    Boot();
    lt::Reachability::setOverride(lt::ReachabilityOverride::ForceNotReachable);
    RequestHome();
    ASSERT_TRUE(ErrorShown());
    EXPECT_EQ(view().PackageMessageText(), kNetworkTitle + "\n尝试加载本地资源清单内容失败！");
}

TEST_F(PackageAppFixture, AFailedDownloadKeepsTheOldVersionAndReloadRunsTheWholeRequestAgain) {
    publish("6", 2);
    const std::string file = packageFolder() + "/data101.bin";
    const std::string good = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Same length, other bytes: a size comparison would accept this file, so only a check of its
    // contents can reject it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(good.size(), 'x');
    Boot();
    int callbacks = 0;
    RequestHome([&] { ++callbacks; });

    ASSERT_TRUE(ErrorShown());
    EXPECT_EQ(view().PackageMessageText(), "请检查网络或重试！\n线上服务器资源请求失败！");
    EXPECT_TRUE(LogContains("Dravel下载失败:"));
    // The file's error is told in Chinese on the status line; the transport's own words go to the log.
    EXPECT_EQ(view().TipText(), AssetPackageTool::kDownloadRetryText);
    EXPECT_TRUE(LogContains("Dravel下载出错:"));
    EXPECT_TRUE(LogContains("data101.bin"));
    EXPECT_EQ(StoredVersion(), "") << "an incomplete version is never stored";
    // Boot without an argument sets the main and the fallback address to this one server, so the
    // count adds up the requests made through both.
    EXPECT_EQ(Hits("data101.bin"), 4);
    EXPECT_EQ(callbacks, 0);

    std::ofstream(file, std::ios::binary | std::ios::trunc) << good;
    const int versionHits = Hits("HomePage.version");
    view().BtnReload();
    // The panel must be down before the wait starts. Its condition also accepts a shown error, so
    // a leftover panel would end it at once.
    EXPECT_FALSE(ErrorShown());
    EXPECT_TRUE(WaitFor([&] { return SceneLoaded() || ErrorShown(); }));
    EXPECT_TRUE(SceneLoaded());
    EXPECT_EQ(Hits("HomePage.version"), versionHits + 1);
    EXPECT_EQ(Hits("data100.bin"), 1) << "files already verified are not fetched again";
    // The counter was 0 after the failure, so the callback was kept through the failed attempt and
    // ran once on success.
    EXPECT_EQ(callbacks, 1) << "the same callback";
    EXPECT_EQ(StoredVersion(), "6");
}

TEST_F(PackageAppFixture, ABrokenNewReleaseFallsBackToTheVerifiedVersionOnTheDevice) {
    publish("1", 1);
    Boot();
    RequestHome();
    ASSERT_TRUE(SceneLoaded());
    ASSERT_EQ(StoredVersion(), "1");

    // Version 2 adds a file whose bytes on the server do not match its manifest.
    publish("2", 2);
    const std::string file = packageFolder() + "/data101.bin";
    // Read before the next line, because opening the stream with trunc empties the file.
    const auto size = std::filesystem::file_size(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    // The restart also clears the active scene, so SceneLoaded below cannot be true merely because
    // version 1 was opened earlier.
    Boot();
    RequestHome();
    EXPECT_TRUE(SceneLoaded()) << "the verified version 1 is still on the device";
    EXPECT_FALSE(ErrorShown());
    EXPECT_TRUE(LogContains("校验失败，使用本地已验证的版本:1"));
    // Version 2 was announced but never completed, so the stored number stays with the files that
    // did verify.
    EXPECT_EQ(StoredVersion(), "1");
}

TEST_F(PackageAppFixture, ABundleThatVerifiesButDoesNotOpenShowsTheErrorAndIsDropped) {
    lt::PackageWriter writer("HomePage", "3");
    // The manifest is written from these same bytes, so the download verifies. They are no bundle,
    // so the failure comes only when the file is opened.
    ASSERT_TRUE(writer.addFile("HomePage.bundle", std::vector<std::uint8_t>(4000, 0x5a)));
    ASSERT_TRUE(writer.write(packageFolder())) << writer.error();
    Boot();
    RequestHome();
    ASSERT_TRUE(ErrorShown()) << "never a blank screen";
    EXPECT_EQ(view().PackageMessageText(), AssetPackageTool::kBrokenTitle + AssetPackageTool::kBrokenText);
    EXPECT_TRUE(LogContains("HomePage.bundle cannot be opened"));
    EXPECT_EQ(StoredVersion(), "") << "the broken version is not kept";
    // If the file stayed, it would still match its manifest and could be taken for a good copy.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "packages" / "HomePage" / "files" / "HomePage.bundle"));

    // Once the server has a good version again, the next request gets it.
    publish("4");
    // No restart here: the same running application has to recover from the broken bundle.
    view().BtnReload();
    EXPECT_TRUE(WaitFor([&] { return SceneLoaded() || ErrorShown(); }));
    EXPECT_TRUE(SceneLoaded());
    EXPECT_EQ(StoredVersion(), "4");
}

TEST_F(PackageAppFixture, AnUnknownSceneShowsTheTipAndNoPackagePanel) {
    Boot();
    // RequestHome is not used because it always asks for the home page and waits for its outcome.
    // One zero-length frame is enough for the tip.
    AssetPackageRequest::Instance()->UpdatePackage("NoSuchScene", nullptr);
    engine().runFrame(0);
    EXPECT_EQ(HotUpdateCtr::Instance()->WarmTip->StatusBarText(), "检查该版本没有此课程\n请应用市场下载最新版本");
    EXPECT_FALSE(Shown(view().LoadSceneAsync));
}

TEST(AssetPackageTool, ProgressTextBarValueAndHostAddresses) {
    // A megabyte is 1048576 bytes here: 1572864 is 1.5 of them and 4194304 is 4, each shown with
    // two decimals.
    EXPECT_EQ(AssetPackageTool::ProgressText(3, 10, 1572864, 4194304), "正在加载3/10，总进度1.50MB/4.00MB");
    struct Case {
        std::uint64_t done, total;
        float bar;
    };
    // The bar value has two decimals and ties go to the even digit: 0.375 gives 0.38, but 0.125
    // gives 0.12 and 0.625 gives 0.62. A total of 0 gives 0 instead of a division by zero.
    for (const Case& c : {Case{1572864, 4194304, 0.38f}, Case{1, 8, 0.12f}, Case{5, 8, 0.62f}, Case{0, 0, 0.f},
                          Case{7, 7, 1.f}})
        EXPECT_FLOAT_EQ(AssetPackageTool::ProgressValue(c.done, c.total), c.bar) << c.done << "/" << c.total;
}

} // namespace

namespace {

TEST_F(PackageAppFixture, ReloadingTheStartupSceneKeepsTheFirstControllerInForceAndStillOpensTheHomePage) {
    publish("1");
    Boot();
    HotUpdateCtr* first = HotUpdateCtr::Instance();
    ASSERT_NE(first, nullptr);
    lt::Handle<HotUpdateCtr> hf(first);
    // Dereferences the first controller, so it may only be called while that object lives. After
    // the reload the handle is asserted before the next use.
    const auto underFirst = [&](const lt::Component* c) { return c && c->object().isDescendantOf(&first->object()); };
    ASSERT_TRUE(underFirst(AssetPackageRequest::Instance()));
    ASSERT_TRUE(underFirst(SetActiveRequest::Instance()));

    ASSERT_TRUE(engine().loadSceneNow(Application::kStartupScene));
    engine().stepFrames(2);
    ASSERT_TRUE(hf);
    EXPECT_EQ(HotUpdateCtr::Instance(), first);
    // Exactly one of each type may remain, so nothing the reloaded scene brought along survives
    // beside the first set.
    EXPECT_EQ(engine().findObjectsOfType<HotUpdateCtr>(true).size(), 1u);
    EXPECT_EQ(engine().findObjectsOfType<AssetPackageRequest>(true).size(), 1u);
    EXPECT_EQ(engine().findObjectsOfType<SetActiveRequest>(true).size(), 1u);
    EXPECT_TRUE(underFirst(AssetPackageRequest::Instance()));
    EXPECT_TRUE(underFirst(SetActiveRequest::Instance()));
    EXPECT_EQ(engine().activeScene().name(), Application::kStartupScene);

    // The reloaded start-up scene asks for the home page after its 3.5 s, through the first controller.
    engine().advance(3.6);
    // The test makes no request itself, so the home page can only open through the scene's own
    // timer. This wait does not move the clock, which is why the time had to be advanced first.
    EXPECT_TRUE(WaitFor([&] { return SceneLoaded() || ErrorShown(); }));
    EXPECT_TRUE(SceneLoaded());
    EXPECT_FALSE(ErrorShown());
}

} // namespace
