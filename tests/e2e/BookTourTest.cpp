// The picture books through the real program: from the home page to the picture-book module's course list,
// each book opened from its course; the narration turns the pages and pauses for the child, the child
// resumes, watches the video with the grating in front, goes back to listening, and the book ends on the
// story choice; leaving the course returns to the course list.
#include "AppRun.h"

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {
const std::string kPages = "Book/AudioPlayer/AudioChoose/";

std::string toBooks() {
    return "press HomePageView.BtnTrainModule\n"
           "wait 3\n"
           "click TrainModule/Modules/Module8\n"
           "wait 3\n"
           "expect-scene CourseModule\n"
           "expect-text CourseModuleView.TitleText 绘本故事\n";
}
} // namespace

TEST(BookTour, EachBookFromItsCourseNarrationPagesPauseVideoAndEnd) {
    AppRun run("books");
    const std::string ugly = kPages + "丑小鸭/";
    ASSERT_EQ(run.play("ugly", signInByCode("13600136000", true) +
                                   "press HomeTypeChoice.ButChoice\n"
                                   "wait 2\n" + toBooks() +
                                   "shot " + run.shot("courses") + "\n"
                                   "press CourseModuleItem.BtnStartTrain\n"
                                   "wait 4\n"
                                   "expect-scene AFTUglyDuckling\n"
                                   "expect Book/MainPanel active\n"
                                   "shot " + run.shot("ugly_main") + "\n"
                                   "press PictureBookCtr.ButtonStart\n"
                                   "wait 0.5\n"
                                   "shot " + run.shot("ugly_choose") + "\n"
                                   "click Book/ChoosePanel/Stories/丑小鸭\n"
                                   "wait 3\n"
                                   "expect Book/AudioPlayer active\n"
                                   "expect " + ugly + "Page0 active\n"
                                   "shot " + run.shot("ugly_page0") + "\n"
                                   "wait 18\n"
                                   "expect " + ugly + "Page2 active\n"
                                   "expect " + ugly + "Page1 inactive\n"
                                   "shot " + run.shot("ugly_page2") + "\n"
                                   // The fourth page turns at about 29 s and holds the narration there.
                                   "wait 30\n"
                                   "expect " + ugly + "Page3 active\n"
                                   "expect " + ugly + "Page4 inactive\n"
                                   "expect Book/AudioPlayer active\n"
                                   "shot " + run.shot("ugly_paused") + "\n"
                                   "press PictureBookCtr.AudioUnPause\n"
                                   "wait 10\n"
                                   "expect " + ugly + "Page4 active\n"
                                   "press PictureBookCtr.ButtonVideo\n"
                                   "wait 3\n"
                                   "expect Book/VideoPlayer active\n"
                                   "shot " + run.shot("ugly_video") + "\n"
                                   "press PictureBookCtr.ButtonAudio\n"
                                   "wait 0.5\n"
                                   "expect Book/VideoPlayer inactive\n"
                                   "expect Book/AudioPlayer active\n"
                                   "wait 25\n"
                                   // The end: the scene again, on the story choice.
                                   "expect-scene AFTUglyDuckling\n"
                                   "expect Book/ChoosePanel active\n"
                                   "expect Book/MainPanel inactive\n"
                                   "press HotUpdateCourse.ButQuitCourse\n"
                                   "wait 4\n"
                                   "expect-scene CourseModule\n"
                                   // The second course of the list: the other book.
                                   "tap 768 1072\n"
                                   "wait 4\n"
                                   "expect-scene FTSnowWhite\n"
                                   "expect Book/MainPanel active\n"
                                   "shot " + run.shot("snow_main") + "\n"
                                   "press PictureBookCtr.ButtonStart\n"
                                   "wait 0.5\n"
                                   "click Book/ChoosePanel/Stories/白雪公主\n"
                                   "wait 14\n"
                                   "expect " + kPages + "白雪公主/Page1 active\n"
                                   "expect " + kPages + "白雪公主/Page0 inactive\n"
                                   "shot " + run.shot("snow_page1") + "\n"
                                   "press HotUpdateCourse.ButQuitCourse\n"
                                   "wait 4\n"
                                   "expect-scene CourseModule\n"),
              0)
        << run.log();
    EXPECT_NE(run.log().find("下载音频文件:"), std::string::npos);
}
