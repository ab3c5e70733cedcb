/*
 * Checks the small helpers for paths, version text, scores, time scale and login. Those that need
 * no engine run as a plain test, while the others boot the application because they work on its
 * preferences, scene, clock or log.
 */
#include "AppFixture.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/OtherTool.h"
#include "app/core/PlatformUtility.h"
#include "app/utility/TimeUtility.h"

using UtilitySceneTest = AppFixture;

TEST(OtherTool, LocalAddressPlatformAndAbbreviation) {
    EXPECT_EQ(OtherTool::GetPlatSavePath("/p/texturefile/a.png"), "file:///p/texturefile/a.png");
    EXPECT_EQ(UtilityTool::PlatformUtility::GetPlatform(), "Android");
    EXPECT_EQ(OtherTool::ToKMB(1500000), "1.5M");
}


TEST_F(UtilitySceneTest, BestScoreIsKeptPerSceneAndRaisedOnlyByAHigherScore) {
    Boot();
    // With nothing stored, 30 becomes the best score; 10 leaves it and 31 replaces it. The key is
    // the active scene's name followed by "History", which keeps scenes apart.
    EXPECT_EQ(OtherTool::HistoryScore(30), "30");
    EXPECT_EQ(OtherTool::HistoryScore(10), "30");
    EXPECT_EQ(OtherTool::HistoryScore(31), "31");
    EXPECT_EQ(App().prefs->getInt(engine().activeScene().name() + "History"), 31);
}

TEST_F(UtilitySceneTest, VersionSandboxTimeScaleAndQuit) {
    Boot();
    App().info->version = "2.10.3";
    // The dots are dropped, so 2.10.3 reads as 2103.
    EXPECT_EQ(UtilityTool::PlatformUtility::GetVersion(), "2103");
    EXPECT_EQ(UtilityTool::PlatformUtility::CreateSandboxRoot("datapacket"), dataDir.string() + "/datapacket");
    // True means paused: the scale goes to 0, and false brings it back to 1.
    UtilityTool::TimeUtility::TimeScale(true);
    EXPECT_EQ(engine().time().timeScale, 0.f);
    UtilityTool::TimeUtility::TimeScale(false);
    EXPECT_EQ(engine().time().timeScale, 1.f);
    UtilityTool::PlatformUtility::QuitSoftware();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(UtilitySceneTest, LoginGateTipsAndAsksForTheLoginSceneOnlyForTourists) {
    Boot();
    step(2);
    GameStatic::IsLogin = false;
    EXPECT_FALSE(OtherTool::IsBackLoginRegist());
    EXPECT_EQ(HotUpdateCtr::Instance()->WarmTip->StatusBarText(), "需要登录才能查看呦！\n正在为你跳转登录界面！");
    EXPECT_NE(FindLog("LoginRegist"), nullptr);
    // Without this, the entry logged by the refused call would still be found, and the last check
    // would fail even though the second call asked for nothing.
    lt::logger().clearHistory();
    GameStatic::IsLogin = true;
    EXPECT_TRUE(OtherTool::IsBackLoginRegist());
    EXPECT_EQ(FindLog("LoginRegist"), nullptr);
}
