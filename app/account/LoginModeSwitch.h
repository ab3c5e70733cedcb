#pragma once
// Switches the login form between its code mode and its password mode by showing one input group and the
// link to the other mode. The form itself only looks at whether the password input is active.
#include "engine/core/Engine.h"

class LoginModeSwitch : public lt::Component {
public:
    lt::Handle<lt::SceneObject> CodeGroup;
    lt::Handle<lt::SceneObject> PasswordGroup;
    lt::Handle<lt::SceneObject> ToPassword; ///< the link shown in code mode
    lt::Handle<lt::SceneObject> ToCode;     ///< the link shown in password mode

    void ShowPassword(bool password) {
        if (CodeGroup) CodeGroup->setActive(!password);
        if (PasswordGroup) PasswordGroup->setActive(password);
        if (ToPassword) ToPassword->setActive(!password);
        if (ToCode) ToCode->setActive(password);
    }

    static void describe(lt::TypeBuilder<LoginModeSwitch>& t) {
        t.field("CodeGroup", &LoginModeSwitch::CodeGroup)
            .field("PasswordGroup", &LoginModeSwitch::PasswordGroup)
            .field("ToPassword", &LoginModeSwitch::ToPassword)
            .field("ToCode", &LoginModeSwitch::ToCode);
        t.method("ShowPassword", &LoginModeSwitch::ShowPassword);
    }
};
