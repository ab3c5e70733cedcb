// The course path through the real program against the reference server: a tourist sees the module
// screen, the locked course list, the tutorial panel and the back key closing panels in order; a
// signed-in child chooses a personal grating, a course started afterwards plays it, the relaxation course
// plays its video over the grating, quitting returns to the same module with the overlay gone, and a game
// the server does not have (this run's server content lacks the CutFruit package) ends on the "content
// missing" panel with the way home.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {
namespace fs = std::filesystem;

const std::string kOverlay = "HotUpdateCtr/Canvas/Gaming/Training";
const std::string kTip = "HotUpdateCtr/Canvas/StatusBar/TextStatusBar";
const std::string kPackageError = "HotUpdateCtr/Canvas/LoadSceneAsync/PackageMessage";
const std::string kTutorial = "CourseModuleCtr/TrainingPanel/CourseInstruction";
const std::string kList = "RasterSetView/ListCard/";

} // namespace

TEST(CourseTour, TouristSeesTheLockedCourseListAndTheBackKeyClosesPanelsInOrder) {
    AppRun run("course_tourist");
    const int rc = run.play("tourist",
        "wait 6\n"
        "press HomePageView.ButAgreeProtocolPolicy\n"
        "wait 0.5\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "expect-scene TrainModule\n"
        "shot " + run.shot("modules") + "\n"
        "press TrainModuleView.BtnStartTrain\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "expect-text CourseModuleView.TitleText 精细目力\n"
        "expect CourseModuleCtr/TrainingPanel/CourseList/RedeZuZid active\n"
        "expect CourseModuleCtr/TrainingPanel/CourseList/WhackMole active\n"
        "expect CourseModuleItem.LockState active\n"
        "expect CourseModuleItem.UnlockState inactive\n"
        "shot " + run.shot("courses_locked") + "\n"
        // The tutorial in both modes, then the back key: the panel first, then the quit question.
        "press CourseModuleItem.BtnCourseInstruction\n"
        "wait 1\n"
        "expect " + kTutorial + " active\n"
        "expect " + kTutorial + "/Card/Video active\n"
        "wait 1\n"
        "expect " + kTutorial + "/Card/Video/Load inactive\n"
        "expect " + kTutorial + "/Card/Video/Fail inactive\n"
        "shot " + run.shot("tutorial") + "\n"
        "toggle " + kTutorial + "/Card/Mode/Picture on\n"
        "wait 1\n"
        "expect " + kTutorial + "/Card/Picture active\n"
        "expect " + kTutorial + "/Card/Picture/Fail inactive\n"
        "expect " + kTutorial + "/Card/Picture/Load inactive\n"
        "shot " + run.shot("tutorial-picture") + "\n"
        "expect " + kTutorial + "/Card/Video inactive\n"
        "key back\n"
        "wait 0.3\n"
        "expect " + kTutorial + " inactive\n"
        "expect HotUpdateCtr/Canvas/AndroidQuit inactive\n"
        "key back\n"
        "wait 0.3\n"
        "expect HotUpdateCtr/Canvas/AndroidQuit active\n"
        "key back\n"
        "wait 0.3\n"
        "expect HotUpdateCtr/Canvas/AndroidQuit inactive\n"
        "press CourseModuleView.BtnTrainingGuid\n"
        "wait 1\n"
        "expect CourseModuleView.TrainingGuidPanel active\n"
        "shot " + run.shot("guide") + "\n"
        "key back\n"
        "wait 0.3\n"
        "expect CourseModuleView.TrainingGuidPanel inactive\n"
        // The locked look leads to signing in.
        "press CourseModuleCtr.LoginRegist\n"
        "wait 4\n"
        "expect-scene LoginRegist\n");
    ASSERT_EQ(rc, 0) << run.log();
    // The picture tutorial is fetched by its own name (and kept in the picture cache).
    EXPECT_TRUE(std::filesystem::exists(run.dir / "data" / "texturefile" / "TutorialRedeZuZid.jpg"));
}

