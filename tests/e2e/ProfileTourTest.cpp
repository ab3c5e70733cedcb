// The profile tour through the real program, over several runs that keep the app's data as a phone would:
// sign in by code, change the nickname and avatar, send feedback; a month later the expired token opens the
// login-expired panel whose button signs out; set a password with a new code, sign in with it, log out,
// sign in with it again and cancel the account.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {
// One number serves all four runs, since each builds on the account that the earlier ones left on
// the server.
const std::string kPhone = "13900139000";
// Scene path of the text in which the scripts look for success messages.
const std::string kTip = "HotUpdateCtr/Canvas/StatusBar/TextStatusBar";
// Ends with a slash so that the name of a child object can be appended.
const std::string kMine = "MineCenter/MineView/";
} // namespace

// The order of the runs matters: the first leaves the user signed in, the second and third leave a
// tourist, and the last removes the account. ASSERT stops at the first failing run, because the
// next would start from the wrong state, and prints that run's log.
TEST(ProfileTour, ProfileOperationsExpiredTokenPasswordLoginLogoutAndCancellation) {
    AppRun run("profile");
    // Passes true because the data folder is new and the statement prompt still has to be
    // accepted. The vision form that follows the first sign-in is submitted before the profile
    // centre is opened. "click" and some "toggle" steps take a scene path, while "press" names a
    // component and its member. The nickname tip is read 0.3 seconds after saving, and the script
    // then waits before it opens the avatar panel.
    ASSERT_EQ(run.play("profile", signInByCode(kPhone, true) +
                                      "press HomeTypeChoice.ButChoice\n"
                                      "wait 2\n"
                                      "press HomePageView.BtnMineCenter\n"
                                      "wait 4\n"
                                      "expect-scene MineCenter\n"
                                      "click " + kMine + "NickName\n"
                                      "wait 0.5\n"
                                      "expect " + kMine + "NickNamePanel active\n"
                                      "set MineView.InputFieldName 小明同学\n"
                                      "shot " + run.shot("nickname") + "\n"
                                      "press MineView.SaveNickName\n"
                                      "wait 0.3\n"
                                      "expect-text " + kTip + " 昵称修改成功!\n"
                                      "wait 2\n"
                                      "click " + kMine + "Head\n"
                                      "wait 0.5\n"
                                      "toggle " + kMine + "SetHeadPanel/Card/HeadGroup/2 on\n"
                                      "shot " + run.shot("avatar") + "\n"
                                      "press MineView.SetHeadConfirmBtnOnClick\n"
                                      "wait 0.5\n"
                                      "click " + kMine + "Report\n"
                                      "wait 0.5\n"
                                      "set MineView.InputFieldReport 希望多一些小游戏\n"
                                      "shot " + run.shot("feedback") + "\n"
                                      "press MineView.ReportSubmitBtnOnClick\n"
                                      "wait 2\n"),
              0)
        << run.log();

    // A month later the stored token has expired: the next start signs in automatically, the home data
    // request answers 401, and the login-expired panel's button signs the user out.
    run.advanceServerClock(31LL * 24 * 3600 * 1000);
    // Only the server's clock has moved, so the expiry has to show through its answers. The step
    // is 31 * 24 * 3600 * 1000 = 2,678,400,000 ms, more than a 32-bit int holds, hence the LL. The
    // script has no sign-in steps: it relies on the login stored by the first run. The tourist
    // name at the end shows that the button really signed the user out and did not just close the
    // panel.
    ASSERT_EQ(run.play("expired", "wait 7\n"
                                  "expect HotUpdateCtr/Canvas/LoginExpired active\n"
                                  "shot " + run.shot("expired") + "\n"
                                  "press HotUpdateSystem.ButtonLoginExpired\n"
                                  "wait 5\n"
                                  "expect HotUpdateCtr/Canvas/LoginExpired inactive\n"
                                  "expect-scene HomePage\n"
                                  "expect-text HomeUserGroup.TextName 小游客\n"),
              0)
        << run.log();

    // A password set with a new code, a password sign-in, logout; then a password sign-in and cancellation.
    const std::string passwordLogin = "press LoginModeSwitch.ShowPassword\n"
                                      "set LoginCode.InputFieldPhone " + kPhone + "\n"
                                      "set LoginCode.InputFieldPassword abc12345\n"
                                      "press LoginCode.Login\n"
                                      "wait 5\n"
                                      "expect-scene HomePage\n"
                                      "expect HomeUserGroup.BtnLoginRegistObj inactive\n"
                                      "press HomePageView.BtnMineCenter\n"
                                      "wait 4\n"
                                      "expect-scene MineCenter\n";
    // Starts signed out, as the expired run left it, so the profile button leads to the login
    // scene. Setting the password does not sign the user in: the tip asks for a new login, which
    // passwordLogin then performs. That fragment needs the login scene open and the protocol
    // toggle on, and ends in the profile centre, where the quit button is found. The doubled
    // backslash keeps the two-line tip within one script step.
    ASSERT_EQ(run.play("password", "wait 6\n"
                                   "press HomePageView.BtnMineCenter\n"
                                   "wait 4\n"
                                   "expect-scene LoginRegist\n"
                                   "toggle LoginCode.ToggleProtocolPolicy on\n"
                                   "click Canvas/Form/SetPassword\n"
                                   "wait 0.5\n"
                                   "set Canvas/EditPassword/Card/PhoneField " + kPhone + "\n"
                                   "press LoginEditPassword.GetCode\n"
                                   "wait 1\n"
                                   "set Canvas/EditPassword/Card/CodeField 246810\n"
                                   "set Canvas/EditPassword/Card/PasswordField abc12345\n"
                                   "shot " + run.shot("set_password") + "\n"
                                   "press LoginEditPassword.Login\n"
                                   "wait 1\n"
                                   "expect-text " + kTip + " 密码修改成功\\n请重新登录吧\n"
                                   "wait 2\n" +
                                   passwordLogin +
                                   "press MineView.ButtonQuitLogin\n"
                                   "wait 5\n"
                                   "expect-scene HomePage\n"
                                   "expect-text HomeUserGroup.TextName 小游客\n"),
              0)
        << run.log();
    // The previous run ended with a logout, so this one starts as a tourist as well. No code is
    // requested: signing in works only if the server kept the password set before. The agreement
    // toggle in the cancel panel is switched on before the button is pressed, and the tourist name
    // then shows that the local login is gone too.
    ASSERT_EQ(run.play("cancel", "wait 6\n"
                                 "press HomePageView.BtnMineCenter\n"
                                 "wait 4\n"
                                 "expect-scene LoginRegist\n"
                                 "toggle LoginCode.ToggleProtocolPolicy on\n" +
                                 passwordLogin +
                                   "click " + kMine + "Cancel\n"
                                   "wait 0.5\n"
                                   "toggle " + kMine + "CancelPanel/Card/Agree/CancelAccountToggle on\n"
                                   "shot " + run.shot("cancel") + "\n"
                                   "press MineView.CancelAccountBtnOnClick\n"
                                   "wait 5\n"
                                   "expect-scene HomePage\n"
                                   "expect-text HomeUserGroup.TextName 小游客\n"),
              0)
        << run.log();
    // Must be a real 404: userStatus gives -1 when the server does not answer, so a stopped server
    // cannot pass for a removed account.
    EXPECT_EQ(run.userStatus(kPhone), 404); // the server no longer knows the user
    // One image from each of the six screens, spread over all four runs. Nearly empty pictures
    // fall under the limit, and a missing one makes file_size throw.
    for (const char* shot : {"nickname", "avatar", "feedback", "expired", "set_password", "cancel"})
        EXPECT_GT(std::filesystem::file_size(run.shot(shot)), 10000u) << shot;
}
