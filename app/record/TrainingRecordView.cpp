/*
 * Fills the parent view from the record store and handles its buttons. Refresh takes today's date
 * once and hands it to the summary and the chart, so both show the same day even when midnight
 * passes in between. Bars, labels and rows are template copies reused by position: copyAt finds or
 * makes the index-th one and hideFrom switches off the rest, so a shorter list leaves no stale
 * entries. The goal buttons change the goal through the recorder and then refresh everything.
 */
#include "app/record/TrainingRecordView.h"

#include "app/core/OtherTool.h"
#include "app/core/ScenesUtility.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/record/RecordDays.h"
#include "app/record/TrainingRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr lt::Color kToday = lt::Color::hex(0xFF8A3D);
constexpr lt::Color kDay = lt::Color::hex(0x4DB6F0);
constexpr lt::Color kGoalMet = lt::Color::hex(0x7ED67A);
constexpr lt::Color kNone = lt::Color::hex(0xFFE3C2);

/// The index-th copy of `tpl` under `parent` (made when missing), active. The template is a child of
/// `parent` itself: copies come after it.
lt::SceneObject* copyAt(lt::Engine& engine, lt::SceneObject& parent, const lt::SceneObject& tpl, std::size_t index) {
    // Every child except the template counts as a copy, so the parent must hold nothing else. With
    // the template as child 0, index 2 is child 3.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        lt::SceneObject* c = parent.child(i);
        if (c == &tpl) continue;
        if (seen++ == index) {
            c->setActive(true);
            return c;
        }
    }
    lt::SceneObject* r = engine.instantiate(tpl, &parent);
    // The scene's templates are inactive, so a fresh copy is switched on explicitly.
    if (r) r->setActive(true);
    return r;
}

/// Copies of `tpl` under `parent` from the index-th on are hidden (left from a longer list shown before).
void hideFrom(lt::SceneObject& parent, const lt::SceneObject& tpl, std::size_t first) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        lt::SceneObject* c = parent.child(i);
        // The template test comes first, so the counter moves for copies only and the template
        // keeps its own state.
        if (c != &tpl && seen++ >= first) c->setActive(false);
    }
}

/// A list row: a copy of `tpl` placed `index` row heights below the top of its parent.
lt::SceneObject* row(lt::Engine& engine, lt::SceneObject& parent, const lt::SceneObject& tpl, std::size_t index) {
    lt::SceneObject* r = copyAt(engine, parent, tpl, index);
    // Only y is set here. With a row height of 60, row 0 sits at 0 and row 2 at -120, as y grows
    // upwards.
    if (r)
        if (auto* rt = r->getComponent<lt::RectTransform>()) rt->anchoredPosition.y = -rt->sizeDelta.y * float(index);
    return r;
}


// Does nothing when the row, the child or its Text is missing, so callers can pass the result of
// row() unchecked.
void setText(lt::SceneObject* o, std::size_t child, const std::string& text) {
    if (o && child < o->childCount())
        if (auto* t = o->child(child)->getComponent<lt::Text>()) t->text = text;
}

std::string today() { return RecordDays::LocalNow().substr(0, 10); }
} // namespace

void TrainingRecordView::describe(lt::TypeBuilder<TrainingRecordView>& t) {
    t.field("TextToday", &TrainingRecordView::TextToday)
        .field("TextStreak", &TrainingRecordView::TextStreak)
        .field("TextGoal", &TrainingRecordView::TextGoal)
        .field("GoalFill", &TrainingRecordView::GoalFill)
        .field("TextChartMax", &TrainingRecordView::TextChartMax)
        .field("Bars", &TrainingRecordView::Bars)
        .field("BarTemplate", &TrainingRecordView::BarTemplate)
        .field("DayLabels", &TrainingRecordView::DayLabels)
        .field("DayLabelTemplate", &TrainingRecordView::DayLabelTemplate)
        .field("ModuleRows", &TrainingRecordView::ModuleRows)
        .field("ModuleRowTemplate", &TrainingRecordView::ModuleRowTemplate)
        .field("CourseRows", &TrainingRecordView::CourseRows)
        .field("CourseRowTemplate", &TrainingRecordView::CourseRowTemplate)
        .field("TextEmpty", &TrainingRecordView::TextEmpty)
        .field("ModuleRowCount", &TrainingRecordView::ModuleRowCount)
        .field("CourseRowCount", &TrainingRecordView::CourseRowCount);
    t.method("Refresh", &TrainingRecordView::Refresh)
        .method("BtnBack", &TrainingRecordView::BtnBack)
        .method("BtnGoalDown", &TrainingRecordView::BtnGoalDown)
        .method("BtnGoalUp", &TrainingRecordView::BtnGoalUp)
        .method("BtnExport", &TrainingRecordView::BtnExport);
}

// The 1e-9 keeps a sum that rounding left a hair below a full minute: 119.99999999 seconds give 2
// minutes, 119 give 1. Zero and negative input give 0.
int TrainingRecordView::Minutes(double seconds) { return seconds > 0 ? int(std::floor(seconds / 60.0 + 1e-9)) : 0; }

