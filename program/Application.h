#pragma once
// The composition root of Lumitrek: builds the engine with its modules, the application's services and
// the start-up scene. The command-line program and the end-to-end tests both start the app through it.
#include "app/core/App.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/script/ScriptRunner.h"
#include "engine/storage/Preferences.h"

#include <memory>
#include <optional>
#include <string>

struct LaunchOptions {
    std::string settingsFile;  ///< --settings
    std::string dataDir;       ///< --data-dir (default: the XDG data folder)
    std::string resourcesDir;  ///< --resources (default: "Resources" beside the executable)
    std::string logFile;       ///< --log
    bool headless = false;     ///< --headless
    bool fullRedraw = false;   ///< --full-redraw: no damage tracking, every frame drawn whole
    std::optional<double> quitAfter; ///< --quit-after, seconds of virtual time
    std::string screenshot;    ///< --screenshot: what the window shows when the app stops, as PNG
    std::string script;        ///< --script: scripted input to play
    std::string scene;         ///< --scene: a scene to open instead of the start-up scene
    std::optional<std::uint64_t> seed; ///< --seed: the random source's seed, for a repeatable run

    /// Parses argv; false with `error` for an unknown flag or a missing value.
    bool Parse(int argc, char** argv, std::string& error);
};

class Application {
public:
    /// Sets everything up; `error` is filled and ok() false when the start cannot go on.
    explicit Application(const LaunchOptions& options);
    ~Application();

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    lt::Engine& engine() { return *engine_; }

    /// Loads the start-up scene (or the --scene one).
    bool Start();
    /// Runs until quit (or the quit-after time): headless frames of 1/60 s of virtual time, or the window's
    /// real-time loop. Returns the process exit code.
    int Run();
    /// Runs headless frames of 1/60 s until quit or the quit-after time; returns the exit code.
    int RunHeadless();
    /// The window's real-time loop until it closes, the app quits or the quit-after time.
    int RunWindowed();
    /// The interface layer's answers for scripted input (null until the widgets are installed).
    lt::ScriptUi* ScriptUiBridge();

    static constexpr const char* kStartupScene = "Startup";

private:
    LaunchOptions options_;
    bool ok_ = false;
    std::string error_;
    lt::AppInfo info_;
    lt::Resources resources_;
    std::unique_ptr<lt::Preferences> prefs_;
    std::unique_ptr<lt::Engine> engine_;
    std::unique_ptr<lt::SdlPlatform> platform_;
    std::unique_ptr<lt::ScriptRunner> script_;
    std::vector<std::string> pendingShots_;
    std::unique_ptr<lt::ScriptUi> scriptUi_;
};
