// The conveyor fruit-cutting game opened by name through its package: the menu with the fruit choice, play
// at the course's difficulty with taps on the field, the settings stop the clock, three missed fruits end it
// on the over panel with the best score, and play again starts at once.
#include "AppRun.h"

#include <regex>

using lt::test::AppRun;

namespace {
const std::string kGame = "GameCanvas/PanelGame";
const std::string kTime = "GameCanvas/PanelGame/TopBar/TextTime";
} // namespace

TEST(ConveyorFruitTour, MenuChoicePlaySettingsOverAndDirectRestart) {
    AppRun run("conveyor_fruit");
    const int rc = run.play("child",
        "wait 12\n"
        "expect-scene AllCutFruitFruit\n"
        "expect GameCanvas/PanelMain active\n"
        "shot " + run.shot("menu") + "\n"
        "select GameCanvas/PanelMain/Skin/DropdownSkin 1\n"
        "press CFFManager.SelectDifficulty\n"
        "wait 0.5\n"
        "expect " + kGame + " active\n"
        "expect-text " + kTime + " 60\n"
        // The first fruit comes under the knife: a tap on the field swings it.
        "wait 4.3\n"
        "tap 540 700\n"
        "wait 0.15\n"
        "shot " + run.shot("play") + "\n"
        // Settings: the countdown stands still while they show.
        "press GameShell.BtnSettings\n"
        "wait 0.2\n"
        "expect GameCanvas/PanelSet active\n"
        "expect-text " + kTime + " 55\n"
        "wait 3\n"
        "expect-text " + kTime + " 55\n"
        "press GameShell.BtnCloseSettings\n"
        // No more taps: three fruits cross the finish line and the game is lost.
        "wait 16\n"
        "expect GameCanvas/PanelOver active\n"
        "expect-log 历史最佳：\n"
        "shot " + run.shot("over") + "\n"
        "press GameShell.LoadScene false\n"
        "wait 3\n"
        "expect-scene AllCutFruitFruit\n"
        "expect " + kGame + " active\n"
        "expect GameCanvas/PanelMain inactive\n"
        "expect-text GameCanvas/PanelGame/TopBar/TextScore 0\n"
        "shot " + run.shot("again") + "\n",
        {"--scene", "AllCutFruitFruit", "--seed", "5"});
    ASSERT_EQ(rc, 0) << run.log();
    std::smatch m;
    const std::string log = run.log();
    ASSERT_TRUE(std::regex_search(log, m, std::regex("游戏结束 得分:([0-9]+) 历史最佳：([0-9]+)"))) << log;
    EXPECT_EQ(m[1].str(), m[2].str());
}
