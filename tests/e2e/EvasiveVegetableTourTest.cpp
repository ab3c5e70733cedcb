// The evasive-vegetable game from its course: a signed-in child opens the disinhibition module, starts the
// red/blue variant from the course list, sees the menu, plays at the hardest level, opens the settings
// (the countdown stands still), waits for a block to come down on the character, reads the over panel
// with the best score and plays again straight from it.
#include "AppRun.h"

#include <regex>

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {
const std::string kGame = "GameCanvas/PanelGame";
const std::string kTime = "GameCanvas/PanelGame/TopBar/TextTime";
} // namespace

TEST(EvasiveVegetableTour, CourseMenuPlaySettingsOverAndDirectRestart) {
    AppRun run("evasive_vegetable");
    const int rc = run.play("child", signInByCode("13700137001", true) +
        "press HomeTypeChoice.ButChoice\n"
        "wait 2\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module1\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "expect-text CourseModuleView.TitleText 脱抑制\n"
        "click CourseModuleCtr/TrainingPanel/CourseList/VarararaDivari/UnlockState/Start\n"
        "wait 5\n"
        "expect-scene VarararaDivari\n"
        "expect GameCanvas/PanelMain active\n"
        "expect HotUpdateCtr/Canvas/Gaming/Training active\n"
        "wait 1\n"
        "shot " + run.shot("menu") + "\n"
        "select GameCanvas/PanelMain/Difficulty/DropdownChoose 2\n"
        "press VeruzidIzeroradoUIManager.StartGame\n"
        "wait 2.5\n"
        "expect " + kGame + " active\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect-text " + kTime + " 3\n"
        "shot " + run.shot("play") + "\n"
        // Settings: the countdown stands still while they show.
        "press GameShell.BtnSettings\n"
        "wait 0.2\n"
        "expect GameCanvas/PanelSet active\n"
        "expect-text " + kTime + " 3\n"
        "wait 3\n"
        "expect-text " + kTime + " 3\n"
        // Closed again, it runs on: within 3.8 s of play it has run out and the blocks come down.
        "press GameShell.BtnCloseSettings\n"
        "wait 4\n"
        "expect-text " + kTime + " 0\n"
        // Rows come and go until a block comes down on the character (the seed fixes the rows).
        "wait 30\n"
        "expect GameCanvas/PanelOver active\n"
        "expect " + kGame + " inactive\n"
        "expect-log 历史最佳：\n"
        "shot " + run.shot("over") + "\n"
        // Play again from the over panel: the game starts at once, no menu.
        "press VeruzidIzeroradoUIManager.StartGame\n"
        "wait 2.5\n"
        "expect-scene VarararaDivari\n"
        "expect " + kGame + " active\n"
        "expect GameCanvas/PanelOver inactive\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextScore 0\n"
        "shot " + run.shot("again") + "\n",
        {"--seed", "5"});
    ASSERT_EQ(rc, 0) << run.log();
    // The over panel's best is the score of the only game played.
    std::smatch m;
    const std::string log = run.log();
    ASSERT_TRUE(std::regex_search(log, m, std::regex("游戏结束 得分:([0-9]+) 历史最佳：([0-9]+)"))) << log;
    EXPECT_EQ(m[1].str(), m[2].str());
}
