#pragma once
// One course of the course list: its cover, the tourist (locked) or signed-in look, the tutorial button
// and the start of the course.
#include "app/training/course/CourseGameData.h"
#include "engine/core/Engine.h"

class CourseOperatingInstruction;
class LoadTextureUrl;

class CourseModuleItem : public lt::Component {
public:
    SigleCourseData _config;
    lt::Handle<lt::SceneObject> LockState;
    lt::Handle<lt::SceneObject> UnlockState;
    lt::Handle<lt::SceneObject> Question;
    lt::Handle<LoadTextureUrl> LoadTexture;
    lt::Handle<CourseOperatingInstruction> CourseInstruction;
    lt::Handle<lt::SceneObject> TextName; ///< label with the course's Chinese name

    void InitItem(const SigleCourseData& config);
    void BtnCourseInstruction();
    /// Picks the course's grating, then asks for its package; the overlay opens just before it loads.
    void BtnStartTrain();

    /// The grating a course starts with: automatic mode draws one, else the saved choice (or its default).
    static std::string ChooseRaster();

    static void describe(lt::TypeBuilder<CourseModuleItem>& t);
};