TEST(CourseTour, SavedGratingPlaysInTheRelaxationCourseAndQuitReturnsToTheModule) {
    AppRun run("course_child", {"CutFruit"}); // its course stays in the list; its package is missing
    const std::string saved = "粗光球黑底红蓝球光栅向上运动慢"; // the third name of the second page of 光球
    const std::string browsed = "粗光球黑底红蓝球光栅向下运动中"; // the fourth, previewed after saving
    const int rc = run.play("child", signInByCode("13700137000", true) +
        "press HomeTypeChoice.ButChoice\n"
        "wait 2\n"
        "press HomePageView.BtnRasterSet\n"
        "wait 4\n"
        "expect-scene RasterSet\n"
        "wait 1\n"
        // Automatic mode first: only the leave-automatic button.
        "expect RasterSetView.BtnCancelAuto active\n"
        "expect RasterSetView.BtnSave inactive\n"
        "shot " + run.shot("raster_auto") + "\n"
        "press RasterSetView.BtnCancelOnClick\n"
        "wait 2\n"
        "expect RasterSetView.BtnSave active\n"
        "expect RasterSetView.BtnSetAuto active\n"
        "expect RasterSetView.BtnCancelAuto inactive\n"
        "expect-text " + kList + "TextPageNumber 1/4\n"
        "click " + kList + "Previous\n"
        "wait 0.5\n"
        "expect-text " + kList + "TextPageNumber 4/4\n"
        "expect " + kList + "Items/Item0 active\n"
        "expect " + kList + "Items/Item1 inactive\n"
        "click " + kList + "Next\n"
        "click " + kList + "Next\n"
        "wait 0.5\n"
        "expect-text " + kList + "TextPageNumber 2/4\n"
        "click " + kList + "Items/Item2\n"
        "wait 1\n"
        "expect-log 光栅配置:" + saved + "\n"
        "shot " + run.shot("raster_personal") + "\n"
        "press RasterSetView.BtnSaveOnClick\n"
        "wait 0.3\n"
        "expect-text " + kTip + " 光栅保存成功！\n"
        // The guidance panel plays its video; the back key closes it.
        "press RasterSetView.OpenGuidance\n"
        "wait 2\n"
        "expect RasterSetView.GuidancePanel active\n"
        "expect RasterSetView/GuidancePanel/Card/Video/Load inactive\n"
        "expect RasterSetView/GuidancePanel/Card/Video/Fail inactive\n"
        "shot " + run.shot("raster_guidance") + "\n"
        "key back\n"
        "wait 0.3\n"
        "expect RasterSetView.GuidancePanel inactive\n"
        // A tip over the back button does not swallow the press. Browsing on after saving only previews:
        // the course below must still play the saved grating.
        "press RasterSetView.BtnSaveOnClick\n"
        "wait 0.2\n"
        "click " + kList + "Items/Item3\n"
        "wait 0.2\n"
        "expect-log 光栅配置:" + browsed + "\n"
        "expect HotUpdateCtr/Canvas/StatusBar active\n"
        "tap 138 200\n"
        "wait 4\n"
        "expect-scene HomePage\n"
        "press HomePageView.BtnTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module5\n"
        "wait 3\n"
        "expect-scene CourseModule\n"
        "expect-text CourseModuleView.TitleText 放松训练\n"
        "expect CourseModuleItem.UnlockState active\n"
        "expect CourseModuleItem.Question inactive\n"
        "expect " + kOverlay + " inactive\n"
        "press CourseModuleItem.BtnStartTrain\n"
        "wait 4\n"
        "expect-scene EyeMuscle\n"
        "expect-log 光栅配置:" + saved + "\n"
        "expect " + kOverlay + " active\n"
        "expect CourseCanvas/VideoFrame/Video/Load inactive\n"
        "expect CourseCanvas/VideoFrame/Video/Fail inactive\n"
        "shot " + run.shot("relaxation") + "\n"
        "press HotUpdateCourse.ButQuitCourse\n"
        "wait 4\n"
        "expect-scene CourseModule\n"
        "expect-text CourseModuleView.TitleText 放松训练\n"
        "expect " + kOverlay + " inactive\n"
        // A game course the server does not have (left out of this server's content).
        "press CourseModuleView.BtnBackTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module3\n"
        "wait 3\n"
        "click CourseModuleCtr/TrainingPanel/CourseList/CutFruit/UnlockState/Start\n"
        "wait 3\n"
        "expect " + kPackageError + " active\n"
        "expect-text " + kPackageError + "/Card/TextPackageMessage 课程内容暂未上线！\\n服务器上还没有这个内容，请返回首页看看其他训练。\n"
        "expect " + kOverlay + " inactive\n"
        "shot " + run.shot("content_missing") + "\n"
        "press HotUpdatePackage.BtnBackHome\n"
        "wait 4\n"
        "expect-scene HomePage\n"
        "expect HotUpdateCtr/Canvas/LoadSceneAsync inactive\n");
    ASSERT_EQ(rc, 0) << run.log();
    // The course's grating is the one stored, not the last one previewed (the log holds both names from
    // browsing, so only what follows the start counts).
    const std::string log = run.log();
    const auto start = log.find("开始课程:EyeMuscle");
    ASSERT_NE(start, std::string::npos);
    const std::string course = log.substr(start, log.find("开始课程:", start + 1) - start);
    EXPECT_NE(course.find("光栅配置:" + saved), std::string::npos) << course;
    EXPECT_EQ(course.find("光栅配置:" + browsed), std::string::npos) << course;
    // The relaxation video came from the server and was kept in the video cache.
    EXPECT_TRUE(fs::exists(run.dir / "data/videofile/眼肌放松.mp4"));
}
