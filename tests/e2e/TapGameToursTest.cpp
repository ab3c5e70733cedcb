// The tap-and-drag training games through the real program against the reference server. A signed-in
// child starts each from its course list and plays it as a child would: the menu, play (tiles dragged,
// letters caught, moles and pictures tapped), the settings panel (the game's clock stands still while it
// shows), the over panel and the direct restart from it. Screens are shot along the way; a fixed seed
// makes each board the same on every run, so the script knows where the numbers, pictures and moles are.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::openCourse;

namespace {

const std::vector<std::string> kSeed = {"--seed", "7"};

/// From a first start into the game's course, its menu shown.
std::string toMenu(const std::string& phone, int module, const std::string& scene) {
    return openCourse(phone, module, scene) + "expect GameCanvas/PanelMain active\n";
}

/// Settings over the game for `seconds`, then closed again.
std::string settingsFor(double seconds) {
    return "click GameCanvas/PanelGame/BtnSettings\n"
           "wait 0.3\n"
           "expect GameCanvas/PanelSet active\n"
           "wait " + std::to_string(seconds) + "\n";
}
const std::string kResume = "click GameCanvas/PanelSet/Card/BtnResume\nwait 0.3\nexpect GameCanvas/PanelSet inactive\n";

/// The over panel's "play again": the game starts at once, no menu.
const std::string kPlayAgain = "click GameCanvas/PanelOver/Card/BtnAgain\n"
                               "wait 2\n"
                               "expect GameCanvas/PanelMain inactive\n"
                               "expect GameCanvas/PanelGame active\n"
                               "expect GameCanvas/PanelOver inactive\n";

} // namespace

