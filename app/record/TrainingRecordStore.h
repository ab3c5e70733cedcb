#pragma once
// The training record on the device: one row per course that ran (module, course, grating, start, active
// seconds, score), on the crash-safe database the preferences use, and the sums the parent view shows.
// Local only: nothing here is sent anywhere.
#include "engine/storage/Database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct CourseRecord {
    std::int64_t id = 0;
    int module = 0;              ///< GameStatic::TainType when the course started
    std::string moduleName;      ///< the module's title ("精细目力", ...)
    std::string course;          ///< the course's Chinese name
    std::string scene;           ///< the course's scene
    std::string grating;         ///< the grating shown (GameStatic::RasterCNName)
    std::string start;           ///< local "YYYY-MM-DD HH:MM:SS"; the course counts for that day
    double activeSeconds = 0;    ///< pauses and settings panels excluded
    std::optional<int> score;    ///< the best score of the course, where the game keeps one

    std::string Day() const { return start.substr(0, 10); }
};

struct DaySeconds {
    std::string day; ///< "YYYY-MM-DD"
    double seconds = 0;
};

struct ModuleSeconds {
    int module = 0;
    std::string moduleName;
    double seconds = 0;
};

class TrainingRecordStore {
public:
    /// Opens (or creates) the record at `file`; never fails (a damaged file is moved aside, see Database).
    static std::unique_ptr<TrainingRecordStore> Open(const std::filesystem::path& file);

    /// Adds a course that starts now (its active seconds and score as given); returns its id (0 on failure).
    std::int64_t Begin(const CourseRecord& record);
    /// Writes a running course's active seconds and score; one committed statement.
    bool Update(std::int64_t id, double activeSeconds, std::optional<int> score);

    /// Every course, oldest first (the export).
    std::vector<CourseRecord> All() const;
    /// The newest `count` courses, newest first.
    std::vector<CourseRecord> Last(int count) const;
    /// Active seconds of each of the `days` days ending with `today`, oldest first, days without training
    /// included with 0.
    std::vector<DaySeconds> PerDay(const std::string& today, int days) const;
    /// Active seconds of one day.
    double OnDay(const std::string& day) const;
    /// Days in a row with training, ending today, or yesterday while today has none yet (the streak is not
    /// broken before the day is over).
    int Streak(const std::string& today) const;
    /// Active seconds per module, most first.
    std::vector<ModuleSeconds> PerModule() const;

    const lt::Database& database() const { return *db_; }

private:
    TrainingRecordStore() = default;
    std::vector<CourseRecord> select(const std::string& tail, int limit) const;

    std::unique_ptr<lt::Database> db_;
    lt::SqlStatement insert_; // after db_: finalized before it closes
    lt::SqlStatement update_;
};
