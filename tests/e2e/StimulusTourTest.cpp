// True-size stimuli and glasses colours through the real program. A parent calibrates the screen against a
// bank card from the profile centre; the drill then draws its optotype at the true size, measured in the
// screenshot's pixels, and the grating list shows cycles per degree. Then the colours are tuned, a game
// shows its stimuli in the tuned colours, and after a reset in exactly pure red and blue again.
#include "AppRun.h"
#include "ShotPixels.h"

#include "engine/assets/Image.h"

#include <cmath>

using lt::test::AppRun;
using lt::test::inkBox;
using lt::test::signInByCode;

namespace {

const std::string kHomeToMine = "press HomePageView.BtnMineCenter\nwait 4\nexpect-scene MineCenter\n";
const std::string kMineToHome = "click MineCenter/MineView/Back\nwait 4\nexpect-scene HomePage\n";
std::string repeat(const std::string& line, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
}

std::size_t count(const lt::Image& img, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 3 < img.pixels.size(); i += 4)
        if (img.pixels[i] == r && img.pixels[i + 1] == g && img.pixels[i + 2] == b && img.pixels[i + 3] == 255) ++n;
    return n;
}

} // namespace

TEST(StimulusTour, CalibratedDrillDrawsTheOptotypeAtItsTrueSize) {
    AppRun run("truesize");
    // From 1380 units five big steps down: the card's 85.60 mm cover 1180 units.
    ASSERT_EQ(run.play("calibrate", signInByCode("13700137020", true) +
                                        "press HomeTypeChoice.ButChoice\n"
                                        "wait 2\n" + kHomeToMine +
                                        "shot " + run.shot("mine") + "\n"
                                        "press StimulusSettingsEntry.BtnOpenCalibration\n"
                                        "wait 1\n"
                                        "expect-scene DeviceCalibration\n"
                                        "expect-text DeviceCalibration/View/Card/Inner/State 未校准：视力图和光栅按标准尺寸显示\n" +
                                        repeat("press DeviceCalibrationView.BtnResize -40\n", 5) +
                                        "press DeviceCalibrationView.BtnDistance 50\n"
                                        "press DeviceCalibrationView.BtnSave\n"
                                        "wait 0.5\n"
                                        "expect-text DeviceCalibration/View/Card/Inner/State 已校准：视力图和光栅按真实尺寸显示\n"
                                        "expect DeviceCalibration/View/50/Selected active\n"
                                        "shot " + run.shot("calibration") + "\n"
                                        "press DeviceCalibrationView.BtnBack\n"
                                        "wait 4\n"
                                        "expect-scene MineCenter\n" + kMineToHome +
                                        "press HomePageView.BtnQuantitativeHyperopia\n"
                                        "wait 4\n"
                                        "expect-scene QuantitativeHyperopia\n"
                                        // One metre, level 0.1: 14.544 mm, 200.5 units of 85.60 / 1180 mm.
                                        "select QH_ConfigPanel.DistanceDropdown 0\n"
                                        "press QH_ConfigPanel.But_Affirm\n"
                                        "wait 1\n"
                                        "expect QH/DrillPanel/OnlyImage active\n"
                                        "shot " + run.shot("drill") + "\n"
                                        "click QH/DrillPanel/Close\n"
                                        "wait 0.5\n"
                                        "press QH_ConfigPanel.BackHomeBtnOnClick\n"
                                        "wait 4\n"
                                        "expect-scene HomePage\n"
                                        "press HomePageView.BtnRasterSet\n"
                                        "wait 4\n"
                                        "expect-scene RasterSet\n"
                                        "expect RasterSetView/ListCard/Items/Item0/RasterFrequency active\n"
                                        "shot " + run.shot("rasterset") + "\n"),
              0)
        << run.log();

    const lt::Image drill = lt::loadImageFile(run.shot("drill"));
    ASSERT_EQ(drill.width, 1080);
    const lt::test::Box box = inkBox(drill);
    const double expected = 1000.0 * std::tan(10.0 / 60.0 * 3.14159265358979 / 180.0) * 5.0 / (85.60 / 1180.0);
    EXPECT_NEAR(box.width(), expected, 2.0);
    EXPECT_NEAR(box.height(), expected, 2.0);
}

