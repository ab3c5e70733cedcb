/*
 * Starts the relaxation video of the course held in GameStatic::SigleCourse, which
 * CourseModuleItem::BtnStartTrain sets before it asks for the course's package.
 */
#include "app/training/course/AudioVideoController.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/loaders/LoadVideoUrl.h"
#include "app/training/course/CourseGameData.h"
#include "app/training/course/CoursePaths.h"

void AudioVideoController::start() {
    if (!LoadVideoUrl) return;
    const std::string name = GameStatic::SigleCourse ? GameStatic::SigleCourse->ChineseName : std::string();
    LoadVideoUrl->VideoLoading("放松训练", App().settings.ContentServer + CoursePaths::Relaxation(name));
}
