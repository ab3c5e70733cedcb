// The login form and the password panel against the real backend: input checks in their order, the two
// modes, the SMS countdown, sign-in from the reply and the password reset.
#include "tests/app/account/AccountFixture.h"

#include "app/account/LoginCode.h"
#include "app/account/LoginEditPassword.h"
#include "app/account/LoginModeSwitch.h"
#include "app/account/ProtectedStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <sys/stat.h>

namespace {
constexpr const char* kPhone = "13800138000";

// Loads the login screen for each test. form points at a component of that screen, so it must not
// be used once another screen has replaced it.
struct LoginFlow : AccountFixture {
    LoginCode* form = nullptr;
    void SetUp() override {
        AccountFixture::SetUp();
        Boot();
        LoadScreen("LoginRegist");
        form = &Comp<LoginCode>("Canvas/Form");
    }
    // Overwrites all four inputs, so nothing from an earlier case remains. Call it before setting
    // a single field by hand, or that value is lost.
    void Fill(const std::string& phone, const std::string& code, const std::string& password, bool agreed) {
        form->InputFieldPhone->setText(phone);
        form->InputFieldCode->setText(code);
        form->InputFieldPassword->setText(password);
        form->ToggleProtocolPolicy->setIsOn(agreed);
    }
    // LoginModeSwitch sits on the same object as LoginCode, hence the same path.
    void PasswordMode(bool on) { Comp<LoginModeSwitch>("Canvas/Form").ShowPassword(on); }
};
} // namespace

TEST_F(LoginFlow, EmptyInputsAndMissingAgreementStopBeforeAnyRequest) {
    struct Case {
        const char* phone;
        const char* code;
        const char* password;
        bool agreed, passwordMode;
        const char* tip; // "" when the agreement prompt opens instead
    };
    // The expected order is phone, agreement, then the field of the current mode. Row three has a
    // phone and a code but no agreement, so it must open the prompt and show no tip.
    const Case cases[] = {
        {"", "246810", "secret1", true, false, "检测手机号为空！"},
        {"", "", "", false, false, "检测手机号为空！"}, // the phone comes before the agreement
        {kPhone, "246810", "", false, false, ""},
        {kPhone, "", "secret1", true, false, "检测验证码为空！"},   // code mode ignores the password
        {kPhone, "246810", "", true, true, "检测密码为空！"},       // password mode ignores the code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + "/" + c.code + "/" + c.password);
        // The tip and the prompt are both reset, because either would otherwise carry over from
        // the previous row.
        HotUpdateCtr::Instance()->WarmTip->StatusBarTip("-");
        form->AgreePanel->setActive(false);
        PasswordMode(c.passwordMode);
        Fill(c.phone, c.code, c.password, c.agreed);
        form->Login();
        engine().stepFrames(1);
        // An empty tip in the row means that no message is expected, so the "-" written above must
        // still be there.
        EXPECT_EQ(TipText(), *c.tip ? std::string(c.tip) : std::string("-"));
        EXPECT_EQ(form->AgreePanel->activeSelf(), !*c.tip);
    }
    Fill("", "", "", true);
    form->GetCode();
    EXPECT_EQ(TipText(), "检测手机号为空！");
    // Hit counts cannot be negative, so a zero sum means that none of the three paths was called
    // in any case above.
    EXPECT_EQ(Hits("/app/send_code") + Hits("/app/login") + Hits("/app/code_register_login"), 0);
}

TEST_F(LoginFlow, CodeLoginCountsDownAndSignsInWithTheBackendsPhone) {
    Fill(kPhone, "", "", true);
    form->GetCode();
    // Two waits follow each other: the backend has issued the code first, and the client then
    // handles the reply and starts its label at 60.
    ASSERT_TRUE(WaitFor([&] { return server->lastCode(kPhone).has_value(); }));
    lt::Text* label = form->ButtonObtain->object().getComponent<lt::Text>();
    ASSERT_TRUE(WaitFor([&] { return label->text == "60"; }));
    EXPECT_FALSE(form->ButtonObtain->interactable);

    // The reply names another number than the one typed: the backend's number wins everywhere.
    const nlohmann::json reply = {{"code", 200}, {"msg", "登录成功"},
                                  {"data", {{"token", "tok-abc-123"}, {"uid", "77"}, {"phone", "13911112222"}}}};
    // Replaces the backend's answer for one request, so the token, uid and phone are known values
    // that differ from the typed input.
    AddFault({{"path", "/app/code_register_login"}, {"status", 200}, {"body", reply.dump()},
              {"content_type", "application/json"}, {"count", 1}});
    form->InputFieldCode->setText(*server->lastCode(kPhone));
    form->Login();
    ASSERT_TRUE(WaitFor([] { return GameStatic::IsLogin; }));
    EXPECT_EQ(GameStatic::User_uid, "77");
    EXPECT_EQ(GameStatic::User_token, "tok-abc-123");
    EXPECT_EQ(GameStatic::User_phone, "13911112222");
    // Compared as exact text, so the key order and the uid's being a string are part of the stored
    // format.
    EXPECT_EQ(LoginRegistMgr::ReadRecord(), R"({"Uid":"77","Token":"tok-abc-123","Phone":"13911112222"})");
    EXPECT_TRUE(LogContains("运行平台")) << "the home page's package was asked for";

    // The countdown reaches its end on the real-time clock of the engine.
    engine().advance(61);
    // The 61 seconds go one past the 60 the label started from, so the countdown has ended and
    // given back both the text and the button.
    EXPECT_EQ(label->text, "获取验证码");
    EXPECT_TRUE(form->ButtonObtain->interactable);
}

