#pragma once
// The tutorial panel of a course: a video tutorial or a picture tutorial, switched by ToggleVideo.
#include "app/training/course/CourseGameData.h"
#include "engine/core/Engine.h"

namespace lt {
class Toggle;
}
class LoadTextureUrl;
class LoadVideoUrl;

class CourseOperatingInstruction : public lt::Component {
public:
    SigleCourseData _config;
    lt::Handle<lt::Toggle> ToggleVideo; ///< on: video tutorial; off: picture tutorial
    lt::Handle<LoadVideoUrl> LoadVideo;
    lt::Handle<LoadTextureUrl> LoadTexture;
    std::string _sceneName; ///< the tutorial name

    /// Keeps the course, names its tutorial and shows it in the toggle's current mode.
    void OpenPanel(const SigleCourseData& config);
    /// Shows the video loader exactly when `isVideo`, the picture loader otherwise, and loads that tutorial.
    void OpenVideo(bool isVideo);

    static void describe(lt::TypeBuilder<CourseOperatingInstruction>& t);
};
