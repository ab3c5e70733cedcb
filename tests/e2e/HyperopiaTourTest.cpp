// The hyperopia drill through the real program: signed in, from the home page into the drill; an automatic
// drill through the levels, then answers by hand, closed, its rows in the history; in a second run the skin
// cannot be downloaded and the drill stays usable with the tip shown.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {
const std::string kTip = "HotUpdateCtr/Canvas/StatusBar/TextStatusBar";
const std::string kDrill = "QH/DrillPanel/";
std::string repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}
} // namespace

TEST(HyperopiaTour, AutomaticAndManualDrillHistoryAndALostSkin) {
    AppRun run("hyperopia");
    ASSERT_EQ(run.play("drill", signInByCode("13700137000", true) +
                                    "press HomeTypeChoice.ButChoice\n"
                                    "wait 2\n"
                                    "press HomePageView.BtnQuantitativeHyperopia\n"
                                    "wait 4\n"
                                    "expect-scene QuantitativeHyperopia\n"
                                    "expect QH/ConfigPanel/Text_Tip inactive\n"
                                    "shot " + run.shot("config") + "\n"
                                    // Default choices: standard skin, 3 m, every level from 0.1 to 1.5.
                                    "press QH_ConfigPanel.But_Affirm\n"
                                    "wait 1\n"
                                    "expect " + kDrill + "OnlyImage active\n"
                                    "expect-text " + kDrill + "Mode/Text_Self 自动\n"
                                    "expect-text " + kDrill + "Title 请保持三米距离\n"
                                    "shot " + run.shot("level_0.1") + "\n"
                                    // 2+2+2+3+3+3 pictures of 3 s each: the first picture of 0.4.
                                    "wait 45.5\n"
                                    "expect-text " + kDrill + "Text_Tip 图片序号：1       目前视力：0.4（4.6）\n"
                                    "shot " + run.shot("level_0.4") + "\n"
                                    // By hand from here: four pictures a level (the skin has four) on to the first of 1.0.
                                    "press QH_DrillPanel.ButtonSelfOnClick\n"
                                    "wait 0.1\n"
                                    "expect-text " + kDrill + "Mode/Text_Self 手动\n" +
                                    repeat("click " + kDrill + "But_Down\nwait 0.05\n", 16) +
                                    "expect-text " + kDrill + "Text_Tip 图片序号：1       目前视力：1.0（5.0）\n"
                                    "shot " + run.shot("level_1.0") + "\n"
                                    "click " + kDrill + "But_True\n"
                                    "click " + kDrill + "But_True\n"
                                    "click " + kDrill + "But_False\n"
                                    "wait 0.1\n"
                                    "expect-text " + kDrill + "Text_Tip 图片序号：4       目前视力：1.0（5.0）\n"
                                    "shot " + run.shot("manual") + "\n"
                                    "click " + kDrill + "Close\n"
                                    "wait 0.5\n"
                                    "click QH/ConfigPanel/History\n"
                                    "wait 0.5\n"
                                    "expect QH/HistoryPanel/Image_NoData inactive\n"
                                    // Eleven levels visited, newest drill first, its levels in visiting order.
                                    "expect-text QH/HistoryPanel/Viewport/Content/RowTemplate/Cell3 0.1（4.0）\n"
                                    "shot " + run.shot("history") + "\n"),
              0)
        << run.log();
    EXPECT_NE(run.log().find("下载AssetBundle包:"), std::string::npos);

    // Second run, same data: the skin's cached copy is gone and the server cannot give it.
    std::filesystem::remove_all(run.dir / "data" / "assetbundle");
    auto r = run.control().Post("/__test/faults", R"({"path": "/Lumitrek/AssetBundle/Common/Android/standard", "status": 404})",
                                "application/json");
    ASSERT_TRUE(r && r->status == 200);
    ASSERT_EQ(run.play("lost", "wait 6\n"
                               "expect-scene HomePage\n"
                               "press HomePageView.BtnQuantitativeHyperopia\n"
                               "wait 4\n"
                               "expect-scene QuantitativeHyperopia\n"
                               "press QH_ConfigPanel.But_Affirm\n"
                               "wait 0.5\n"
                               "expect-text " + kTip + " 非常抱歉，小主人！该皮肤走丢了\\n小萌邀请您请换个皮肤玩吧！\n"
                               "expect " + kDrill + "OnlyImage inactive\n"
                               "shot " + run.shot("lost") + "\n"
                               "wait 10\n"
                               "press QH_DrillPanel.ButtonSelfOnClick\n"
                               "wait 0.1\n"
                               "click " + kDrill + "But_True\n"
                               "wait 0.1\n"
                               "click " + kDrill + "Close\n"
                               "wait 0.5\n"
                               "expect QH/ConfigPanel active\n"),
              0)
        << run.log();
}