TEST_F(LoginFlow, FailedCodeRequestShowsTheBackendMessageAndStartsNoCountdown) {
    Fill("12345", "", "", true); // not a mobile number: the backend refuses it
    form->GetCode();
    // Any non-empty tip ends the wait, since the wording belongs to the backend.
    ASSERT_TRUE(WaitFor([&] { return TipText() != ""; }));
    // Extra frames give a countdown time to show itself, so the checks below do not pass merely by
    // being early.
    engine().stepFrames(2);
    EXPECT_TRUE(form->ButtonObtain->interactable);
    EXPECT_EQ(form->ButtonObtain->object().getComponent<lt::Text>()->text, "获取验证码");
}

TEST_F(LoginFlow, PasswordPanelSetsAPasswordWithoutAgreementThenPasswordLoginWorks) {
    ASSERT_TRUE(form->EditPassword);
    LoginEditPassword& panel = *form->EditPassword;
    form->ToggleProtocolPolicy->setIsOn(false);
    form->SetPassword(true);
    EXPECT_TRUE(form->AgreePanel->activeSelf()) << "opening the panel needs the agreement";
    EXPECT_FALSE(panel.object().activeSelf());

    // Agreeing stores the consent twice, in GameStatic for this run and in the preferences for
    // later ones. SetPassword is then called again to open the panel.
    form->AgreeProtocolPolicy();
    EXPECT_TRUE(GameStatic::IsMyUserStatement);
    EXPECT_EQ(App().prefs->getInt("MyUserStatement", 0), 1);
    EXPECT_FALSE(form->AgreePanel->activeSelf());
    form->SetPassword(false);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_EQ(panel.Title->text, "忘记密码");

    // Its own checks, in their order.
    panel.Login();
    // One field is filled between presses, so the tip moves on by one check: phone, then password,
    // then code. The agreement is not among them.
    EXPECT_EQ(TipText(), "检测手机号为空！");
    panel.InputFieldPhone->setText(kPhone);
    panel.Login();
    EXPECT_EQ(TipText(), "检测密码为空！");
    panel.InputFieldPassword->setText("secret12");
    panel.Login();
    EXPECT_EQ(TipText(), "检测验证码为空！");

    form->ToggleProtocolPolicy->setIsOn(false); // the panel's code request does not look at it
    panel.GetCode();
    ASSERT_TRUE(WaitFor([&] { return server->lastCode(kPhone).has_value(); }));
    panel.InputFieldCode->setText(*server->lastCode(kPhone));
    panel.Login();
    // The tip appears with the server's reply. A reset closes the panel but does not sign in, so
    // the login below is a separate step.
    ASSERT_TRUE(WaitFor([&] { return TipText() == "密码修改成功\n请重新登录吧"; }));
    EXPECT_FALSE(panel.object().activeSelf());
    EXPECT_FALSE(GameStatic::IsLogin);
    EXPECT_EQ(Hits("/app/forget_password"), 1) << "the path's trailing blank is trimmed";

    form->ToggleProtocolPolicy->setIsOn(true);
    PasswordMode(true);
    Fill(kPhone, "999999", "secret12", true); // the stale code is not sent in password mode
    form->Login();
    ASSERT_TRUE(WaitFor([] { return GameStatic::IsLogin; }));
    EXPECT_EQ(GameStatic::User_phone, kPhone);
    // Proves which route was taken: a code was filled in, yet the code login path was not called.
    EXPECT_EQ(Hits("/app/code_register_login"), 0);
}
