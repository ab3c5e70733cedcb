// The training record's store on real SQLite in a temporary folder: rows written and read back after a
// reopen, the sums per day over the last 30 days and the streak across day, month and year boundaries,
// the per-module sums and the last courses.
#include "app/record/RecordDays.h"
#include "app/record/TrainingRecordStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Runs TrainingRecordStore on a database file in a temporary folder, and RecordDays on plain
// strings. Rows built by this helper go in through Begin and come back through the store's queries
// as single courses or as sums per day and module. Starts are zero-padded text from year to
// second, so comparing them as strings orders them by time. The tests pass in their own "today"
// and never read the clock.
CourseRecord course(const std::string& start, double seconds, int module = 0, const std::string& name = "课程") {
    CourseRecord r;
    r.module = module;
    r.moduleName = "模块" + std::to_string(module);
    r.course = name;
    r.scene = "Scene" + std::to_string(module);
    r.grating = "粗光栅";
    r.start = start;
    r.activeSeconds = seconds;
    return r;
}

TEST(RecordDays, CalendarDatesOnlyAndArithmeticAcrossBoundaries) {
    EXPECT_FALSE(RecordDays::Parse("2023-02-29"));
    EXPECT_FALSE(RecordDays::Parse("2024-13-01"));
    EXPECT_FALSE(RecordDays::Parse("2024-1-01"));
    EXPECT_FALSE(RecordDays::Parse("2024-01-01T10"));
    EXPECT_TRUE(RecordDays::Parse("2024-02-29 23:59:59"));
    EXPECT_EQ(RecordDays::Add("2024-03-01", -1), "2024-02-29");
    EXPECT_EQ(RecordDays::Add("2023-03-01", -1), "2023-02-28");
    EXPECT_EQ(RecordDays::Add("2023-12-31", 1), "2024-01-01");
    // Stepping back from 1970-01-01 checks that dates before the Unix epoch work as well.
    EXPECT_EQ(RecordDays::Add("1970-01-01", -1), "1969-12-31");
    EXPECT_EQ(RecordDays::Short("2024-03-05 08:00:00"), "3/5");
}

TEST(TrainingRecordStore, RowsAreWrittenUpdatedAndReadAfterAReopen) {
    lt::test::TempDir dir;
    const auto file = dir.path() / "training_record.db";
    std::int64_t id = 0;
    {
        // The block ends this store's life before the file is opened again, so the rows read below
        // come from disk and not from the object that wrote them.
        auto store = TrainingRecordStore::Open(file);
        id = store->Begin(course("2024-05-01 09:00:00", 0, 3, "弹球, \"救援\""));
        ASSERT_GT(id, 0);
        EXPECT_TRUE(store->Update(id, 61.5, 12));
        // Update replaces the values and does not add to them: 61.5 and then 125 leaves 125, with
        // the score going from 12 to 30.
        EXPECT_TRUE(store->Update(id, 125.0, 30));
        EXPECT_FALSE(store->Update(0, 1, std::nullopt)); // no course
    }
    auto store = TrainingRecordStore::Open(file);
    EXPECT_FALSE(store->database().movedAside());
    const auto all = store->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].id, id);
    EXPECT_EQ(all[0].course, "弹球, \"救援\"");
    EXPECT_EQ(all[0].grating, "粗光栅");
    EXPECT_EQ(all[0].Day(), "2024-05-01");
    EXPECT_DOUBLE_EQ(all[0].activeSeconds, 125.0);
    EXPECT_EQ(all[0].score, 30);
    // A course without a score keeps none.
    const auto second = store->Begin(course("2024-05-01 10:00:00", 0));
    store->Update(second, 10, std::nullopt);
    EXPECT_FALSE(store->Last(1).at(0).score.has_value());
}

// One row of the table below: the courses to store, the day taken as today and the expected
// results. Each case gets its own database, so cases cannot influence each other.
struct DayCase {
    const char* what;
    std::vector<std::pair<std::string, double>> rows; // start, seconds
    std::string today;
    // Consecutive days with active time, counted back from today, or from yesterday while today
    // has none yet.
    int streak;
    std::vector<std::pair<std::string, double>> days; // some days of PerDay(today, 30) and their seconds
};

