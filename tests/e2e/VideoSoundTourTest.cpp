// The shipped videos are heard through the real program: a course tutorial and the relaxation course's
// video, fetched from the reference server and played in their panels, with their sound tracks mixed.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

TEST(VideoSoundTour, TutorialAndRelaxationVideosPlayTheirSound) {
    AppRun run("video_sound");
    const std::string tutorial = "CourseModuleCtr/TrainingPanel/CourseInstruction";
    const int rc = run.play("videos", signInByCode("13800000031", true) +
        "press HomeTypeChoice.ButChoice\n"
        "wait 2\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module0\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "press CourseModuleItem.BtnCourseInstruction\n"
        "wait 3\n"
        "expect " + tutorial + "/Card/Video active\n"
        "expect " + tutorial + "/Card/Video/Fail inactive\n"
        "expect " + tutorial + "/Card/Video/Load inactive\n"
        "expect-video-sound 1.5\n"
        "key back\n"
        "wait 0.3\n"
        "press CourseModuleView.BtnBackTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module5\n"
        "wait 3\n"
        "press CourseModuleItem.BtnStartTrain\n"
        "wait 5\n"
        "expect-scene EyeMuscle\n"
        "expect CourseCanvas/VideoFrame/Video/Fail inactive\n"
        "expect-video-sound 1.5\n");
    ASSERT_EQ(rc, 0) << run.log();
}
