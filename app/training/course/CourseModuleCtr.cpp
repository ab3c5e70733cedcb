/*
 * Starts the course list and passes panel and scene requests on to AccountUi. Without a
 * TrainingPanel object, or without a list view on it, no list is filled.
 */
#include "app/training/course/CourseModuleCtr.h"

#include "app/account/AccountUi.h"
#include "app/core/SetActiveRequest.h"
#include "app/training/course/CourseModuleView.h"

void CourseModuleCtr::start() {
    lt::SceneObject* panel = object().find("TrainingPanel");
    if (!panel) return;
    _courseModuleView = lt::Handle<CourseModuleView>(panel->getComponent<CourseModuleView>());
    if (_courseModuleView) _courseModuleView->InitData();
}

void CourseModuleCtr::onDestroy() {
    // The panel stack is reached through a shared instance, so it is emptied here to keep it from
    // holding panels of a screen that has gone.
    if (SetActiveRequest* panels = SetActiveRequest::Instance()) panels->ClearObject();
}

void CourseModuleCtr::LoginRegist() { AccountUi::OpenScene("LoginRegist"); }
void CourseModuleCtr::OpenObject(lt::SceneObject* gameObject) { AccountUi::OpenPanel(gameObject); }
void CourseModuleCtr::CloseObject(lt::SceneObject* gameObject) { AccountUi::ClosePanel(gameObject); }