void TrainingRecordView::start() { Refresh(); }

void TrainingRecordView::Refresh() {
    // This check also covers the fill methods, which use the record without testing it again.
    if (!TrainingRecord::Of(engine())) return;
    const std::string day = today();
    fillSummary(day);
    fillChart(day);
    fillModules();
    fillCourses();
}

void TrainingRecordView::fillSummary(const std::string& day) {
    TrainingRecord& record = *TrainingRecord::Of(engine());
    const int minutes = Minutes(record.Store().OnDay(day));
    const int goal = record.Recorder().GoalMinutes();
    if (lt::Text* t = TextToday.get()) t->text = "今日训练 " + std::to_string(minutes) + " 分钟";
    if (lt::Text* t = TextStreak.get()) t->text = "连续训练 " + std::to_string(record.Store().Streak(day)) + " 天";
    if (lt::Text* t = TextGoal.get()) t->text = "每日目标 " + std::to_string(goal) + " 分钟";
    if (lt::SceneObject* fill = GoalFill.get()) {
        auto* rt = fill->getComponent<lt::RectTransform>();
        auto* track = fill->parent() ? fill->parent()->getComponent<lt::RectTransform>() : nullptr;
        // GoalMinutes() is at least 1, so the division is defined. On a track 600 wide, 15 of 30
        // minutes give a fill of 300; past the goal it stays at the track's width.
        if (rt && track) rt->sizeDelta.x = track->sizeDelta.x * std::min(1.f, float(minutes) / float(goal));
        if (auto* image = fill->getComponent<lt::UiImage>()) image->color = minutes >= goal ? kGoalMet : kToday;
    }
}

void TrainingRecordView::fillChart(const std::string& day) {
    lt::SceneObject* bars = Bars.get();
    if (!bars || !BarTemplate) return;
    TrainingRecord& record = *TrainingRecord::Of(engine());
    const std::vector<DaySeconds> days = record.Store().PerDay(day, kDays);
    const int goal = record.Recorder().GoalMinutes();
    int most = 0;
    for (const DaySeconds& d : days) most = std::max(most, Minutes(d.seconds));
    // The scale reaches at least the goal, so a short day looks short beside it.
    const float scale = float(std::max(most, goal));
    // Without a RectTransform on the chart the layout assumes 900 by 360. A width of 900 makes 30
    // slots of 30 each.
    auto* area = bars->getComponent<lt::RectTransform>();
    const float width = area ? area->sizeDelta.x : 900.f;
    const float height = area ? area->sizeDelta.y : 360.f;
    const float slot = width / float(kDays);
    if (lt::Text* t = TextChartMax.get()) t->text = "最多 " + std::to_string(most) + " 分钟";
    for (std::size_t i = 0; i < days.size(); ++i) {
        lt::SceneObject* bar = copyAt(engine(), *bars, *BarTemplate, i);
        if (!bar) continue;
        // Whole minutes decide height and colour, so a day of 59 seconds is drawn like a day
        // without training. From 1 minute on a bar is at least 12 high: at height 360 and scale
        // 60, one minute would otherwise give 6, the same as the empty stub.
        const int m = Minutes(days[i].seconds);
        if (auto* rt = bar->getComponent<lt::RectTransform>()) {
            // Anchored at the lower left with the pivot at its bottom centre, a bar stands on the
            // base line and grows upwards. In slots of 30, bar 0 is centred at x 15 and is 21
            // wide.
            rt->anchorMin = rt->anchorMax = {0.f, 0.f};
            rt->pivot = {0.5f, 0.f};
            rt->anchoredPosition = {slot * (float(i) + 0.5f), 0.f};
            // A day without training keeps a low stub, so the row of days reads as a row.
            rt->sizeDelta = {slot * 0.7f, m > 0 ? std::max(12.f, height * float(m) / scale) : 6.f};
        }
        // The order of the tests ranks the colours: no minutes, then today (the last entry), then
        // goal met. Today therefore keeps its own colour even past the goal.
        if (auto* image = bar->getComponent<lt::UiImage>())
            image->color = m == 0 ? kNone : i + 1 == days.size() ? kToday : m >= goal ? kGoalMet : kDay;
    }
    hideFrom(*bars, *BarTemplate, days.size());
    lt::SceneObject* labels = DayLabels.get();
    if (!labels || !DayLabelTemplate) return;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Every seventh bar and the last get a label. With 30 days that picks 0, 7, 14, 21, 28 and
        // 29, and the next test drops 28, which is only one bar from today.
        if (i % 7 != 0 && i + 1 != days.size()) continue;
        if (i + 1 != days.size() && days.size() - 1 - i < 4) continue; // no label crowding today's
        // The copy is picked by the count of labels, not by the day, so the labels used stay in
        // front and hideFrom can cut off after them.
        lt::SceneObject* label = copyAt(engine(), *labels, *DayLabelTemplate, shown++);
        if (!label) continue;
        if (auto* rt = label->getComponent<lt::RectTransform>()) {
            rt->anchorMin = rt->anchorMax = {0.f, 0.5f};
            rt->anchoredPosition = {slot * (float(i) + 0.5f), 0.f};
        }
        if (auto* t = label->getComponent<lt::Text>()) t->text = i + 1 == days.size() ? "今天" : RecordDays::Short(days[i].day);
    }
    hideFrom(*labels, *DayLabelTemplate, shown);
}

