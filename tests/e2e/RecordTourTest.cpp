// The training record through the real program against the reference server: a signed-in child plays
// the relaxation course and a game (with half a minute on the game's settings panel, which does not count),
// then the parent view from the profile centre shows today's minutes, the modules, the last courses and
// the chart, and exports the CSV. A program killed in the middle of a course keeps its first minute.
#include "AppRun.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <thread>

using lt::test::AppRun;
using lt::test::signInByCode;

namespace {

struct Row {
    std::string course;
    double seconds = 0;
    bool hasScore = false;
    int score = 0;
};

/// The record's rows as another reader sees them (a separate, read-only connection); oldest first.
std::vector<Row> readRecord(const std::filesystem::path& file) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT course, active_seconds, score FROM courses ORDER BY id", -1, &q, nullptr) == SQLITE_OK) {
        while (sqlite3_step(q) == SQLITE_ROW) {
            Row r;
            r.course = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            r.seconds = sqlite3_column_double(q, 1);
            r.hasScore = sqlite3_column_type(q, 2) != SQLITE_NULL;
            r.score = sqlite3_column_int(q, 2);
            rows.push_back(r);
        }
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

const std::string kToModules = "press HomeTypeChoice.ButChoice\n"
                               "wait 2\n"
                               "press HomePageView.BtnTrainModule\n"
                               "wait 3\n";

const std::string kRelaxation = "click TrainModule/Modules/Module5\n"
                                "wait 3\n"
                                "expect-scene CourseModule\n"
                                "press CourseModuleItem.BtnStartTrain\n"
                                "wait 4\n"
                                "expect-scene EyeMuscle\n";

} // namespace

TEST(RecordTour, TwoCoursesShowInTheParentViewAndTheExport) {
    AppRun run("record_tour");
    const int rc = run.play("record", signInByCode("13700137031", true) + kToModules + kRelaxation +
        "wait 62\n"
        "press HotUpdateCourse.ButQuitCourse\n"
        "wait 4\n"
        "expect-scene CourseModule\n"
        "expect-log 训练记录：结束\n"
        "press CourseModuleView.BtnBackTrainModule\n"
        "wait 3\n"
        "click TrainModule/Modules/Module1\n"
        "wait 3\n"
        "click CourseModuleCtr/TrainingPanel/CourseList/DurizUved/UnlockState/Start\n"
        "wait 6\n"
        "expect-scene DurizUved\n"
        "click GameCanvas/PanelMain/BtnPlay\n"
        "wait 0.3\n"
        // Half a minute on the settings panel: the game's clock and the record both stand still.
        "click GameCanvas/PanelGame/BtnSettings\n"
        "wait 0.3\n"
        "expect GameCanvas/PanelSet active\n"
        "wait 30\n"
        "click GameCanvas/PanelSet/Card/BtnResume\n"
        "wait 62\n"
        "expect GameCanvas/PanelOver active\n"
        "press HotUpdateCourse.ButQuitCourse\n"
        "wait 4\n"
        "expect-scene CourseModule\n"
        "press CourseModuleView.BtnBackTrainModule\n"
        "wait 3\n"
        "press TrainModuleView.BackHomePage\n"
        "wait 4\n"
        "expect-scene HomePage\n"
        "press HomePageView.BtnMineCenter\n"
        "wait 4\n"
        "expect-scene MineCenter\n"
        "shot " + run.shot("mine_center") + "\n"
        "press TrainingRecordEntry.BtnOpenRecord\n"
        "wait 1\n"
        "expect-scene TrainingRecord\n"
        // 66 s of relaxation and about 69 s of the game (its settings panel left out): 2 minutes.
        "expect-text TrainingRecordView.TextToday 今日训练 2 分钟\n"
        "expect-text TrainingRecordView.TextStreak 连续训练 1 天\n"
        "expect-text TrainingRecordView.TextGoal 每日目标 30 分钟\n"
        "expect-text TrainingRecordView.ModuleRows 脱抑制\n"
        "expect-text TrainingRecordView.ModuleRows 放松训练\n"
        "expect-text TrainingRecordView.ModuleRows 1 分钟\n"
        "expect-text TrainingRecordView.CourseRows 找一找\n"
        "expect-text TrainingRecordView.CourseRows 眼肌放松\n"
        "expect-text TrainingRecordView.CourseRows 100 分\n"
        "expect TrainingRecordView.TextEmpty inactive\n"
        "shot " + run.shot("record") + "\n"
        "press TrainingRecordView.BtnGoalUp\n"
        "wait 0.1\n"
        "expect-text TrainingRecordView.TextGoal 每日目标 35 分钟\n"
        "press TrainingRecordView.BtnExport\n"
        "wait 0.3\n"
        "expect-log 训练记录已导出到：\n"
        "expect-text HotUpdateCtr/Canvas/StatusBar/TextStatusBar 训练记录已导出到：\\n" +
        (run.dir / "data" / "training_record.csv").string() + "\n"
        "press TrainingRecordView.BtnBack\n"
        "wait 4\n"
        "expect-scene MineCenter\n");
    ASSERT_EQ(rc, 0) << run.log();

    const auto rows = readRecord(run.dir / "data" / "training_record.db");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].course, "眼肌放松");
    EXPECT_NEAR(rows[0].seconds, 66, 2);
    EXPECT_FALSE(rows[0].hasScore);
    EXPECT_EQ(rows[1].course, "找一找");
    EXPECT_NEAR(rows[1].seconds, 68.5, 2); // with the settings panel's half minute it would be near 99
    EXPECT_TRUE(rows[1].hasScore);
    EXPECT_EQ(rows[1].score, 100);
    const std::string csv = lt::test::readFile(run.dir / "data" / "training_record.csv");
    EXPECT_NE(csv.find("放松训练,眼肌放松,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("脱抑制,找一找,"), std::string::npos) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
}

TEST(RecordTour, AKillInTheMiddleOfACourseKeepsItsFirstMinute) {
    AppRun run("record_kill");
    const auto db = run.dir / "data" / "training_record.db";
    const pid_t pid = run.start("course", signInByCode("13700137032", true) + kToModules + kRelaxation + "wait 900\n");
    ASSERT_GT(pid, 0);
    // Virtual time runs as fast as the machine allows; watch the file until the first minute is in it.
    // The deadline only guards a broken run: nothing here measures time.
    double kept = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto rows = readRecord(db);
        if (!rows.empty() && rows.back().seconds >= 60) {
            kept = rows.back().seconds;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    EXPECT_EQ(AppRun::finish(pid), -1);
    ASSERT_GE(kept, 60) << run.log();

    const auto rows = readRecord(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].course, "眼肌放松");
    EXPECT_GE(rows[0].seconds, kept);
    const int minutes = int(rows[0].seconds / 60);
    const int rc = run.play("after", "wait 1\n"
                                     "expect-text TrainingRecordView.TextToday 今日训练 " + std::to_string(minutes) + " 分钟\n"
                                     "expect-text TrainingRecordView.CourseRows 眼肌放松\n"
                                     "shot " + run.shot("after_kill") + "\n",
                            {"--scene", "TrainingRecord"});
    ASSERT_EQ(rc, 0) << run.log();
    EXPECT_EQ(run.log().find("damaged"), std::string::npos);
}
