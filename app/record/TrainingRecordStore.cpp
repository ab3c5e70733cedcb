/*
 * Keeps one table row per course and answers the view's questions with SQL over it. Begin inserts
 * the row and hands out its id; Update then overwrites that row's seconds with a running total,
 * not an increment. Each row carries its day beside the start text, and since YYYY-MM-DD text
 * sorts in date order, day ranges are plain string comparisons. The insert and update are prepared
 * once and reset before each use, while the queries are prepared per call.
 */
#include "app/record/TrainingRecordStore.h"

#include "app/record/RecordDays.h"

#include <map>
#include <set>

namespace {
// The score column alone may be NULL, which stands for a course without a score.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS courses(id INTEGER PRIMARY KEY AUTOINCREMENT, module INTEGER NOT NULL,"
    " module_name TEXT NOT NULL, course TEXT NOT NULL, scene TEXT NOT NULL, grating TEXT NOT NULL,"
    " start TEXT NOT NULL, day TEXT NOT NULL, active_seconds REAL NOT NULL DEFAULT 0, score INTEGER);"
    "CREATE INDEX IF NOT EXISTS courses_day ON courses(day)";
// select() reads the columns by position, from id at 0 to score at 8, so a change of order here
// must be made there too.
constexpr const char* kColumns = "SELECT id, module, module_name, course, scene, grating, start, active_seconds, score FROM courses";
} // namespace

std::unique_ptr<TrainingRecordStore> TrainingRecordStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<TrainingRecordStore> s(new TrainingRecordStore());
    s->db_ = lt::Database::open(file, kSchema, nullptr, "Training record");
    s->insert_ = s->db_->prepare("INSERT INTO courses(module, module_name, course, scene, grating, start, day,"
                                 " active_seconds, score) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    s->update_ = s->db_->prepare("UPDATE courses SET active_seconds = ?2, score = ?3 WHERE id = ?1");
    return s;
}

std::int64_t TrainingRecordStore::Begin(const CourseRecord& r) {
    if (!insert_) return 0;
    insert_.reset()
        .bind(1, r.module)
        .bind(2, r.moduleName)
        .bind(3, r.course)
        .bind(4, r.scene)
        .bind(5, r.grating)
        .bind(6, r.start)
        .bind(7, r.Day())
        .bind(8, r.activeSeconds);
    if (r.score) insert_.bind(9, *r.score);
    if (!insert_.run()) return 0;
    // last_insert_rowid() belongs to the connection, so it is read before anything else inserts
    // through db_.
    lt::SqlStatement id = db_->prepare("SELECT last_insert_rowid()");
    return id.step() ? id.getInt(0) : 0;
}

bool TrainingRecordStore::Update(std::int64_t id, double activeSeconds, std::optional<int> score) {
    // AUTOINCREMENT ids start at 1, so 0 is free to mean a Begin that failed.
    if (!update_ || id <= 0) return false;
    update_.reset().bind(1, id).bind(2, activeSeconds);
    if (score) update_.bind(3, *score);
    return update_.run();
}

std::vector<CourseRecord> TrainingRecordStore::select(const std::string& tail, int limit) const {
    std::vector<CourseRecord> out;
    lt::SqlStatement q = db_->prepare(std::string(kColumns) + tail);
    // A negative limit tells that the tail has no ?1 to bind.
    if (limit >= 0) q.bind(1, limit);
    while (q.step()) {
        CourseRecord r;
        r.id = q.getInt(0);
        r.module = int(q.getInt(1));
        r.moduleName = q.getText(2);
        r.course = q.getText(3);
        r.scene = q.getText(4);
        r.grating = q.getText(5);
        r.start = q.getText(6);
        r.activeSeconds = q.getDouble(7);
        if (!q.isNull(8)) r.score = int(q.getInt(8));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<CourseRecord> TrainingRecordStore::All() const { return select(" ORDER BY start, id", -1); }

std::vector<CourseRecord> TrainingRecordStore::Last(int count) const {
    // SQLite takes a negative LIMIT as no limit at all, so a negative count is turned into 0 rows.
    return select(" ORDER BY start DESC, id DESC LIMIT ?1", count < 0 ? 0 : count);
}

std::vector<DaySeconds> TrainingRecordStore::PerDay(const std::string& today, int days) const {
    std::vector<DaySeconds> out;
    if (days <= 0 || !RecordDays::Parse(today)) return out;
    // Both ends count: 30 days ending 2024-03-30 begin 29 days earlier, on 2024-03-01.
    const std::string first = RecordDays::Add(today, -(days - 1));
    std::map<std::string, double> sums;
    lt::SqlStatement q = db_->prepare("SELECT day, SUM(active_seconds) FROM courses WHERE day >= ?1 AND day <= ?2 GROUP BY day");
    q.bind(1, first).bind(2, today);
    while (q.step()) sums[q.getText(0)] = q.getDouble(1);
    // GROUP BY gives no row for a day without courses, so the loop walks the calendar instead of
    // the result and fills the gaps with 0.
    for (int i = 0; i < days; ++i) {
        const std::string day = RecordDays::Add(first, i);
        out.push_back({day, sums.count(day) ? sums[day] : 0.0});
    }
    return out;
}

double TrainingRecordStore::OnDay(const std::string& day) const {
    // SUM over no rows is NULL; COALESCE makes it 0.
    lt::SqlStatement q = db_->prepare("SELECT COALESCE(SUM(active_seconds), 0) FROM courses WHERE day = ?1");
    q.bind(1, day);
    return q.step() ? q.getDouble(0) : 0.0;
}

int TrainingRecordStore::Streak(const std::string& today) const {
    const auto last = RecordDays::Parse(today);
    if (!last) return 0;
    std::set<long> trained;
    // HAVING drops days whose courses add up to 0 seconds, so merely opening a course does not
    // extend the streak.
    lt::SqlStatement q = db_->prepare("SELECT day FROM courses WHERE day <= ?1 GROUP BY day HAVING SUM(active_seconds) > 0");
    q.bind(1, today);
    while (q.step())
        if (auto d = RecordDays::Parse(q.getText(0))) trained.insert(*d);
    // With training on the 3rd, 4th and 5th the streak is 3 on the 5th, still 3 on the 6th before
    // any training, and 0 on the 7th.
    long day = trained.count(*last) ? *last : *last - 1;
    int streak = 0;
    while (trained.count(day)) {
        ++streak;
        --day;
    }
    return streak;
}

std::vector<ModuleSeconds> TrainingRecordStore::PerModule() const {
    std::vector<ModuleSeconds> out;
    // The latest title of each module number names it (titles are fixed, but an older row may be odd).
    lt::SqlStatement q = db_->prepare(
        "SELECT module, (SELECT module_name FROM courses c2 WHERE c2.module = c.module ORDER BY id DESC LIMIT 1),"
        " SUM(active_seconds) AS total FROM courses c GROUP BY module ORDER BY total DESC, module");
    while (q.step()) out.push_back({int(q.getInt(0)), q.getText(1), q.getDouble(2)});
    return out;
}
