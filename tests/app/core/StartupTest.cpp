/*
 * Checks start-up, the persistent controller and the course reset against a live application on a
 * data folder of its own. Tests of timed behaviour boot the application and then step it frame by
 * frame, since timers and object start-up advance with the frames; outcomes are read from scene
 * objects, the log and the static values in GameStatic and GlobalConfig. Those statics outlive the
 * application object, so what one test leaves in them is seen by the next. The cache and agreement
 * tests prepare the data folder before booting.
 */
#include "AppFixture.h"
#include "app/core/AppInit.h"
#include "app/core/GameStatic.h"
#include "app/core/GlobalConfig.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/PathStatic.h"
#include "engine/physics3d/Physics3DWorld.h"

#include <fstream>
#include <memory>

namespace fs = std::filesystem;

using StartupTest = AppFixture;

TEST_F(StartupTest, HomePageIsRequestedAtExactly3500msAndTheSplashEndsThen) {
    Boot();
    EXPECT_EQ(GameStatic::UpdateMode, UpdateMode::HostPlayMode);
    lt::SceneObject* splash = engine().find("HotUpdateCtr/Canvas/PowerOn");
    ASSERT_NE(splash, nullptr);
    // The handle turns false once its object is destroyed, so it can be tested after the splash is
    // gone, when the raw pointer would dangle.
    lt::Handle<lt::SceneObject> hs(splash);
    // Frames are about 16.67 ms apart and the 210th ends at 209 intervals, or 3483 ms, so the
    // single step below lands on 3500. An extra step here would break both checks that nothing has
    // happened yet.
    step(210); // up to 3483 ms
    EXPECT_EQ(FindLog("运行平台:Android"), nullptr);
    EXPECT_TRUE(hs);
    step(1);
    const lt::LogEntry* req = FindLog("运行平台:Android");
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->timeMs, 3500);
    EXPECT_FALSE(hs); // the splash is removed for good
    // The persistent controller and its panels survive the scene change.
    step(5);
    ASSERT_NE(HotUpdateCtr::Instance(), nullptr);
    EXPECT_TRUE(HotUpdateCtr::Instance()->System);
    EXPECT_EQ(engine().find("HotUpdateCtr/Canvas/WindowsSet"), nullptr); // removed at start-up
}

TEST_F(StartupTest, SecondControllerDestroysItselfAndTheFirstStaysInForce) {
    Boot();
    step(2);
    HotUpdateCtr* first = HotUpdateCtr::Instance();
    ASSERT_NE(first, nullptr);
    lt::Handle<HotUpdateCtr> hf(first);
    // Loading the scene again brings a second controller; the steps after it give that one time to
    // remove itself before the count is taken.
    ASSERT_TRUE(engine().loadSceneNow(Application::kStartupScene)); // the start-up scene once more
    step(2);
    EXPECT_TRUE(hf);
    EXPECT_EQ(HotUpdateCtr::Instance(), first);
    EXPECT_EQ(engine().findObjectsOfType<HotUpdateCtr>(true).size(), 1u);
    // Its views still work: a tip shows on the first controller's status bar.
    first->StatusBarTip("还在");
    EXPECT_EQ(first->WarmTip->StatusBarText(), "还在");
}

TEST_F(StartupTest, CacheFoldersAllExistAndExistingContentsStay) {
    // The folder and its file must exist before Boot, so that start-up meets a folder already in
    // use and has to leave its contents alone.
    fs::create_directories(dataDir / "texturefile");
    { std::ofstream(dataDir / "texturefile" / "kept.png") << "bytes"; }
    Boot();
    for (const char* f : {"datapacket", "assetbundle", "videofile", "audiofile", "texturefile", "textfile", "otherfile"})
        EXPECT_TRUE(fs::is_directory(dataDir / f)) << f;
    std::ifstream in(dataDir / "texturefile" / "kept.png");
    std::string s;
    in >> s;
    EXPECT_EQ(s, "bytes");
    EXPECT_EQ(PathStatic::PersistentDataPath::TEXTUREFILE, dataDir.string() + "/texturefile");
}

