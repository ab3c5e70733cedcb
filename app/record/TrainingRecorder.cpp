/*
 * Tracks one running course between CourseStarted and CourseLeft; a non-zero id_ means its row is
 * open, and scores and time are ignored without one. Advance adds up active time, writes the total
 * once 60 seconds are unwritten and then checks the daily goal.
 */
#include "app/record/TrainingRecorder.h"

#include "engine/storage/Preferences.h"

#include <algorithm>

TrainingRecorder::TrainingRecorder(TrainingRecordStore& store, Clock clock, lt::Preferences* prefs)
    : store_(store), clock_(std::move(clock)), prefs_(prefs) {}

void TrainingRecorder::CourseStarted(const CourseInfo& info) {
    // Must come before the resets below, or the old course's unwritten seconds would be lost.
    CourseLeft();
    CourseRecord r;
    r.module = info.module;
    r.moduleName = info.moduleName;
    r.course = info.course;
    r.scene = info.scene;
    r.grating = info.grating;
    r.start = clock_();
    // The day is fixed at the start, so a course that runs past midnight still counts for the day
    // it began.
    day_ = r.Day();
    dayBefore_ = store_.OnDay(day_);
    active_ = written_ = 0;
    score_.reset();
    id_ = store_.Begin(r);
}

void TrainingRecorder::CourseLeft() {
    if (!id_) return;
    write();
    id_ = 0;
}

void TrainingRecorder::ReportScore(int score) {
    if (!id_) return;
    const bool better = !score_ || score > *score_;
    if (better) score_ = score;
    // A score is rare and small: kept at once, like the best score preference.
    if (better) write();
}

void TrainingRecorder::Advance(double seconds) {
    if (!id_ || seconds <= 0) return;
    active_ += seconds;
    if (active_ - written_ >= kFlushSeconds) write();
    checkGoal();
}

void TrainingRecorder::write() {
    // After a failed write written_ stays behind, so the next Advance tries again with the whole
    // total.
    if (store_.Update(id_, active_, score_)) written_ = active_;
}

int TrainingRecorder::GoalMinutes() const {
    const int goal = prefs_ ? prefs_->getInt(kGoalKey, kDefaultGoalMinutes) : kDefaultGoalMinutes;
    return goal > 0 ? goal : kDefaultGoalMinutes;
}

void TrainingRecorder::SetGoalMinutes(int minutes) {
    if (prefs_) prefs_->setInt(kGoalKey, std::clamp(minutes, 5, 240));
}

std::string TrainingRecorder::GoalTipText(int minutes) {
    return "今天已经训练 " + std::to_string(minutes) + " 分钟啦，真棒！\n让眼睛休息一下吧";
}

void TrainingRecorder::checkGoal() {
    const double goal = GoalMinutes() * 60.0;
    // With a goal of 1800 seconds and 1500 from earlier courses, the tip becomes due at 300 active
    // seconds.
    if (dayBefore_ >= goal || dayBefore_ + active_ < goal) return; // reached earlier, or not yet
    const std::string shown = prefs_ ? prefs_->getString(kGoalTipKey) : tipDay_;
    if (shown == day_) return;
    if (prefs_) prefs_->setString(kGoalTipKey, day_);
    tipDay_ = day_;
    if (Tip) Tip(GoalTipText(GoalMinutes()));
}
