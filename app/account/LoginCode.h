#pragma once
// The login form: SMS code or password sign-in (one operation registers a new number too), the agreement
// toggle with its prompt, and the way into the password panel. The form is in password mode exactly while
// the password input is active in the hierarchy.
#include "app/net/HttpFromConfig.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

class LoginEditPassword;
class ProtocolPolicy;

class LoginCode : public lt::Component {
public:
    lt::Handle<lt::SceneObject> AgreePanel;
    lt::Handle<LoginEditPassword> EditPassword;
    lt::Handle<::ProtocolPolicy> ProtocolPolicy;
    lt::Handle<lt::InputField> InputFieldPhone;
    lt::Handle<lt::InputField> InputFieldCode;
    lt::Handle<lt::InputField> InputFieldPassword;
    lt::Handle<lt::Toggle> ToggleProtocolPolicy;
    lt::Handle<lt::Button> ButtonObtain;

    void GetCode();
    void Login();
    /// Sends the code login (after the code check); runs before the request despite its name.
    void CodeLoginSuccess();
    /// Sends the password login (after the password check).
    void PasswordLoginSuccess();
    /// Success callback of both logins: signs in from the reply and opens the home page.
    void LoginSuccess(HttpFromConfig& httpFromConfig);
    void SetPassword(bool isSet);
    void AgreeProtocolPolicy();

    static void describe(lt::TypeBuilder<LoginCode>& t);

private:
    /// The phone and agreement checks both requests start with; false when the form must stop.
    bool CheckPhoneAndAgreement();
    static std::string Text(const lt::Handle<lt::InputField>& field);
    void Send(const std::string& name, const std::string& path, std::string body, bool login);
};