TEST(TapGameTours, CompareSizesFromItsCourse) {
    AppRun run("tour_comparesizes");
    const std::string time = "GameCanvas/PanelGame/TopBar/TextGameTime";
    const std::string tiles = "GameCanvas/PanelGame/Board/ChoiceGroup/";
    const int rc = run.play("comparesizes", toMenu("13700137001", 6, "CompareSizes") +
        "shot " + run.shot("comparesizes_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 2\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + time + " 28\n"
        "expect " + tiles + "CompareSizeItem_12 active\n"
        "expect " + tiles + "CompareSizeItem_1 active\n" +
        settingsFor(5) +
        "expect-text " + time + " 28\n" + kResume +
        // The larger number into the first slot, the smaller into the second: the board is solved.
        "drag " + tiles + "CompareSizeItem_12 450 1047 0.6\n"
        "wait 0.5\n"
        "shot " + run.shot("comparesizes_play") + "\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 0\n"
        "drag " + tiles + "CompareSizeItem_1 628 1047 0.6\n"
        "wait 3\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 2\n"
        // The next board's 30 s run out untouched.
        "wait 31\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 2\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverHistory 历史最佳：2\n"
        "shot " + run.shot("comparesizes_over") + "\n" + kPlayAgain +
        "expect-text " + time + " 28\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 0\n", kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, WhackMoleFromItsCourse) {
    AppRun run("tour_whackmole");
    const std::string time = "GameCanvas/PanelGame/TopBar/TextGameTime";
    const std::string score = "GameCanvas/PanelGame/TopBar/TextGameScore";
    const int rc = run.play("whackmole", toMenu("13700137004", 0, "WhackMole") +
        "shot " + run.shot("whackmole_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 3.5\n"
        "expect GameCanvas/PanelGame active\n"
        "expect GameCanvas/PanelGame/Field/Map0 active\n"
        "expect-text " + time + " 57\n"
        "shot " + run.shot("whackmole_play") + "\n"
        // The mouse top right is one to hit (2 and the first map's 3), the pig left in the middle row is not.
        "tap 840 1096\n"
        "wait 0.1\n"
        "expect-text " + score + " 105\n"
        "tap 239 1477\n"
        "wait 0.1\n"
        "expect-text " + score + " 100\n" +
        settingsFor(5) +
        "expect-text " + time + " 57\n" + kResume +
        "wait 58\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 100\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverHistory 历史最佳：100\n"
        "shot " + run.shot("whackmole_over") + "\n" + kPlayAgain +
        "wait 0.5\n"
        "expect-text " + time + " 58\n", kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, MatchingMasterFromItsCourse) {
    AppRun run("tour_matchingmaster");
    const std::string title = "GameCanvas/PanelGame/TopBar/TextGameTitle";
    const int rc = run.play("matchingmaster", toMenu("13700137002", 2, "MatchingMaster") +
        "shot " + run.shot("matchingmaster_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 1\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + title + " 第1关\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 10\n"
        "shot " + run.shot("matchingmaster_play") + "\n" +
        settingsFor(2) + kResume +
        // The board's only bear is the sample: found, the level is won.
        "tap 269 1365\n"
        "wait 1\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 11\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverHistory 历史最佳：11\n"
        "shot " + run.shot("matchingmaster_over") + "\n" + kPlayAgain +
        "expect-text " + title + " 第2关\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 11\n", kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, ZereriAlphabetFromItsCourse) {
    AppRun run("tour_zereri");
    const std::string life = "GameCanvas/PanelGame/TopBar/TextGameLife";
    // The child taps above the frog, fanning left and right: the tongue catches what it meets,
    // five target letters and three wrong ones on this seed.
    std::string taps;
    const int xs[] = {540, 380, 700, 250, 830, 460, 620};
    for (int i = 0; i < 70; ++i) taps += "tap " + std::to_string(xs[i % 7]) + " 1900\nwait 2.6\n";
    const int rc = run.play("zereri", toMenu("13700137003", 6, "ZereriAlphabet") +
        "shot " + run.shot("zereri_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 3\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + life + " 3\n"
        "tap 540 1900\n"
        "wait 0.5\n"
        "shot " + run.shot("zereri_play") + "\n" +
        settingsFor(3) + kResume + taps +
        "expect GameCanvas/PanelOver active\n"
        "expect-text " + life + " 0\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 25\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverHistory 历史最佳：25\n"
        "shot " + run.shot("zereri_over") + "\n" + kPlayAgain +
        "expect-text " + life + " 3\n", kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, VodezuzuFromItsCourse) {
    AppRun run("tour_vodezuzu");
    const int rc = run.play("vodezuzu", toMenu("13700137011", 7, "Vodezuzu") +
        "shot " + run.shot("vodezuzu_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text VodezuzuGameManager.TextGameTime 180\n"
        "shot " + run.shot("vodezuzu_play") + "\n" +
        settingsFor(5) +
        "expect-text VodezuzuGameManager.TextGameTime 180\n" + kResume +
        "wait 1\n"
        "expect-text VodezuzuGameManager.TextGameTime 179\n"
        // The heart dragged onto the cat and let go there: one point, both placed anew.
        "drag Vodezuzu/Move 164 950 0.6\n"
        "wait 0.5\n"
        "expect-text VodezuzuGameManager.TextGameScore 1\n"
        "shot " + run.shot("vodezuzu_drop") + "\n"
        // The countdown drops a second each time its accumulator reaches 1 s and starts it again from 0,
        // so 179 seconds of it take a little longer than 179 s.
        "wait 185\n"
        "expect-text VodezuzuGameManager.TextGameTime 0\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameShell.TextOverHistory 历史最佳：1\n"
        "shot " + run.shot("vodezuzu_over") + "\n" + kPlayAgain, kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, DurizUvedFromItsCourse) {
    AppRun run("tour_durizuved");
    const int rc = run.play("durizuved", toMenu("13700137012", 1, "DurizUved") +
        "shot " + run.shot("durizuved_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text HFManager.TextGameScore 100\n"
        "expect-text HFManager.TextGameTime 60\n"
        "shot " + run.shot("durizuved_play") + "\n" +
        settingsFor(5) +
        "expect-text HFManager.TextGameTime 60\n" + kResume +
        "wait 1\n"
        "expect-text HFManager.TextGameTime 59\n"
        "wait 60\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameShell.TextOverHistory 历史最佳：：100\n"
        "shot " + run.shot("durizuved_over") + "\n" + kPlayAgain +
        "expect-text HFManager.TextGameScore 100\n", kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, AfterimageSpecialTrainFromItsCourse) {
    AppRun run("tour_afterimagespecial");
    const std::string grid = "GameCanvas/PanelGame/Board/Grid9";
    const int rc = run.play("special", toMenu("13700137013", 4, "AfterimageSpecialTrain") +
        "shot " + run.shot("special_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelMain/PanelIntro active\n"
        "click GameCanvas/PanelMain/PanelIntro/Card/BtnStart\n"
        "wait 3\n"
        "expect GameCanvas/PanelGame active\n"
        "expect " + grid + " active\n"
        "shot " + run.shot("special_play") + "\n" +
        settingsFor(10) +
        "expect " + grid + " active\n" + kResume +
        "wait 5\n"
        "expect " + grid + " inactive\n"
        "wait 90\n"
        "expect GameCanvas/PanelOver active\n"
        "shot " + run.shot("special_over") + "\n" + kPlayAgain, kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, AfterimageEnhancementFromItsCourse) {
    AppRun run("tour_afterimage");
    const int rc = run.play("afterimage", toMenu("13700137014", 4, "AfterimageEnhancement") +
        "shot " + run.shot("afterimage_menu") + "\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 0.5\n"
        "expect GameCanvas/PanelGame active\n"
        "expect DrillCanvas/Row/Slot0 active\n"
        "shot " + run.shot("afterimage_play") + "\n" +
        settingsFor(10) +
        "expect DrillCanvas/BlackMask inactive\n" + kResume +
        "wait 4\n"
        "expect DrillCanvas/BlackMask active\n"
        "wait 120\n"
        "expect GameCanvas/PanelOver active\n"
        "shot " + run.shot("afterimage_over") + "\n" + kPlayAgain +
        "expect DrillCanvas/Row/Slot0 active\n", kSeed);
    ASSERT_EQ(rc, 0) << run.log();
}
