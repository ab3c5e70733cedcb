/*
 * Stores the chosen module number in GameStatic::TainType before opening CourseModule, whose list
 * view reads it.
 */
#include "app/training/course/TrainModuleView.h"

#include "app/account/AccountUi.h"
#include "app/core/GameStatic.h"

void TrainModuleView::BtnStartTrain(int i) {
    GameStatic::TainType = i;
    AccountUi::OpenScene("CourseModule");
}

void TrainModuleView::BackHomePage() { AccountUi::OpenScene("HomePage"); }
