/*
 * Builds the course list for the module number in GameStatic::TainType, which TrainModuleView sets
 * before it opens this scene. CourseModuleCtr::start calls InitData, which parses the JSON asset
 * and copies the template item once per course of that module. The guide button uses the same
 * number to pick a sprite and a text.
 */
#include "app/training/course/CourseModuleView.h"

#include "app/account/AccountUi.h"
#include "app/core/GameStatic.h"
#include "app/training/course/CourseModuleItem.h"
#include "app/training/course/CoursePaths.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void CourseModuleView::describe(lt::TypeBuilder<CourseModuleView>& t) {
    t.field("CourseGameData", &CourseModuleView::CourseGameData)
        .field("TitleText", &CourseModuleView::TitleText)
        .field("CourseItem", &CourseModuleView::CourseItem)
        .field("CourseItemParent", &CourseModuleView::CourseItemParent)
        .field("TrainingGuidPanel", &CourseModuleView::TrainingGuidPanel)
        .field("TrainingGuidImage", &CourseModuleView::TrainingGuidImage)
        .field("TrainingGuidSprite", &CourseModuleView::TrainingGuidSprite)
        .field("TrainingGuidTexts", &CourseModuleView::TrainingGuidTexts);
    t.method("BtnTrainingGuid", &CourseModuleView::BtnTrainingGuid)
        .method("BtnBackTrainModule", &CourseModuleView::BtnBackTrainModule);
}

void CourseModuleView::InitData() {
    if (TitleText)
        if (auto* label = TitleText->getComponent<lt::Text>()) label->text = CoursePaths::ModuleTitle(GameStatic::TainType);
    std::string error;
    // The leading :: picks the global type, since the member CourseGameData hides it. With no
    // asset the data stays empty and the warning below is logged, not this error.
    data_ = CourseGameData ? ::CourseGameData::Parse(CourseGameData->text, &error) : ::CourseGameData{};
    if (!error.empty()) lt::logger().error("课程配置:" + error);
    const int module = GameStatic::TainType;
    // The module number indexes CourseDataList directly: with 9 entries, 0 to 8 are accepted. Any
    // other number still gets its title, but no items.
    if (module < 0 || static_cast<std::size_t>(module) >= data_.CourseDataList.size()) {
        lt::logger().warning("课程配置没有模块:" + std::to_string(module));
        return;
    }
    if (!CourseItem || !CourseItemParent) return;
    // Copies and handles are appended and earlier ones are not removed, so InitData is meant to
    // run once per screen.
    for (const SigleCourseData& course : data_.CourseDataList[static_cast<std::size_t>(module)].CourseList) {
        lt::SceneObject* copy = engine().instantiate(CourseItem->object(), CourseItemParent.get());
        copy->setName(course.SceneName);
        if (auto* item = copy->getComponent<CourseModuleItem>()) {
            item->InitItem(course);
            items_.emplace_back(item);
        }
    }
}

void CourseModuleView::BtnTrainingGuid() {
    const int module = GameStatic::TainType;
    if (TrainingGuidImage && module >= 0 && static_cast<std::size_t>(module) < TrainingGuidSprite.size())
        if (auto* image = TrainingGuidImage->getComponent<lt::UiImage>()) image->sprite = TrainingGuidSprite[static_cast<std::size_t>(module)];
    // Text child i is shown for module i and the others are hidden; a number out of range hides
    // them all and leaves the picture as it was.
    if (TrainingGuidTexts)
        for (std::size_t i = 0; i < TrainingGuidTexts->childCount(); ++i)
            TrainingGuidTexts->child(i)->setActive(static_cast<int>(i) == module);
    AccountUi::OpenPanel(TrainingGuidPanel.get());
}

void CourseModuleView::BtnBackTrainModule() { AccountUi::OpenScene("TrainModule"); }
