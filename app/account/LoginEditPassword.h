#pragma once
// The panel that sets a first password or resets a forgotten one with an SMS code. It asks for its own
// code with no agreement check and runs that code's countdown itself.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class LoginEditPassword : public lt::Component {
public:
    lt::Handle<lt::Text> Title;
    lt::Handle<lt::InputField> InputFieldPhone;
    lt::Handle<lt::InputField> InputFieldCode;
    lt::Handle<lt::InputField> InputFieldPassword;
    lt::Handle<lt::Button> ButtonObtain;

    /// Opens the panel titled "设置密码" (isSet) or "忘记密码"; the inputs keep what they held.
    void OpenPanel(bool isSet);
    void ClosePanel();
    void GetCode();
    /// Submits the new password; on success the tip and the panel closes (nobody is signed in by it).
    void Login();
    void StartCodeCountdown(lt::Button* bCode, lt::Text* tCode);

    static void describe(lt::TypeBuilder<LoginEditPassword>& t);
};
