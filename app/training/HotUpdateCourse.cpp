/*
 * Brackets a running course: opening shows the overlay and reports the start to the training
 * record, and quitting reports the leave, hides the overlay, requests the course module and resets
 * the global configuration.
 */
#include "app/training/HotUpdateCourse.h"

#include "app/account/AccountUi.h"
#include "app/core/HotUpdateCtr.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/record/TrainingRecord.h"

void HotUpdateCourse::OpenGameTime() {
    if (lt::SceneObject* p = Training.get()) p->setActive(true);
    if (TrainingRecord* record = TrainingRecord::Of(engine())) record->CourseStarted();
}

void HotUpdateCourse::ButQuitCourse() {
    if (TrainingRecord* record = TrainingRecord::Of(engine())) record->CourseLeft();
    // Hides each direct child of this object, not just Training.
    for (std::size_t i = 0; i < object().childCount(); ++i) object().child(i)->setActive(false);
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage("CourseModule", nullptr);
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->InitGlobalConfig();
}

void HotUpdateCourse::ButAddQiWei() { AccountUi::OpenCustomerService(); }
