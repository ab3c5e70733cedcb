/*
 * Sets or resets a password in two steps: GetCode posts the phone number and starts the countdown
 * once the request succeeds, then Login posts phone, code and new password together. A successful
 * change closes the panel and leaves the user to sign in again with the new password. Both
 * callbacks hold a handle to the panel, since it may be gone when the reply arrives.
 */
#include "app/account/LoginEditPassword.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginRegistConfig.h"
#include "app/core/UIUtility.h"
#include "app/net/HttpWeb.h"
#include "app/net/HttpsConfig.h"

namespace {
std::string TextOf(const lt::Handle<lt::InputField>& field) { return field ? field->text() : std::string(); }
} // namespace

void LoginEditPassword::describe(lt::TypeBuilder<LoginEditPassword>& t) {
    t.field("Title", &LoginEditPassword::Title)
        .field("InputFieldPhone", &LoginEditPassword::InputFieldPhone)
        .field("InputFieldCode", &LoginEditPassword::InputFieldCode)
        .field("InputFieldPassword", &LoginEditPassword::InputFieldPassword)
        .field("ButtonObtain", &LoginEditPassword::ButtonObtain);
    t.method("OpenPanel", &LoginEditPassword::OpenPanel)
        .method("ClosePanel", &LoginEditPassword::ClosePanel)
        .method("GetCode", &LoginEditPassword::GetCode)
        .method("Login", &LoginEditPassword::Login);
}

void LoginEditPassword::OpenPanel(bool isSet) {
    AccountUi::OpenPanel(&object());
    // isSet changes only the title; the checks and the request are the same for setting and
    // resetting.
    if (Title) Title->text = isSet ? "设置密码" : "忘记密码";
}

void LoginEditPassword::ClosePanel() { AccountUi::ClosePanel(&object()); }

void LoginEditPassword::StartCodeCountdown(lt::Button* bCode, lt::Text* tCode) {
    // This countdown runs on the panel itself, so it needs no LoginController, unlike the one
    // LoginCode starts.
    engine().startCoroutine(*this, UtilityTool::UIUtility::CodeCountdown(bCode, tCode));
}

void LoginEditPassword::GetCode() {
    if (TextOf(InputFieldPhone).empty()) {
        AccountUi::Tip("检测手机号为空！");
        return;
    }
    // Type "2" asks for a password code, where the login form sends "1" to the same address.
    LoginRegistConfig::GetCodePlugin plugin{TextOf(InputFieldPhone), "2"};
    lt::Handle<LoginEditPassword> self(this);
    auto success = [self](HttpFromConfig&) {
        LoginEditPassword* panel = self.get();
        if (!panel || !panel->ButtonObtain) return;
        panel->StartCodeCountdown(panel->ButtonObtain.get(), panel->ButtonObtain->object().getComponent<lt::Text>());
    };
    HttpWeb::PostJson(std::make_shared<HttpFromConfig>("获取验证码", HttpsConfig::SendCode,
                                                       HttpUploadStream::Json(plugin.ToJson()), success, nullptr));
}

void LoginEditPassword::Login() {
    // The first blank input decides the tip: with the phone filled in and the other two blank, the
    // password tip shows and the code isn't looked at. Each return also ends the method before a
    // request is built.
    if (TextOf(InputFieldPhone).empty()) return AccountUi::Tip("检测手机号为空！");
    if (TextOf(InputFieldPassword).empty()) return AccountUi::Tip("检测密码为空！");
    if (TextOf(InputFieldCode).empty()) return AccountUi::Tip("检测验证码为空！");
    LoginRegistConfig::ModifyPasswordPlugin plugin;
    plugin.phone = TextOf(InputFieldPhone);
    plugin.code = TextOf(InputFieldCode);
    plugin.password = TextOf(InputFieldPassword);
    lt::Handle<LoginEditPassword> self(this);
    auto success = [self](HttpFromConfig&) {
        // The password is already changed at this point, so the tip shows even if the panel has
        // gone; only closing needs the panel.
        AccountUi::Tip("密码修改成功\n请重新登录吧");
        if (LoginEditPassword* panel = self.get()) panel->ClosePanel();
    };
    HttpWeb::PostJson(std::make_shared<HttpFromConfig>("设置密码", HttpsConfig::ModifyPassword,
                                                       HttpUploadStream::Json(plugin.ToJson()), success, nullptr));
}
