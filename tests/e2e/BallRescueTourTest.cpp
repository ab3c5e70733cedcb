// The ball game in the real program against the reference server: the menu with the best score, play with
// the stack dragged, the settings panel over play and back, the menu again through the settings panel, the
// skin carousel refusing a purchase without coins, and a direct restart from play.
#include "tests/e2e/AppRun.h"

namespace lt::test {
namespace {

TEST(BallRescueTour, MenuPlaySettingsSkinsAndRestart) {
    AppRun app("ballrescue");
    const std::string script =
        "wait 6\n"
        "expect-scene BallRescue\n"
        "expect GameCanvas/PanelMain active\n"
        "expect-text GameCanvas/PanelMain/Best 历史最佳: 0\n"
        "press GameShell.BtnPlay\n"
        "wait 0.5\n"
        "expect GameCanvas/PanelGame active\n"
        "expect-text GameCanvas/PanelGame/Info/Current/Text 1\n"
        "drag 400 1200 460 1200 0.3\n"
        "wait 1\n"
        "press GameShell.BtnSettings\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelSet active\n"
        "wait 1\n"
        "press GameShell.BtnCloseSettings\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelSet inactive\n"
        "wait 1\n"
        "press GameShell.BtnSettings\n"
        "wait 0.3\n"
        "press GameShell.LoadScene true\n"
        "wait 1\n"
        "expect GameCanvas/PanelMain active\n"
        "press BallRescueSkinView.BtnOpen\n"
        "wait 0.3\n"
        "expect GameCanvas/SkinPanel active\n"
        "drag 700 1300 400 1300 0.3\n"
        "wait 0.6\n"
        "expect GameCanvas/SkinPanel/Card/BtnNBuy active\n"
        "press BallRescueSkinView.BtnBuy\n"
        "wait 0.3\n"
        "expect GameCanvas/SkinPanel/Card/Message active\n"
        "press BallRescueSkinView.BtnClose\n"
        "wait 0.3\n"
        "press GameShell.BtnPlay\n"
        "wait 0.5\n"
        "press GameShell.BtnSettings\n"
        "wait 0.3\n"
        "press GameShell.BtnCloseSettings\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelGame active\n"
        "shot " + app.shot("play") + "\n";
    EXPECT_EQ(app.play("tour", script, {"--scene", "BallRescue"}), 0) << app.log();
}

} // namespace
} // namespace lt::test
