#pragma once
// The login scene's singleton: runs the SMS countdowns (so they end with the scene), the password
// visibility switch, the way back home and the panel-stack forwards. Destroying it clears the panel stack.
#include "app/core/MonoSingleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class LoginController : public MonoSingleton<LoginController> {
public:
    void TextActive(lt::SceneObject* inputFieldPassword);
    void StartCodeCountdown(lt::Button* bCode, lt::Text* tCode);
    void ButBackHomePage();
    void OpenObject(lt::SceneObject* gameObject);
    void CloseObject(lt::SceneObject* gameObject);
    void onDestroy() override;

    static void describe(lt::TypeBuilder<LoginController>& t) {
        t.method("TextActive", &LoginController::TextActive)
            .method("ButBackHomePage", &LoginController::ButBackHomePage)
            .method("OpenObject", &LoginController::OpenObject)
            .method("CloseObject", &LoginController::CloseObject);
    }
};
