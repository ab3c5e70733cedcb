#pragma once
// Content-server locations of the course screens' pictures and videos (below the content root).
#include <string>

namespace CoursePaths {

inline std::string SmallCover(const std::string& chineseName) {
    return "/Lumitrek/Texture/CourseSmallCover/" + chineseName + ".png";
}
inline std::string VideoTutorial(const std::string& tutorial) {
    return "/Lumitrek/VideoPlayer/CourseTutorial/" + tutorial + ".mp4";
}
inline std::string PictureTutorial(const std::string& tutorial) {
    return "/Lumitrek/Texture/CourseTutorial/Tutorial" + tutorial + ".jpg";
}
inline std::string Relaxation(const std::string& chineseName) {
    return "/Lumitrek/VideoPlayer/Relaxation/" + chineseName + ".mp4";
}
inline const std::string RasterGuidance = "/Lumitrek/VideoPlayer/Raster/Guidance.mp4";

/// The course list's title of a module number ("精细目力" for 0 and any unknown number).
std::string ModuleTitle(int module);
/// The tutorial of a course scene: the picture books share "PictureBook".
std::string TutorialName(const std::string& sceneName);

} // namespace CoursePaths
