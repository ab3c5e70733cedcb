#pragma once
// The parent view of the training record (built-in scene "TrainingRecord", opened from the profile
// centre): today's minutes against the daily goal, the streak of days, minutes per day of the last 30
// days as a bar chart, minutes per module, the last courses with their scores, and the CSV export.
// Rows and bars are copies of the scene's inactive templates, filled when the view starts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace lt {
class SceneObject;
class Text;
} // namespace lt

class TrainingRecordView final : public lt::Component {
public:
    lt::Handle<lt::Text> TextToday;       ///< "今日训练 N 分钟"
    lt::Handle<lt::Text> TextStreak;      ///< "连续训练 N 天"
    lt::Handle<lt::Text> TextGoal;        ///< "每日目标 N 分钟"
    lt::Handle<lt::SceneObject> GoalFill; ///< today's share of the goal; full width is the track's
    lt::Handle<lt::Text> TextChartMax;    ///< the chart's scale: "最多 N 分钟"
    lt::Handle<lt::SceneObject> Bars;     ///< one bar per day, oldest on the left
    lt::Handle<lt::SceneObject> BarTemplate;
    lt::Handle<lt::SceneObject> DayLabels;
    lt::Handle<lt::SceneObject> DayLabelTemplate;
    lt::Handle<lt::SceneObject> ModuleRows;
    lt::Handle<lt::SceneObject> ModuleRowTemplate; ///< children: name, minutes, bar
    lt::Handle<lt::SceneObject> CourseRows;
    lt::Handle<lt::SceneObject> CourseRowTemplate; ///< children: course, detail, score
    lt::Handle<lt::SceneObject> TextEmpty;         ///< shown while nothing is recorded
    int ModuleRowCount = 4;
    int CourseRowCount = 5;

    static constexpr int kDays = 30;

    static void describe(lt::TypeBuilder<TrainingRecordView>& t);
    void start() override;

    /// Fills every part from the store (today by the device's date).
    void Refresh();
    void BtnBack();
    void BtnGoalDown();
    void BtnGoalUp();
    void BtnExport();

    /// Whole minutes of `seconds`, rounded down (what every label of the view shows).
    static int Minutes(double seconds);

private:
    void fillSummary(const std::string& today);
    void fillChart(const std::string& today);
    void fillModules();
    void fillCourses();
};

/// The profile centre's button into the parent view.
class TrainingRecordEntry final : public lt::Component {
public:
    static void describe(lt::TypeBuilder<TrainingRecordEntry>& t);
    void BtnOpenRecord();
};