TEST_F(StartupTest, StoredAgreementCountsOnlyWhenItIsOne) {
    // The 2 shows that only the exact value 1 counts, not just any non-zero number; the empty
    // optional covers a key that was never stored.
    struct Case {
        std::optional<int> stored;
        bool accepted;
    } cases[] = {{1, true}, {2, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        {
            // The inner block releases this preferences object before Boot. Clearing it first
            // matters because the cases share one data folder: without that, the 2 from the second
            // case would still be stored in the third.
            auto prefs = lt::Preferences::open(dataDir / "prefs.db");
            prefs->deleteAll();
            if (c.stored) prefs->setInt("MyUserStatement", *c.stored);
        }
        Boot();
        EXPECT_EQ(GameStatic::IsMyUserStatement, c.accepted) << (c.stored ? *c.stored : -1);
        app.reset();
    }
}

TEST_F(StartupTest, WindowSizesFollowTheLastSupportedResolution) {
    const std::vector<lt::Resolution> modes{{720, 1280}, {1080, 2400}};
    // The last mode, 1080 x 2400, decides and 720 x 1280 is ignored. Full screen keeps the height
    // of 2400 with a width of 1108; the window is 70 lower, at 2330, with a width of 1076.
    EXPECT_EQ(HotUpdateSystem::PortraitSize(modes, false), (lt::Resolution{1076, 2330}));
    EXPECT_EQ(HotUpdateSystem::PortraitSize(modes, true), (lt::Resolution{1108, 2400}));
}

TEST_F(StartupTest, FullScreenButtonsActOnTheScreenOnlyWhileTheirPanelExists) {
    Make();
    // Before the controller starts, the choice panel is still there.
    ASSERT_TRUE(engine().loadSceneNow(Application::kStartupScene));
    auto* system = engine().findObjectOfType<HotUpdateSystem>(true);
    ASSERT_NE(system, nullptr);
    engine().screen().resolutions = {{1080, 2400}};
    system->WindowsPanelSet();
    EXPECT_TRUE(system->WindowsSet->activeSelf());
    EXPECT_TRUE(system->FullScreen->activeSelf()); // running windowed: offers full screen
    system->ButtonFullScreen();
    EXPECT_EQ(engine().screen().width, 1108);
    EXPECT_TRUE(engine().screen().fullScreen);
    EXPECT_FALSE(system->WindowsSet->activeSelf());
    step(); // start-up removes the panel; the buttons do nothing afterwards
    // If this button still acted, the width would change to a windowed size; staying at 1108 shows
    // that the call was ignored.
    system->ButtonWindowScreen();
    EXPECT_EQ(engine().screen().width, 1108);
}

TEST_F(StartupTest, LeavingACourseTwiceGivesTheSameResetState) {
    Boot();
    step(2);
    // Registered in the opposite order on purpose: the clears run by step, not by registration.
    auto order = std::make_shared<std::string>();
    // The callbacks share ownership of the string, so it stays valid for as long as they are kept.
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::ReportedErrors, [order] { *order += "L"; });
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::Textures, [order] { *order += "T"; });
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::AssetBundles, [order] { *order += "B"; });
    HotUpdateCtr::AddGlobalReset(HotUpdateCtr::GlobalReset::Resources, [order] { *order += "R"; });
    HotUpdateCtr* ctr = HotUpdateCtr::Instance();
    for (int round = 1; round <= 2; ++round) {
        engine().setTimeScale(0);
        GameStatic::IsGameMain = false;
        GlobalConfig::SetListenerVolume(engine(), 0);
        GlobalConfig::SetGravity3D(engine(), {0, -20, 0});
        ctr->InitGlobalConfig();
        EXPECT_EQ(engine().time().timeScale, 1.f);
        EXPECT_TRUE(GameStatic::IsGameMain);
        EXPECT_EQ(GlobalConfig::ListenerVolume, 1.f);
        EXPECT_EQ(GlobalConfig::Gravity3D, lt::Vec3(0, -9.81f, 0));
        EXPECT_EQ(engine().service<lt::Physics3DWorld>()->gravity(), lt::Vec3(0, -9.81f, 0));
        // Registered as L, T, B, R but run as B, R, T, L. The second round appends the same four
        // letters, so a reset neither drops the registrations nor runs one twice.
        EXPECT_EQ(*order, round == 1 ? "BRTL" : "BRTLBRTL");
    }
}

TEST_F(StartupTest, QuittingACourseHidesTheOverlayResetsAndAsksForTheCourseList) {
    Boot();
    step(2);
    HotUpdateCtr* ctr = HotUpdateCtr::Instance();
    ASSERT_TRUE(ctr && ctr->Gaming && ctr->Gaming->Training);
    EXPECT_FALSE(ctr->Gaming->Training->activeSelf()) << "hidden until a course starts";
    ctr->OpenGameTime();
    EXPECT_TRUE(ctr->Gaming->Training->activeSelf());
    engine().setTimeScale(0);
    GameStatic::IsGameMain = false;
    GameStatic::TainType = 3;
    ctr->Gaming->ButQuitCourse();
    EXPECT_FALSE(ctr->Gaming->Training->activeSelf());
    EXPECT_EQ(engine().time().timeScale, 1.f);
    EXPECT_TRUE(GameStatic::IsGameMain);
    EXPECT_EQ(GameStatic::TainType, 3) << "the course list opens on the same module";
    EXPECT_TRUE(FindLog("CourseModule")) << "the course list's package was asked for";
    // The reset leaves this static value alone, as checked above, so it is put back by hand to
    // keep the 3 out of later tests.
    GameStatic::TainType = 0;
}
