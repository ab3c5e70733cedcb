/*
 * Ties the store and the recorder to the engine as one service. The course calls open and close a
 * row through the recorder, and the late frame hook feeds it unscaled time while nothing pauses
 * the course. Pause queries sit in one process-wide list, shared by all engines. Leaving, shutdown
 * and destruction all end in the recorder's CourseLeft, which does nothing once no course runs.
 */
#include "app/record/TrainingRecord.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/OtherTool.h"
#include "app/core/PathStatic.h"
#include "app/record/RecordCsv.h"
#include "app/record/RecordDays.h"
#include "app/training/course/CourseGameData.h"
#include "app/training/course/CoursePaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
// A function-local static exists from its first use, so a query can be added before any engine or
// record does.
std::vector<std::function<bool(lt::Engine&)>>& pauseQueries() {
    static std::vector<std::function<bool(lt::Engine&)>> queries;
    return queries;
}
} // namespace

void TrainingRecord::AddPauseQuery(std::function<bool(lt::Engine&)> paused) { pauseQueries().push_back(std::move(paused)); }

TrainingRecord* TrainingRecord::Of(lt::Engine& engine) { return engine.service<TrainingRecord>(); }

void TrainingRecord::Install(lt::Engine& engine) {
    if (Of(engine)) return;
    auto record = std::make_shared<TrainingRecord>(PathStatic::PersistentDataPath::PERSISTENTDATA);
    engine.ownService(record);
    // After the components' updates and late updates: the frame's pause state is settled by then.
    engine.onPhase(lt::Phase::LateFrame, 1000, [](lt::Engine& e) {
        if (TrainingRecord* r = Of(e)) r->frame(e);
    });
    // A clean end (quit, window closed) writes the running course's last seconds.
    engine.onPhase(lt::Phase::Shutdown, 0, [](lt::Engine& e) {
        if (TrainingRecord* r = Of(e)) r->recorder_->CourseLeft();
    });
}

TrainingRecord::TrainingRecord(std::filesystem::path folder) : folder_(std::move(folder)) {
    store_ = TrainingRecordStore::Open(folder_.empty() ? std::filesystem::path(":memory:") : folder_ / "training_record.db");
    // The recorder keeps a reference to the store, so the store is opened first; declared first,
    // it is also destroyed last.
    recorder_ = std::make_unique<TrainingRecorder>(*store_, &RecordDays::LocalNow, App().prefs);
    recorder_->Tip = [](const std::string& text) { OtherTool::TipWarning(text); };
}

TrainingRecord::~TrainingRecord() {
    // Runs before the members are destroyed, while the store can still take the last write.
    if (recorder_) recorder_->CourseLeft();
}

void TrainingRecord::frame(lt::Engine& engine) {
    if (!recorder_->Running()) return;
    // Unscaled time runs on at time scale 0, so without this test a pause would count as training.
    if (engine.time().timeScale <= 0) return;
    for (const auto& paused : pauseQueries())
        if (paused(engine)) return;
    recorder_->Advance(engine.time().unscaledDeltaTime);
}

void TrainingRecord::CourseStarted() {
    CourseInfo info;
    info.module = GameStatic::TainType;
    info.moduleName = CoursePaths::ModuleTitle(GameStatic::TainType);
    // Without a single course the row keeps empty course and scene texts.
    if (GameStatic::SigleCourse) {
        info.course = GameStatic::SigleCourse->ChineseName;
        info.scene = GameStatic::SigleCourse->SceneName;
    }
    info.grating = GameStatic::RasterCNName;
    recorder_->CourseStarted(info);
    lt::logger().log("训练记录：开始 " + info.moduleName + " " + info.course);
}

void TrainingRecord::CourseLeft() {
    if (!recorder_->Running()) return;
    const double seconds = recorder_->ActiveSeconds();
    recorder_->CourseLeft();
    lt::logger().log("训练记录：结束，训练 " + std::to_string(int(seconds)) + " 秒");
}

std::filesystem::path TrainingRecord::ExportFile() const { return folder_ / "training_record.csv"; }

std::string TrainingRecord::Export() {
    // A record held in memory has no folder to export into; the caller sees the same empty text as
    // for a failed write.
    if (folder_.empty()) return {};
    const std::filesystem::path file = ExportFile();
    if (!RecordCsv::Write(file, store_->All())) {
        lt::logger().error("训练记录：无法导出到 " + file.string());
        return {};
    }
    return file.string();
}
