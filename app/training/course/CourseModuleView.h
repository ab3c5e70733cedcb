#pragma once
// The course list of one module: its title, one item per course (copies of a template item), the
// module's guide picture and the way back to the module screen.
#include "app/training/course/CourseGameData.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/Engine.h"

#include <vector>

class CourseModuleItem;

class CourseModuleView : public lt::Component {
public:
    lt::TextAssetPtr CourseGameData;            ///< the modules and courses (JSON)
    lt::Handle<lt::SceneObject> TitleText;
    lt::Handle<CourseModuleItem> CourseItem;    ///< template item (kept hidden)
    lt::Handle<lt::SceneObject> CourseItemParent;
    lt::Handle<lt::SceneObject> TrainingGuidPanel; ///< panel holding the guide picture
    lt::Handle<lt::SceneObject> TrainingGuidImage; ///< its image
    std::vector<lt::SpritePtr> TrainingGuidSprite; ///< by module number
    lt::Handle<lt::SceneObject> TrainingGuidTexts;  ///< one guide text child per module number

    /// Sets the title and lists the courses of the current module.
    void InitData();
    /// Shows the current module's guide picture.
    void BtnTrainingGuid();
    void BtnBackTrainModule();

    const ::CourseGameData& Data() const { return data_; }
    const std::vector<lt::Handle<CourseModuleItem>>& Items() const { return items_; }

    static void describe(lt::TypeBuilder<CourseModuleView>& t);

private:
    ::CourseGameData data_;
    std::vector<lt::Handle<CourseModuleItem>> items_;
};