void TrainingRecordView::fillModules() {
    lt::SceneObject* rows = ModuleRows.get();
    if (!rows || !ModuleRowTemplate) return;
    const std::vector<ModuleSeconds> modules = TrainingRecord::Of(engine())->Store().PerModule();
    // PerModule sorts by total, so the first entry is the largest, and cutting the list at
    // ModuleRowCount keeps the busiest modules.
    const double most = modules.empty() ? 0.0 : modules.front().seconds;
    float barWidth = 420.f;
    // The full width comes from the template because the bars in the copies are resized below;
    // measuring one of those would shrink the bars with each refresh.
    if (ModuleRowTemplate->childCount() > 2)
        if (auto* rt = ModuleRowTemplate->child(2)->getComponent<lt::RectTransform>()) barWidth = rt->sizeDelta.x;
    std::size_t n = 0;
    for (const ModuleSeconds& m : modules) {
        if (int(n) >= ModuleRowCount) break;
        lt::SceneObject* r = row(engine(), *rows, *ModuleRowTemplate, n++);
        setText(r, 0, m.moduleName);
        setText(r, 1, std::to_string(Minutes(m.seconds)) + " 分钟");
        if (r && r->childCount() > 2) {
            // With a template bar 420 wide, 30 minutes beside a top module of 120 give 105. Small
            // shares stop at 8, and the test on most avoids 0 / 0 when no module has any time.
            lt::SceneObject* bar = r->child(2);
            // The module with the most time fills the bar's full width (its template width).
            if (auto* rt = bar->getComponent<lt::RectTransform>())
                rt->sizeDelta.x = std::max(8.f, barWidth * float(most > 0 ? m.seconds / most : 0.0));
        }
    }
    hideFrom(*rows, *ModuleRowTemplate, n);
}

void TrainingRecordView::fillCourses() {
    lt::SceneObject* rows = CourseRows.get();
    const std::vector<CourseRecord> last = TrainingRecord::Of(engine())->Store().Last(CourseRowCount);
    // Set before the template check, so the empty notice is right even when the row objects are
    // missing.
    if (lt::SceneObject* empty = TextEmpty.get()) empty->setActive(last.empty());
    if (!rows || !CourseRowTemplate) return;
    for (std::size_t i = 0; i < last.size(); ++i) {
        const CourseRecord& c = last[i];
        lt::SceneObject* r = row(engine(), *rows, *CourseRowTemplate, i);
        // The scene name stands in for a course without a Chinese name. In the detail below,
        // substr(11, 5) takes "18:30" from "2024-12-05 18:30:00"; a start shorter than 16
        // characters shows no time.
        setText(r, 0, c.course.empty() ? c.scene : c.course);
        // "12/5 18:30 · 6 分钟"
        setText(r, 1, RecordDays::Short(c.start) + " " + (c.start.size() >= 16 ? c.start.substr(11, 5) : std::string()) +
                          " · " + std::to_string(Minutes(c.activeSeconds)) + " 分钟");
        setText(r, 2, c.score ? std::to_string(*c.score) + " 分" : std::string("—"));
    }
    hideFrom(*rows, *CourseRowTemplate, last.size());
}

void TrainingRecordView::BtnBack() {
    if (AssetPackageRequest* request = AssetPackageRequest::Instance()) request->UpdatePackage("MineCenter", nullptr);
}

void TrainingRecordView::BtnGoalDown() {
    // SetGoalMinutes clamps, so at a goal of 5 the 0 asked for is stored as 5 again. The full
    // refresh is needed because the goal also drives the chart's scale and colours.
    if (TrainingRecord* r = TrainingRecord::Of(engine())) r->Recorder().SetGoalMinutes(r->Recorder().GoalMinutes() - 5);
    Refresh();
}

void TrainingRecordView::BtnGoalUp() {
    // Stops at the upper end in the same way: 240 + 5 is stored as 240.
    if (TrainingRecord* r = TrainingRecord::Of(engine())) r->Recorder().SetGoalMinutes(r->Recorder().GoalMinutes() + 5);
    Refresh();
}

void TrainingRecordView::BtnExport() {
    TrainingRecord* r = TrainingRecord::Of(engine());
    if (!r) return;
    // An empty path means a failed write or a record kept only in memory; both show the failure
    // text.
    const std::string file = r->Export();
    OtherTool::TipWarning(file.empty() ? "导出失败，请检查存储空间" : "训练记录已导出到：\n" + file);
}

void TrainingRecordEntry::describe(lt::TypeBuilder<TrainingRecordEntry>& t) {
    t.method("BtnOpenRecord", &TrainingRecordEntry::BtnOpenRecord);
}

void TrainingRecordEntry::BtnOpenRecord() { UtilityTool::ScenesUtility::LoadScene("TrainingRecord", false); }
