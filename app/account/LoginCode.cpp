/*
 * Drives the sign-in form from a button press to the home page. Each press reads the inputs, stops
 * with a tip or the agreement prompt if something is missing, and otherwise posts a JSON body
 * through Send. The callback then either starts the countdown on the code button or passes the
 * reply to LoginSuccess. The phone and agreement checks come first in both request paths, so
 * nothing is posted until the toggle is on.
 */
#include "app/account/LoginCode.h"

#include "app/account/AccountUi.h"
#include "app/account/LoginController.h"
#include "app/account/LoginEditPassword.h"
#include "app/account/LoginRegistConfig.h"
#include "app/account/LoginRegistMgr.h"
#include "app/account/ProtocolPolicy.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/UIUtility.h"
#include "app/core/VersionOSManager.h"
#include "app/net/HttpWeb.h"
#include "app/net/HttpsConfig.h"
#include "engine/storage/Preferences.h"

void LoginCode::describe(lt::TypeBuilder<LoginCode>& t) {
    t.field("AgreePanel", &LoginCode::AgreePanel)
        .field("EditPassword", &LoginCode::EditPassword)
        .field("ProtocolPolicy", &LoginCode::ProtocolPolicy)
        .field("InputFieldPhone", &LoginCode::InputFieldPhone)
        .field("InputFieldCode", &LoginCode::InputFieldCode)
        .field("InputFieldPassword", &LoginCode::InputFieldPassword)
        .field("ToggleProtocolPolicy", &LoginCode::ToggleProtocolPolicy)
        .field("ButtonObtain", &LoginCode::ButtonObtain);
    t.method("GetCode", &LoginCode::GetCode)
        .method("Login", &LoginCode::Login)
        .method("SetPassword", &LoginCode::SetPassword)
        .method("AgreeProtocolPolicy", &LoginCode::AgreeProtocolPolicy);
}

// An unbound input reads as empty text, so the checks treat a missing widget like a blank one and
// stop with the same tip.
std::string LoginCode::Text(const lt::Handle<lt::InputField>& field) {
    return field ? field->text() : std::string();
}

bool LoginCode::CheckPhoneAndAgreement() {
    if (Text(InputFieldPhone).empty()) {
        AccountUi::Tip("检测手机号为空！");
        return false;
    }
    // An unbound toggle counts as not agreed: the prompt opens and no request is sent.
    if (!ToggleProtocolPolicy || !ToggleProtocolPolicy->isOn()) {
        AccountUi::OpenPanel(AgreePanel.get());
        return false;
    }
    return true;
}

void LoginCode::Send(const std::string& name, const std::string& path, std::string body, bool login) {
    // The reply arrives later, when the form may be gone, so the callbacks hold a handle instead
    // of a bare pointer and test get() before using the form.
    lt::Handle<LoginCode> self(this);
    HttpFromConfig::Callback success;
    if (login) {
        success = [self](HttpFromConfig& c) {
            if (LoginCode* form = self.get()) form->LoginSuccess(c);
        };
    } else {
        success = [self](HttpFromConfig&) {
            LoginCode* form = self.get();
            // The countdown starts from the success callback, so a failed request leaves the
            // button as it was and the user can ask again at once.
            LoginController* ctr = LoginController::Instance();
            if (!form || !ctr || !form->ButtonObtain) return;
            ctr->StartCodeCountdown(form->ButtonObtain.get(), form->ButtonObtain->object().getComponent<lt::Text>());
        };
    }
    HttpWeb::PostJson(std::make_shared<HttpFromConfig>(name, path, HttpUploadStream::Json(std::move(body)),
                                                       std::move(success), nullptr));
}

void LoginCode::GetCode() {
    if (!CheckPhoneAndAgreement()) return;
    // Type "1" marks a login code. The password panel posts to the same address with "2", so the
    // two must not be mixed up.
    LoginRegistConfig::GetCodePlugin plugin{Text(InputFieldPhone), "1"};
    Send("获取验证码", HttpsConfig::SendCode, plugin.ToJson(), false);
}

void LoginCode::Login() {
    if (!CheckPhoneAndAgreement()) return;
    // activeInHierarchy is also false when a parent is hidden, so hiding the group around the
    // password input is enough to make this choose the code login.
    if (InputFieldPassword && InputFieldPassword->object().activeInHierarchy()) PasswordLoginSuccess();
    else CodeLoginSuccess();
}

void LoginCode::PasswordLoginSuccess() {
    if (Text(InputFieldPassword).empty()) {
        AccountUi::Tip("检测密码为空！");
        return;
    }
    LoginRegistConfig::PasswordLoginPlugin plugin;
    plugin.phone = Text(InputFieldPhone);
    plugin.password = Text(InputFieldPassword);
    Send("账号密码登录", HttpsConfig::PasswordLogin, plugin.ToJson(), true);
}

void LoginCode::CodeLoginSuccess() {
    if (Text(InputFieldCode).empty()) {
        AccountUi::Tip("检测验证码为空！");
        return;
    }
    LoginRegistConfig::CodeLoginPlugin plugin;
    plugin.phone = Text(InputFieldPhone);
    plugin.code = Text(InputFieldCode);
    plugin.deviceType = VersionOSManager::GetInstance()->GetVersionOSInfo();
    Send("验证码注册登录", HttpsConfig::CodeLogin, plugin.ToJson(), true);
}

void LoginCode::LoginSuccess(HttpFromConfig& httpFromConfig) {
    // The typed phone is stored before the reply is read, because InitLoginRegist then overwrites
    // it with the backend's phone. The other order would let the typed one win. If the reply can't
    // be read, the typed phone stays and the scene doesn't change.
    GameStatic::User_phone = Text(InputFieldPhone);
    if (LoginRegistMgr::GetInstance()->InitLoginRegist(httpFromConfig.TextContent)) AccountUi::OpenScene("HomePage");
}

void LoginCode::SetPassword(bool isSet) {
    // The password panel makes no agreement check of its own, so it is made here, before the panel
    // can open.
    if (ToggleProtocolPolicy && ToggleProtocolPolicy->isOn()) {
        if (EditPassword) EditPassword->OpenPanel(isSet);
    } else {
        AccountUi::OpenPanel(AgreePanel.get());
    }
}

// Records consent in the preferences, in the static flag and on the toggle, which is what this
// form's checks read. The press that brought up the prompt is not resumed; the user has to press
// again.
void LoginCode::AgreeProtocolPolicy() {
    if (App().prefs) App().prefs->setInt("MyUserStatement", 1);
    GameStatic::IsMyUserStatement = true;
    if (ToggleProtocolPolicy) ToggleProtocolPolicy->setIsOn(true);
    AccountUi::ClosePanel(AgreePanel.get());
}
