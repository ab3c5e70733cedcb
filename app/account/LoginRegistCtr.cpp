/*
 * Forwards scene events to AccountUi, runs the code countdown as a coroutine on this component,
 * and empties the panel stack on destruction.
 */
#include "app/account/LoginRegistCtr.h"

#include "app/account/AccountUi.h"
#include "app/core/SetActiveRequest.h"
#include "app/core/UIUtility.h"

void LoginRegistCtr::CodeCountdown(lt::Button* bCode, lt::Text* tCode) {
    engine().startCoroutine(*this, UtilityTool::UIUtility::CodeCountdown(bCode, tCode));
}
void LoginRegistCtr::SetPasswordVisible(lt::SceneObject* pwdInputField) {
    AccountUi::SwitchPasswordVisible(pwdInputField);
}
void LoginRegistCtr::ButBackHomePage() { AccountUi::OpenScene("HomePage"); }
void LoginRegistCtr::OpenObject(lt::SceneObject* gameObject) { AccountUi::OpenPanel(gameObject); }
void LoginRegistCtr::CloseObject(lt::SceneObject* gameObject) { AccountUi::ClosePanel(gameObject); }
void LoginRegistCtr::onDestroy() {
    // The stack is looked up at the moment of destruction and skipped if there is no instance.
    if (SetActiveRequest* stack = SetActiveRequest::Instance()) stack->ClearObject();
}
