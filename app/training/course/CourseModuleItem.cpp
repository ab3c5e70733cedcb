/*
 * Shows one course in the list and starts it. InitItem keeps a copy of the course in _config and
 * both buttons work from that copy, so it must run before either is pressed. Starting puts the
 * course and its grating in GameStatic before the package request, whose callback opens the
 * overlay.
 */
#include "app/training/course/CourseModuleItem.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/SetActiveRequest.h"
#include "app/loaders/LoadTextureUrl.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/training/RasterSetManager.h"
#include "app/training/course/CourseOperatingInstruction.h"
#include "app/training/course/CoursePaths.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"

#include <memory>

void CourseModuleItem::describe(lt::TypeBuilder<CourseModuleItem>& t) {
    t.field("LockState", &CourseModuleItem::LockState)
        .field("UnlockState", &CourseModuleItem::UnlockState)
        .field("Question", &CourseModuleItem::Question)
        .field("LoadTexture", &CourseModuleItem::LoadTexture)
        .field("CourseInstruction", &CourseModuleItem::CourseInstruction)
        .field("TextName", &CourseModuleItem::TextName);
    t.method("BtnCourseInstruction", &CourseModuleItem::BtnCourseInstruction)
        .method("BtnStartTrain", &CourseModuleItem::BtnStartTrain);
}

void CourseModuleItem::InitItem(const SigleCourseData& config) {
    _config = config;
    // Items are copies of a template that is kept hidden, so each one is switched on here.
    object().setActive(true);
    if (LockState) LockState->setActive(!GameStatic::IsLogin);
    if (UnlockState) UnlockState->setActive(GameStatic::IsLogin);
    // Module 5 is the relaxation training in CoursePaths::ModuleTitle; its items hide Question.
    if (Question) Question->setActive(GameStatic::TainType != 5);
    if (TextName)
        if (auto* label = TextName->getComponent<lt::Text>()) label->text = config.ChineseName;
    if (LoadTexture) LoadTexture->LoadImage("加载小封面", App().settings.ContentServer + CoursePaths::SmallCover(config.ChineseName));
}

void CourseModuleItem::BtnCourseInstruction() {
    if (!CourseInstruction) return;
    // Without a panel stack the panel is switched on directly.
    if (SetActiveRequest* panels = SetActiveRequest::Instance()) panels->OpenObject(&CourseInstruction->object());
    else CourseInstruction->object().setActive(true);
    CourseInstruction->OpenPanel(_config);
}

std::string CourseModuleItem::ChooseRaster() {
    lt::Preferences* prefs = App().prefs;
    // Any value but 0 counts as automatic, and so does a missing preference store, which is why
    // prefs can be used unchecked on the last line.
    const bool automatic = !prefs || prefs->getInt("RasterIsAuto", 1) != 0;
    if (automatic) return RasterSetManager::GetInstance()->GetRaster();
    return prefs->getString("UserRaster", "超粗光球红底黑白球光栅向右运动慢");
}

void CourseModuleItem::BtnStartTrain() {
    // A separate shared copy, so the course stays available after this item and its list are gone.
    GameStatic::SigleCourse = std::make_shared<SigleCourseData>(_config);
    GameStatic::RasterCNName = ChooseRaster();
    lt::logger().warning("开始课程:" + _config.SceneName + "\n光栅:" + GameStatic::RasterCNName);
    if (AssetPackageRequest* request = AssetPackageRequest::Instance())
        request->UpdatePackage(_config.SceneName, [] {
            if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->OpenGameTime();
        });
}
