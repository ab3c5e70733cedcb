// The recorder over a real store: a course's row from its start, its active time written after each full
// minute and at its end (a second connection reads what a restart would), the best score, a new course
// ending the one before, and the daily goal's tip once a day.
#include "app/record/TrainingRecorder.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct TrainingRecorderTest : ::testing::Test {
    lt::test::TempDir dir;
    std::string now = "2024-05-01 18:00:00";
    std::unique_ptr<TrainingRecordStore> store = TrainingRecordStore::Open(dir.path() / "r.db");
    std::unique_ptr<lt::Preferences> prefs = lt::Preferences::open(dir.path() / "prefs.db");
    TrainingRecorder recorder{*store, [this] { return now; }, prefs.get()};
    std::vector<std::string> tips;

    void SetUp() override { recorder.Tip = [this](const std::string& t) { tips.push_back(t); }; }

    /// What a restarted app would read: the file through a connection of its own.
    double storedSeconds() {
        auto other = TrainingRecordStore::Open(dir.path() / "r.db");
        const auto last = other->Last(1);
        return last.empty() ? -1 : last[0].activeSeconds;
    }
    void advance(double seconds, double step = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += step) recorder.Advance(step);
    }
};

CourseInfo info(const std::string& course) { return {0, "精细目力", course, "WhackMole", "粗光栅"}; }

TEST_F(TrainingRecorderTest, ActiveTimeIsWrittenEachFullMinuteAndAtTheEnd) {
    recorder.Advance(30); // no course: nothing
    recorder.CourseStarted(info("打地鼠"));
    EXPECT_DOUBLE_EQ(storedSeconds(), 0); // the row exists from the start
    advance(59.5);
    EXPECT_DOUBLE_EQ(storedSeconds(), 0);
    advance(0.6);
    EXPECT_NEAR(storedSeconds(), 60, 0.05);
    advance(59);
    EXPECT_NEAR(storedSeconds(), 60, 0.05); // a kill now loses less than a minute
    advance(1.1);
    EXPECT_NEAR(storedSeconds(), 120, 0.05);
    advance(15);
    recorder.CourseLeft();
    EXPECT_NEAR(storedSeconds(), 135.2, 0.05); // every second counted, the last ones too
    EXPECT_FALSE(recorder.Running());
    recorder.Advance(100); // after the end nothing more is counted
    EXPECT_NEAR(storedSeconds(), 135.2, 0.05);
    const auto row = store->Last(1).at(0);
    EXPECT_EQ(row.start, "2024-05-01 18:00:00");
    EXPECT_EQ(row.course, "打地鼠");
    EXPECT_EQ(row.grating, "粗光栅");
}

TEST_F(TrainingRecorderTest, TheBestScoreIsKeptAndANewCourseEndsTheOneBefore) {
    recorder.ReportScore(5); // no course
    recorder.CourseStarted(info("第一"));
    recorder.ReportScore(8);
    recorder.ReportScore(3);
    advance(10);
    now = "2024-05-01 18:05:00";
    recorder.CourseStarted(info("第二")); // without a quit in between
    advance(5);
    recorder.CourseLeft();
    const auto all = store->All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].course, "第一");
    EXPECT_EQ(all[0].score, 8);
    EXPECT_NEAR(all[0].activeSeconds, 10, 0.05);
    EXPECT_FALSE(all[1].score.has_value());
    EXPECT_NEAR(all[1].activeSeconds, 5, 0.05);
}

TEST_F(TrainingRecorderTest, TheGoalTipShowsOnceADayWhenTodaysTotalReachesIt) {
    EXPECT_EQ(recorder.GoalMinutes(), 30);
    recorder.SetGoalMinutes(10);
    EXPECT_EQ(recorder.GoalMinutes(), 10);
    recorder.SetGoalMinutes(1);
    EXPECT_EQ(recorder.GoalMinutes(), 5); // kept sensible
    recorder.SetGoalMinutes(10);

    recorder.CourseStarted(info("一"));
    recorder.Advance(400);
    recorder.CourseLeft();
    EXPECT_TRUE(tips.empty());
    recorder.CourseStarted(info("二")); // today's 400 s carry over into the goal
    recorder.Advance(199);
    EXPECT_TRUE(tips.empty());
    recorder.Advance(1);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], TrainingRecorder::GoalTipText(10));
    recorder.Advance(600);
    recorder.CourseLeft();
    recorder.CourseStarted(info("三"));
    recorder.Advance(600);
    EXPECT_EQ(tips.size(), 1u); // once a day, also after a restart (the day is a preference)
    EXPECT_EQ(prefs->getString(TrainingRecorder::kGoalTipKey), "2024-05-01");
    recorder.CourseLeft();

    now = "2024-05-02 08:00:00";
    recorder.CourseStarted(info("次日"));
    recorder.Advance(601);
    EXPECT_EQ(tips.size(), 2u);
}

} // namespace
