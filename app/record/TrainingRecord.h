#pragma once
// The training record in the running app: the store in the data folder ("training_record.db"), the
// recorder driven by the frame loop, and the course lifecycle's two calls. Installed once as an engine
// service; everything else reaches it through Of().
// Active time is the frame's unscaled time while a course runs, except while the time scale is 0 or a
// pause query (registered by the games' shell: its settings panel) says the course is paused.
#include "app/record/TrainingRecordStore.h"
#include "app/record/TrainingRecorder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lt {
class Engine;
}

class TrainingRecord {
public:
    /// Opens the store in the persistent data folder and hooks the frame loop (once per engine).
    static void Install(lt::Engine& engine);
    /// The engine's record, or nullptr when none is installed.
    static TrainingRecord* Of(lt::Engine& engine);
    /// True while the course is paused in a way the time scale does not show.
    static void AddPauseQuery(std::function<bool(lt::Engine&)> paused);

    /// The course in GameStatic (SigleCourse, TainType, RasterCNName) starts: the in-course overlay opens.
    void CourseStarted();
    /// The course is left (the overlay's quit).
    void CourseLeft();

    TrainingRecorder& Recorder() { return *recorder_; }
    TrainingRecordStore& Store() { return *store_; }
    /// Writes every course to "training_record.csv" in the data folder; the file's path, or "" on failure.
    std::string Export();
    std::filesystem::path ExportFile() const;

    /// The record kept in `folder` (in memory when it is empty).
    explicit TrainingRecord(std::filesystem::path folder);
    ~TrainingRecord();

private:
    void frame(lt::Engine& engine);

    std::filesystem::path folder_;
    std::unique_ptr<TrainingRecordStore> store_;
    std::unique_ptr<TrainingRecorder> recorder_;
};