TEST(StimulusTour, TunedColoursReachAGameAndResetToPureColours) {
    AppRun run("glasses");
    const std::string toGame = "press HomePageView.BtnTrainModule\n"
                               "wait 3\n"
                               "click TrainModule/Modules/Module7\n"
                               "wait 3\n"
                               "expect-scene CourseModule\n"
                               "click CourseModuleCtr/TrainingPanel/CourseList/Vodezuzu/UnlockState/Start\n"
                               "wait 6\n"
                               "expect-scene Vodezuzu\n"
                               "click GameCanvas/PanelMain/BtnPlay\n"
                               "wait 0.3\n"
                               "expect GameCanvas/PanelGame active\n";
    // The grating settings screen's preview: white ground with red and blue balls.
    auto viaGratings = [&](const std::string& shot) {
        return "press HomePageView.BtnRasterSet\n"
               "wait 4\n"
               "expect-scene RasterSet\n"
               "wait 1\n"
               "shot " + run.shot(shot) + "\n"
               "press RasterSetView.BackHomeBtnOnClick\n"
               "wait 4\n"
               "expect-scene HomePage\n";
    };
    const std::vector<std::string> seed = {"--seed", "7"};
    ASSERT_EQ(run.play("pure", signInByCode("13700137021", true) + "press HomeTypeChoice.ButChoice\nwait 2\n" + viaGratings("gratings_pure") + toGame + "shot " + run.shot("pure") + "\n", seed), 0)
        << run.log();
    // Red three steps darker and a little towards orange, blue two steps darker and a little towards cyan.
    ASSERT_EQ(run.play("tune", "wait 6\nexpect-scene HomePage\n" + kHomeToMine +
                                   "press StimulusSettingsEntry.BtnOpenColors\n"
                                   "wait 1\n"
                                   "expect-scene StimulusColors\n" +
                                   repeat("press StimulusColorsView.BtnRedLevel -1\n", 3) +
                                   "press StimulusColorsView.BtnRedShade 1\n" +
                                   repeat("press StimulusColorsView.BtnBlueLevel -1\n", 2) +
                                   "press StimulusColorsView.BtnBlueShade 1\n"
                                   "wait 0.2\n"
                                   "expect-text StimulusColors/View/RedValue 亮度 88% · 偏橙 3%\n"
                                   "expect-text StimulusColors/View/BlueValue 亮度 92% · 偏青 3%\n"
                                   "shot " + run.shot("colours") + "\n"
                                   "press StimulusColorsView.BtnBack\n"
                                   "wait 4\n"
                                   "expect-scene MineCenter\n" + kMineToHome + viaGratings("gratings_tuned") + toGame +
                                   "shot " + run.shot("tuned") + "\n",
                       seed),
              0)
        << run.log();
    ASSERT_EQ(run.play("reset", "wait 6\nexpect-scene HomePage\n" + kHomeToMine +
                                    "press StimulusSettingsEntry.BtnOpenColors\n"
                                    "wait 1\n"
                                    "press StimulusColorsView.BtnReset\n"
                                    "wait 0.2\n"
                                    "expect-text StimulusColors/View/RedValue 亮度 100% · 纯色\n"
                                    "press StimulusColorsView.BtnBack\n"
                                    "wait 4\n" + kMineToHome + viaGratings("gratings_reset") + toGame +
                                    "shot " + run.shot("reset") + "\n",
                        seed),
              0)
        << run.log();

    // The grating's pure red and blue are drawn in the tuned colours, and exactly as before after the reset.
    const lt::Image gratingsPure = lt::loadImageFile(run.shot("gratings_pure"));
    const lt::Image gratingsTuned = lt::loadImageFile(run.shot("gratings_tuned"));
    const lt::Image gratingsReset = lt::loadImageFile(run.shot("gratings_reset"));
    EXPECT_GT(count(gratingsPure, 255, 0, 0), 2000u);
    EXPECT_GT(count(gratingsPure, 0, 0, 255), 2000u);
    EXPECT_EQ(count(gratingsTuned, 255, 0, 0), 0u);
    EXPECT_EQ(count(gratingsTuned, 0, 0, 255), 0u);
    EXPECT_GT(count(gratingsTuned, 0xE0, 0x08, 0x00), 2000u);
    EXPECT_GT(count(gratingsTuned, 0x00, 0x08, 0xEB), 2000u);
    // (The grating slides: the two shots catch it at slightly different places.)
    EXPECT_NEAR(double(count(gratingsReset, 255, 0, 0)), double(count(gratingsPure, 255, 0, 0)), 0.05 * count(gratingsPure, 255, 0, 0));
    EXPECT_NEAR(double(count(gratingsReset, 0, 0, 255)), double(count(gratingsPure, 0, 0, 255)), 0.05 * count(gratingsPure, 0, 0, 255));
    EXPECT_EQ(count(gratingsReset, 0xE0, 0x08, 0x00), 0u);

    const lt::Image pure = lt::loadImageFile(run.shot("pure"));
    const lt::Image tuned = lt::loadImageFile(run.shot("tuned"));
    const lt::Image reset = lt::loadImageFile(run.shot("reset"));
    ASSERT_EQ(pure.width, 1080);
    ASSERT_EQ(tuned.width, 1080);
    ASSERT_EQ(reset.width, 1080);
    // The game's red and blue objects (and the grating behind them) in exact pure colours...
    EXPECT_GT(count(pure, 255, 0, 0), 2000u);
    EXPECT_GT(count(pure, 0, 0, 255), 2000u);
    // ...in the tuned #E00800 and #0008EB, with no pure red or blue left anywhere...
    EXPECT_EQ(count(tuned, 255, 0, 0), 0u);
    EXPECT_EQ(count(tuned, 0, 0, 255), 0u);
    EXPECT_GT(count(tuned, 0xE0, 0x08, 0x00), 2000u);
    EXPECT_GT(count(tuned, 0x00, 0x08, 0xEB), 2000u);
    // ...and exactly pure again after the reset.
    EXPECT_GT(count(reset, 255, 0, 0), 2000u);
    EXPECT_GT(count(reset, 0, 0, 255), 2000u);
    EXPECT_EQ(count(reset, 0xE0, 0x08, 0x00), 0u);
    EXPECT_EQ(count(reset, 0x00, 0x08, 0xEB), 0u);
}
