// The 3D cut-fruit game started from its course in the real program against the reference server: the
// menu, play with a swipe across the first wave, the settings panel stopping the countdown, the game lost
// to missed fruits on the over panel with the best score, and play again starting at once.
#include "AppRun.h"

#include <regex>

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {
const std::string kGame = "GameCanvas/PanelGame";
const std::string kTime = "GameCanvas/PanelGame/TopBar/TextTime";
const std::string kScore = "GameCanvas/PanelGame/TopBar/TextScore";
} // namespace

TEST(CutFruitTour, FromItsCourseMenuPlaySettingsOverAndDirectRestart) {
    AppRun run("cut_fruit");
    const int rc = run.play("child", signInByCode("13700137011", true) +
        "press HomeTypeChoice.ButChoice\n"
        "wait 2\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module3\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "click CourseModuleCtr/TrainingPanel/CourseList/CutFruit/UnlockState/Start\n"
        "wait 6\n"
        "expect-scene CutFruit\n"
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("menu") + "\n"
        "press CutFruitUIManager.OnPlayBtnOnClick\n"
        "wait 0.2\n"
        "expect " + kGame + " active\n"
        "expect-text " + kTime + " 05:00\n"
        "expect-text " + kScore + " 10\n"
        // The first wave is in the air: a zig-zag swipe through the middle of the view.
        "wait 1.4\n"
        "drag-path 80 1500 1000 1300 80 1100 1000 900 80 700 0.5\n"
        "shot " + run.shot("play") + "\n"
        // Settings: the countdown stands still while they show.
        "press GameShell.BtnSettings\n"
        "wait 0.2\n"
        "expect GameCanvas/PanelSet active\n"
        "expect-text " + kTime + " 04:58\n"
        "wait 3\n"
        "expect-text " + kTime + " 04:58\n"
        "press GameShell.BtnCloseSettings\n"
        "wait 1.2\n"
        "expect-text " + kTime + " 04:57\n"
        // No more swipes: every fruit falls back and the score runs out.
        "wait 40\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-text GameCanvas/PanelOver/Card/TextOverScore 0\n"
        "expect-log 历史最佳：\n"
        "shot " + run.shot("over") + "\n"
        "press CutFruitUIManager.LoadScene false\n"
        "wait 3\n"
        "expect-scene CutFruit\n"
        "expect " + kGame + " active\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect-text " + kScore + " 10\n"
        "shot " + run.shot("again") + "\n");
    ASSERT_EQ(rc, 0) << run.log();
    std::smatch m;
    const std::string log = run.log();
    ASSERT_TRUE(std::regex_search(log, m, std::regex("游戏结束 得分:([0-9]+) 历史最佳：([0-9]+)"))) << log;
    EXPECT_EQ(m[1].str(), "0");
}