TEST(TrainingRecordStore, PerDaySumsAndStreakAcrossDayBoundaries) {
    const std::vector<DayCase> cases = {
        {"a second before and at midnight are two days (leap day)",
         {{"2024-02-29 23:59:59", 60}, {"2024-03-01 00:00:00", 120}, {"2024-03-01 23:59:59", 30}},
         "2024-03-01", 2, {{"2024-02-29", 60}, {"2024-03-01", 150}, {"2024-02-28", 0}}},
        {"no training yet today: the streak ends yesterday (across the year)",
         {{"2023-12-31 23:59:59", 60}, {"2024-01-01 00:00:00", 60}},
         "2024-01-02", 2, {{"2023-12-31", 60}, {"2024-01-01", 60}, {"2024-01-02", 0}}},
        {"a day missed breaks the streak",
         {{"2024-01-01 10:00:00", 60}, {"2024-01-03 10:00:00", 60}},
         "2024-01-03", 1, {{"2024-01-02", 0}}},
        {"two days missed: no streak",
         {{"2024-01-01 10:00:00", 60}},
         "2024-01-03", 0, {{"2024-01-01", 60}}},
        {"a course with no active time does not count as a day of training",
         {{"2024-06-10 10:00:00", 0}, {"2024-06-09 10:00:00", 40}},
         "2024-06-10", 1, {{"2024-06-10", 0}, {"2024-06-09", 40}}},
        {"the window is 30 days: the 31st day back is out, a later clock's rows too",
         {{"2024-03-01 12:00:00", 600}, {"2024-03-02 00:00:00", 60}, {"2024-04-01 00:00:00", 60}},
         "2024-03-31", 0, {{"2024-03-02", 60}}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.what);
        lt::test::TempDir dir;
        auto store = TrainingRecordStore::Open(dir.path() / "r.db");
        // Begin stores the active seconds it is given, so a case needs no Update.
        for (const auto& [start, seconds] : c.rows) store->Begin(course(start, seconds));
        EXPECT_EQ(store->Streak(c.today), c.streak);
        const auto perDay = store->PerDay(c.today, 30);
        // Days without a row are returned with 0 seconds, so there are 30 entries whatever was
        // stored, oldest first.
        ASSERT_EQ(perDay.size(), 30u);
        EXPECT_EQ(perDay.back().day, c.today);
        // Both ends count, hence 29 and not 30: for 2024-03-31 the window starts on 2024-03-02,
        // which leaves out the 600 s of 1 March.
        EXPECT_EQ(perDay.front().day, RecordDays::Add(c.today, -29));
        double total = 0;
        for (const auto& d : perDay) total += d.seconds;
        // The expected total is worked out again from the raw rows, so a row that is lost, counted
        // twice or taken from outside the window shows up even on a day the case does not list.
        double inWindow = 0;
        for (const auto& [start, seconds] : c.rows)
            if (start.substr(0, 10) >= perDay.front().day && start.substr(0, 10) <= c.today) inWindow += seconds;
        EXPECT_DOUBLE_EQ(total, inWindow);
        for (const auto& [day, seconds] : c.days) {
            auto it = std::find_if(perDay.begin(), perDay.end(), [&](const DaySeconds& d) { return d.day == day; });
            // Stops here if the day is not in the window, because the next line dereferences the
            // iterator.
            ASSERT_NE(it, perDay.end()) << day;
            EXPECT_DOUBLE_EQ(it->seconds, seconds) << day;
            EXPECT_DOUBLE_EQ(store->OnDay(day), seconds) << day;
        }
    }
}

TEST(TrainingRecordStore, ModulesByTimeAndTheLastCoursesNewestFirst) {
    lt::test::TempDir dir;
    auto store = TrainingRecordStore::Open(dir.path() / "r.db");
    store->Begin(course("2024-05-01 09:00:00", 100, 5, "放松"));
    store->Begin(course("2024-05-02 09:00:00", 300, 0, "打地鼠"));
    store->Begin(course("2024-05-03 09:00:00", 50, 5, "放松"));
    store->Begin(course("2024-05-03 09:00:00", 10, 2, "合成")); // same start: the later row is newer
    // Module 5 adds up to 100 + 50 = 150 s and so comes after module 0 with 300 s, although it has
    // more courses and was stored first.
    const auto modules = store->PerModule();
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[0].module, 0);
    EXPECT_DOUBLE_EQ(modules[0].seconds, 300);
    EXPECT_EQ(modules[1].module, 5);
    EXPECT_EQ(modules[1].moduleName, "模块5");
    EXPECT_DOUBLE_EQ(modules[1].seconds, 150);
    const auto last = store->Last(3);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[0].course, "合成");
    EXPECT_EQ(last[1].course, "放松");
    EXPECT_EQ(last[2].course, "打地鼠");
    // All runs the other way round from Last, with the oldest course in front.
    EXPECT_EQ(store->All().front().course, "放松");
    EXPECT_TRUE(store->Last(0).empty());
}

} // namespace
