// The tap-and-drag training games through the real program against the reference server, each started
// from its course list: the menu, play, the settings panel stopping the clock, the over panel and the
// direct restart.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {

/// Signs in and opens module `module`'s course list, then starts the course `scene` from it.
std::string startCourse(int module, const std::string& scene) {
    // The returned script ends in a newline, so a test appends its own steps straight after it.
    // `scene` is used twice, as the course's entry in the list and as the name expect-scene
    // checks, so one spelling has to fit both. `module` has to be the module whose list holds that
    // course: 6 for CompareSizes and ZereriAlphabet, 0 for WhackMole, 2 for MatchingMaster.
    return signInByCode("13700137001", true) +
           "press HomeTypeChoice.ButChoice\n"
           "wait 2\n"
           "press HomePageView.BtnTrainModule\n"
           "wait 3\n"
           "expect-scene TrainModule\n"
           "click TrainModule/Modules/Module" + std::to_string(module) + "\n"
           "wait 3\n"
           "expect-scene CourseModule\n"
           "click CourseModuleCtr/TrainingPanel/CourseList/" + scene + "/UnlockState/Start\n"
           "wait 5\n"
           "expect-scene " + scene + "\n"
           "expect HotUpdateCtr/Canvas/Gaming/Training active\n";
}

} // namespace

// Plays a round without touching a tile, which is why the score and the best score are both 0 at
// the end. The clock reads 28 two seconds into play and must still read 28 after five seconds of
// settings. The 29 s wait then outlasts those 28 s and brings up the over panel. After the
// restart, 28 two seconds in shows that the clock began afresh.
TEST(TapGamesTour, CompareSizes) {
    AppRun run("tour_comparesizes");
    const std::string time = "GameCanvas/PanelGame/TopBar/TextGameTime";
    // No seed is passed, so the script names no particular tile or number; a step that did would
    // need a fixed board.
    const int rc = run.play("comparesizes", startCourse(6, "CompareSizes") +
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("comparesizes_menu") + "\n"
        "press CompareSizeController.StartBtnOnClick\n"
        "wait 2\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + time + " 28\n"
        "shot " + run.shot("comparesizes_play") + "\n"
        "press GameShell.BtnSettings\n"
        "wait 5\n"
        "expect GameCanvas/PanelSet active\n"
        "expect-text " + time + " 28\n"
        "press GameShell.BtnCloseSettings\n"
        "wait 29\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 0\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverHistory 历史最佳：0\n"
        "shot " + run.shot("comparesizes_over") + "\n"
        "press GameShell.LoadScene\n"
        "wait 2\n"
        "expect-scene CompareSizes\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + time + " 28\n");
    // The log is added to the output only when the run returns something other than 0.
    ASSERT_EQ(rc, 0) << run.log();
}

// No mole is tapped, so the score of 100 seen at the start must come back unchanged on the over
// panel and as the best score. The clock checks fall on half seconds, away from a change of digit:
// 57 after 3.5 s of play, 58 after 2.5 s of the restarted game. Changing a wait means changing the
// number expected after it.
TEST(TapGamesTour, WhackMole) {
    AppRun run("tour_whackmole");
    const std::string time = "GameCanvas/PanelGame/TopBar/TextGameTime";
    // The 58 s wait has to be longer than the 57 s left when the settings panel closes, since the
    // five seconds spent in settings do not count.
    const int rc = run.play("whackmole", startCourse(0, "WhackMole") +
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("whackmole_menu") + "\n"
        "press WhackMole_GameManager.OnPlayBtnOnClick\n"
        "wait 3.5\n"
        "expect GameCanvas/PanelGame active\n"
        "expect GameCanvas/PanelGame/Field/Map0 active\n"
        "expect-text " + time + " 57\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 100\n"
        "shot " + run.shot("whackmole_play") + "\n"
        "press GameShell.BtnSettings\n"
        "wait 5\n"
        "expect GameCanvas/PanelSet active\n"
        "expect-text " + time + " 57\n"
        "press GameShell.BtnCloseSettings\n"
        "wait 58\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 100\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverHistory 历史最佳：100\n"
        "shot " + run.shot("whackmole_over") + "\n"
        "press GameShell.LoadScene\n"
        "wait 2.5\n"
        "expect-scene WhackMole\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + time + " 58\n");
    ASSERT_EQ(rc, 0) << run.log();
}

TEST(TapGamesTour, MatchingMaster) {
    // The board is drawn at random, so the tour does not pick the matches: the scene tests play boards to
    // their end and through the direct restart.
    AppRun run("tour_matchingmaster");
    // Reloading leaves the scene name as it was, so expect-scene alone could not tell a reload
    // from none; the menu panel being active again does. LoadScene is given true here and leads to
    // the menu, unlike the restart that goes straight into play.
    const int rc = run.play("matchingmaster", startCourse(2, "MatchingMaster") +
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("matchingmaster_menu") + "\n"
        "press MatchingGameManager.OnPlayBtnOnClick\n"
        "wait 1\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameTitle 第1关\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextGameScore 10\n"
        "expect GameCanvas/PanelGame/CanvasRect/Picture0 active\n"
        "shot " + run.shot("matchingmaster_play") + "\n"
        "press GameShell.BtnSettings\n"
        "wait 2\n"
        "expect GameCanvas/PanelSet active\n"
        "shot " + run.shot("matchingmaster_settings") + "\n"
        "press MatchingGameManager.LoadScene true\n"
        "wait 2\n"
        "expect-scene MatchingMaster\n"
        "expect GameCanvas/PanelMain active\n");
    ASSERT_EQ(rc, 0) << run.log();
}

// The same handler opens the settings panel with true and closes it with false, so the panel is
// opened a second time before the tour leaves from it. The single tap comes before the first
// pause, with the screenshot half a second later.
TEST(TapGamesTour, ZereriAlphabet) {
    AppRun run("tour_zereri");
    const std::string life = "GameCanvas/PanelGame/TopBar/TextGameLife";
    // BtnRestart takes false to reach the menu, where MatchingMaster's LoadScene takes true, so
    // the flags cannot be copied from one game's script to the other's. The last two checks go
    // together: menu shown and game panel hidden.
    const int rc = run.play("zereri", startCourse(6, "ZereriAlphabet") +
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("zereri_menu") + "\n"
        "press GameShell.BtnPlay\n"
        "wait 3\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text " + life + " 3\n"
        "tap 300 1500\n"
        "wait 0.5\n"
        "shot " + run.shot("zereri_play") + "\n"
        "press ZereriGameManager.BtnPause true\n"
        "wait 3\n"
        "expect GameCanvas/PanelSet active\n"
        "shot " + run.shot("zereri_settings") + "\n"
        "press ZereriGameManager.BtnPause false\n"
        "wait 1\n"
        "expect GameCanvas/PanelSet inactive\n"
        // The letters are drawn at random, so the tour leaves through the settings panel's menu button;
        // the scene tests play games to the over panel and the restart flag.
        "press ZereriGameManager.BtnPause true\n"
        "wait 0.5\n"
        "press ZereriGameManager.BtnRestart false\n"
        "wait 2\n"
        "expect-scene ZereriAlphabet\n"
        "expect GameCanvas/PanelMain active\n"
        "expect GameCanvas/PanelGame inactive\n");
    ASSERT_EQ(rc, 0) << run.log();
}
