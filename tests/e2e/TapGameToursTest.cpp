// Four training games through the real program against the reference server, each from its course: a
// signed-in child opens the module, starts the course, and plays menu, play, settings (the game's clock
// stands still while they show), the over panel and the direct restart. Screens are shot along the way.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {

/// From the home page to the game's scene through its module and course.
std::string openCourse(const std::string& phone, int module, const std::string& scene) {
    return signInByCode(phone, true) +
           "press HomeTypeChoice.ButChoice\n"
           "wait 2\n"
           "press HomePageView.BtnTrainModule\n"
           "wait 3\n"
           "click TrainModule/Modules/Module" + std::to_string(module) + "\n"
           "wait 3\n"
           "expect-scene CourseModule\n"
           "click CourseModuleCtr/TrainingPanel/CourseList/" + scene + "/UnlockState/Start\n"
           "wait 6\n"
           "expect-scene " + scene + "\n"
           "expect HotUpdateCtr/Canvas/Gaming/Training active\n"
           "expect GameCanvas/PanelMain active\n";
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

TEST(TapGameTours, VodezuzuFromItsCourse) {
    AppRun run("tour_vodezuzu");
    const int rc = run.play("vodezuzu", openCourse("13700137011", 7, "Vodezuzu") +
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
        // The countdown drops a second each time its accumulator reaches 1 s and starts it again from 0,
        // so 179 seconds of it take a little longer than 179 s.
        "wait 185\n"
        "expect-text VodezuzuGameManager.TextGameTime 0\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameShell.TextOverHistory 历史最佳：0\n"
        "shot " + run.shot("vodezuzu_over") + "\n" + kPlayAgain);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, DurizUvedFromItsCourse) {
    AppRun run("tour_durizuved");
    const int rc = run.play("durizuved", openCourse("13700137012", 1, "DurizUved") +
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
        "expect-text HFManager.TextGameScore 100\n");
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, AfterimageSpecialTrainFromItsCourse) {
    AppRun run("tour_afterimagespecial");
    const std::string grid = "GameCanvas/PanelGame/Board/Grid9";
    const int rc = run.play("special", openCourse("13700137013", 4, "AfterimageSpecialTrain") +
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
        "shot " + run.shot("special_over") + "\n" + kPlayAgain);
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGameTours, AfterimageEnhancementFromItsCourse) {
    AppRun run("tour_afterimage");
    const int rc = run.play("afterimage", openCourse("13700137014", 4, "AfterimageEnhancement") +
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
        "expect DrillCanvas/Row/Slot0 active\n");
    ASSERT_EQ(rc, 0) << run.log();
}
