/*
 * Forwards the login scene's button events to AccountUi, runs the code countdown as a coroutine,
 * and empties the panel stack when the scene's controller is destroyed.
 */
#include "app/account/LoginController.h"

#include "app/account/AccountUi.h"
#include "app/core/SetActiveRequest.h"
#include "app/core/UIUtility.h"

namespace {
void ClearPanelStack() {
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->ClearObject();
}
} // namespace

void LoginController::TextActive(lt::SceneObject* inputFieldPassword) {
    AccountUi::SwitchPasswordVisible(inputFieldPassword);
}
void LoginController::StartCodeCountdown(lt::Button* bCode, lt::Text* tCode) {
    // The coroutine belongs to this controller, not to the form whose button it updates.
    engine().startCoroutine(*this, UtilityTool::UIUtility::CodeCountdown(bCode, tCode));
}
void LoginController::ButBackHomePage() { AccountUi::OpenScene("HomePage"); }
void LoginController::OpenObject(lt::SceneObject* gameObject) { AccountUi::OpenPanel(gameObject); }
void LoginController::CloseObject(lt::SceneObject* gameObject) { AccountUi::ClosePanel(gameObject); }
void LoginController::onDestroy() { ClearPanelStack(); }
