#pragma once
// Records the course that is running: a row when it starts, its active seconds written after every full
// minute of activity and when it ends, so a killed process loses less than the last minute. Active time
// is what the caller hands to Advance (the frame loop's unscaled time outside pauses and settings panels).
// Also shows the day's one gentle tip when the daily goal is reached.
#include "app/record/TrainingRecordStore.h"

#include <functional>
#include <optional>
#include <string>

namespace lt {
class Preferences;
}

struct CourseInfo {
    int module = 0;
    std::string moduleName;
    std::string course;
    std::string scene;
    std::string grating;
};

class TrainingRecorder {
public:
    /// The local time now as "YYYY-MM-DD HH:MM:SS".
    using Clock = std::function<std::string()>;
    /// Active seconds between two writes of a running course.
    static constexpr double kFlushSeconds = 60;
    /// The daily goal in minutes: preference "TrainingRecord_DailyGoal" (default 30).
    static constexpr const char* kGoalKey = "TrainingRecord_DailyGoal";
    static constexpr int kDefaultGoalMinutes = 30;
    /// The day ("YYYY-MM-DD") the goal tip was last shown, so it shows once a day.
    static constexpr const char* kGoalTipKey = "TrainingRecord_GoalTipDay";

    /// `prefs` may be null (goal 30, tip state not kept).
    TrainingRecorder(TrainingRecordStore& store, Clock clock, lt::Preferences* prefs);

    /// A course starts (a running one is ended first).
    void CourseStarted(const CourseInfo& info);
    /// The running course ends: its last write. Nothing when none runs.
    void CourseLeft();
    /// A score of the running course; the best one is kept.
    void ReportScore(int score);
    /// Adds active seconds to the running course; writes when a full minute has gathered since the last
    /// write, and shows the goal tip when today's total reaches the goal.
    void Advance(double seconds);

    bool Running() const { return id_ != 0; }
    double ActiveSeconds() const { return active_; }
    std::int64_t CourseId() const { return id_; }

    int GoalMinutes() const;
    /// Sets the goal (kept between 5 and 240 minutes).
    void SetGoalMinutes(int minutes);

    /// Where the goal tip goes (the status bar in the running app).
    std::function<void(const std::string&)> Tip;
    /// The goal tip's text for a goal of `minutes`.
    static std::string GoalTipText(int minutes);

private:
    void write();
    void checkGoal();

    TrainingRecordStore& store_;
    Clock clock_;
    lt::Preferences* prefs_;
    std::int64_t id_ = 0;
    std::string day_;
    double active_ = 0;
    double written_ = 0;
    std::optional<int> score_;
    double dayBefore_ = 0; ///< today's seconds of other courses, read at start (the goal check)
    std::string tipDay_;   ///< without preferences: the day the tip was shown in this process
};
