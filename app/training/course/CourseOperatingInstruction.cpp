/*
 * Loads a course's tutorial as a video or a picture. OpenPanel stores the tutorial name and then
 * calls OpenVideo, which the toggle can also call by itself; later switches reuse the stored name.
 */
#include "app/training/course/CourseOperatingInstruction.h"

#include "app/core/App.h"
#include "app/loaders/LoadTextureUrl.h"
#include "app/loaders/LoadVideoUrl.h"
#include "app/training/course/CoursePaths.h"
#include "engine/ui/Toggle.h"

void CourseOperatingInstruction::describe(lt::TypeBuilder<CourseOperatingInstruction>& t) {
    t.field("ToggleVideo", &CourseOperatingInstruction::ToggleVideo)
        .field("LoadVideo", &CourseOperatingInstruction::LoadVideo)
        .field("LoadTexture", &CourseOperatingInstruction::LoadTexture);
    t.method("OpenVideo", &CourseOperatingInstruction::OpenVideo);
}

void CourseOperatingInstruction::OpenPanel(const SigleCourseData& config) {
    _config = config;
    // Set before OpenVideo, which does nothing while the name is empty. The two picture-book
    // scenes both become PictureBook here.
    _sceneName = CoursePaths::TutorialName(config.SceneName);
    // A panel without a toggle shows the video.
    OpenVideo(ToggleVideo ? ToggleVideo->isOn() : true);
}

void CourseOperatingInstruction::OpenVideo(bool isVideo) {
    if (_sceneName.empty()) return; // the toggle's own start-up event, before any course was chosen
    if (LoadVideo) LoadVideo->object().setActive(isVideo);
    if (LoadTexture) LoadTexture->object().setActive(!isVideo);
    const std::string& root = App().settings.ContentServer;
    if (isVideo) {
        if (LoadVideo) LoadVideo->VideoLoading("视频教程", root + CoursePaths::VideoTutorial(_sceneName));
    } else {
        // A video left playing behind the picture would go on sounding.
        if (LoadVideo) LoadVideo->VideoRelease();
        if (LoadTexture) LoadTexture->LoadImage("图文教程", root + CoursePaths::PictureTutorial(_sceneName));
    }
}
