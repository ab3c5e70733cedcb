// The line-drawing game through the real program against the reference server: from the course list to
// the title, the level selector's second page, a level lost by a tap, the same level won by a drawn
// stroke, and the next level unlocked: opened from the win panel and again from the selector.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {

const std::string kPlay = "GameCanvas/PanelGame/";
const std::string kOver = "GameCanvas/PanelOver/Card/";
const std::string kGrid = "GameCanvas/PanelMain/LevelPanel/Card/Grid/";

} // namespace

TEST(RedeZuZidTour, FromTheCourseListThroughTheSelectorALostAndAWonLevel) {
    AppRun run("redezuzid");
    const int rc = run.play("child", signInByCode("13700137001", true) +
        "press HomeTypeChoice.ButChoice\n"
        "wait 2\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "press TrainModuleView.BtnStartTrain\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "click CourseModuleCtr/TrainingPanel/CourseList/RedeZuZid/UnlockState/Start\n"
        "wait 4\n"
        "expect-scene RedeZuZidHome\n"
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("title") + "\n"
        "press SMPHomeManager.ShowLevelSelector\n"
        "wait 0.5\n"
        // A first start: only level 1 is open.
        "expect " + kGrid + "Item0/Number active\n"
        "expect " + kGrid + "Item1/Number inactive\n"
        "press SMPLevelSelector.NextPage\n"
        "wait 0.5\n"
        "expect-text GameCanvas/PanelMain/LevelPanel/Card/PageText 2/4\n"
        "expect-text " + kGrid + "Item0/Number 25\n"
        "shot " + run.shot("selector") + "\n"
        "press SMPHomeManager.CloseLevelSelector\n"
        "wait 0.5\n"
        "press SMPHomeManager.Play\n"
        "wait 2\n"
        "expect-scene RedeZuZidLevel\n"
        "expect-text " + kPlay + "TopBar/LevelText 第1关\n"
        // A tap only drops a dot: the bees get to the dog.
        "tap 900 700\n"
        "wait 0.5\n"
        "expect " + kPlay + "TopBar/Clock active\n"
        "press SMPUIManager.Settings\n"
        "wait 1\n"
        "expect GameCanvas/PanelSet active\n"
        "shot " + run.shot("settings") + "\n"
        "press SMPUIManager.GameContinue\n"
        "wait 11\n"
        "shot " + run.shot("lost") + "\n"
        "expect " + kOver + "Fail active\n"
        "press SMPUIManager.Replay\n"
        "wait 1\n"
        "expect " + kPlay + "TopBar/Clock inactive\n"
        // The arch over the dog (world x -1.1 .. 1.1, ground at y -6.5; 117 px a unit).
        "drag-path 411 1909 411 1743 669 1743 669 1909 2\n"
        "wait 2\n"
        "shot " + run.shot("play") + "\n"
        "wait 9\n"
        "expect " + kOver + "Win active\n"
        "shot " + run.shot("won") + "\n"
        "press SMPUIManager.NextLevel\n"
        "wait 1\n"
        "expect-scene RedeZuZidLevel\n"
        "expect-text " + kPlay + "TopBar/LevelText 第2关\n"
        // Home from the settings panel: leaving while paused lets time run again on the title.
        "press SMPUIManager.Settings\n"
        "wait 0.5\n"
        "press SMPUIManager.Home\n"
        "wait 1\n"
        "expect-scene RedeZuZidHome\n"
        "press SMPHomeManager.ShowLevelSelector\n"
        "wait 0.5\n"
        "expect-text GameCanvas/PanelMain/LevelPanel/Card/PageText 1/4\n"
        "expect " + kGrid + "Item1/Number active\n"
        "expect " + kGrid + "Item2/Number inactive\n"
        "shot " + run.shot("unlocked") + "\n"
        "click " + kGrid + "Item1\n"
        "wait 2\n"
        "expect-scene RedeZuZidLevel\n"
        "expect-text " + kPlay + "TopBar/LevelText 第2关\n",
        {"--seed", "7"});
    ASSERT_EQ(rc, 0) << run.log();
}
