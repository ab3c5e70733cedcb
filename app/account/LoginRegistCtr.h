#pragma once
// The same duties as LoginController under the names some login scenes bind; code never looks it up.
#include "app/core/MonoSingleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class LoginRegistCtr : public MonoSingleton<LoginRegistCtr> {
public:
    void CodeCountdown(lt::Button* bCode, lt::Text* tCode);
    void SetPasswordVisible(lt::SceneObject* pwdInputField);
    void ButBackHomePage();
    void OpenObject(lt::SceneObject* gameObject);
    void CloseObject(lt::SceneObject* gameObject);
    void onDestroy() override;

    static void describe(lt::TypeBuilder<LoginRegistCtr>& t) {
        t.method("SetPasswordVisible", &LoginRegistCtr::SetPasswordVisible)
            .method("ButBackHomePage", &LoginRegistCtr::ButBackHomePage)
            .method("OpenObject", &LoginRegistCtr::OpenObject)
            .method("CloseObject", &LoginRegistCtr::CloseObject);
    }
};
