// The hyperopia drill through the real program: signed in, from the home page into the drill; an automatic
// drill through the levels, then answers by hand, closed, its rows in the history; in a second run the skin
// cannot be downloaded and the drill stays usable with the tip shown. The screenshots show each level's
// optotype at its size, centred, pure black on pure white, and nothing moving around it.
#include "AppRun.h"
#include "ShotPixels.h"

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
                                    "wait 1.5\n"
                                    "shot " + run.shot("level_1.0_later") + "\n"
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

    // Uncalibrated, one unit is one pixel of the 1080-wide shot; the picture's centre is 160 above the middle.
    // Between the title and the tip there is nothing but the optotype's black and the panel's white.
    const struct { const char* shot; double side; } levels[] = {{"level_0.1", 1300}, {"level_0.4", 325}, {"level_1.0", 130}};
    for (const auto& l : levels) {
        const lt::Image img = lt::loadImageFile(run.shot(l.shot));
        ASSERT_EQ(img.width, 1080) << l.shot;
        const auto colours = lt::test::coloursInRows(img, 400, 1600);
        EXPECT_EQ(colours.size(), 2u) << l.shot;
        EXPECT_TRUE(colours.count(0x000000) && colours.count(0xFFFFFF)) << l.shot;
        if (l.side > img.width) continue; // wider than the screen: clipped at its sides
        const lt::test::Box box = lt::test::inkBox(img);
        EXPECT_NEAR(box.width(), l.side, 1.0) << l.shot;
        EXPECT_NEAR(box.height(), l.side, 1.0) << l.shot;
        EXPECT_NEAR(box.centreX(), 540, 0.5) << l.shot;
        EXPECT_NEAR(box.centreY(), 1170 - 160, 0.5) << l.shot;
    }
    const lt::Image now = lt::loadImageFile(run.shot("level_1.0")), later = lt::loadImageFile(run.shot("level_1.0_later"));
    ASSERT_EQ(now.pixels.size(), later.pixels.size());
    EXPECT_TRUE(std::equal(now.pixels.begin() + 400 * 1080 * 4, now.pixels.begin() + 1601 * 1080 * 4,
                           later.pixels.begin() + 400 * 1080 * 4))
        << "something moved near the optotype";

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
