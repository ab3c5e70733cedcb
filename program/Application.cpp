/*
 * Parses the command line, wires the engine to the app's services, opens the first scene and runs
 * frames until something asks to stop. The order is Parse, the constructor, Start, then Run, which
 * picks RunHeadless or RunWindowed. The constructor and Start leave their reason for failing in
 * error_, while Run answers with an exit code. App() holds raw pointers to members of this object,
 * so the constructor fills it and the destructor empties it.
 */
#include "program/Application.h"
#include "program/AppAreas.h"
#include "program/EngineModules.h"
#include "program/Games.h"

#include "app/core/GameStatic.h"
#include "app/core/NativeSceneManager.h"
#include "app/core/PathStatic.h"
#include "app/core/ProductName.h"
#include "app/core/ReferenceResolution.h"
#include "app/net/Networking.h"
#include "engine/net/HttpClient.h"
#include "app/packages/AssetPackageTool.h"
#include "app/utility/StashUtility.h"
#include "games/common/GameRandom.h"
#include "engine/anim/TweenManager.h"
#include "app/core/GlobalConfig.h"
#include "engine/core/SceneDocument.h"
#include "engine/script/UiScriptBridge.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/physics3d/Physics3DWorld.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <filesystem>

namespace fs = std::filesystem;

// Walks argv once from left to right, so a repeated option keeps its last value. Options read
// before an error stay stored in the struct.
bool LaunchOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it again as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (a == "--settings") {
            if (!value(settingsFile)) return false;
        } else if (a == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (a == "--resources") {
            if (!value(resourcesDir)) return false;
        } else if (a == "--log") {
            if (!value(logFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(screenshot)) return false;
        } else if (a == "--script") {
            if (!value(script)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
            // A scene name, never a path: the document source turns it into a file name.
            const bool plain = !scene.empty() && std::all_of(scene.begin(), scene.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '_' || c == '-' || c == ' ';
            });
            // An empty name is refused as well; "BallRescue" passes, while "../x" fails on its
            // dots and slash.
            if (!plain) {
                error = "--scene needs a scene name (letters, digits, '_', '-' or spaces)";
                return false;
            }
        } else if (a == "--seed") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            // strtoull signals overflow through errno, and its overflow result is also a valid
            // seed, so an old ERANGE must be cleared first.
            errno = 0;
            const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
            // The first character must be a digit because strtoull would accept a sign and wrap
            // "-1" to 18446744073709551615. Trailing text fails too: "12x" stops at the x.
            if (s.empty() || !std::isdigit(static_cast<unsigned char>(s[0])) || !end || *end || errno == ERANGE) {
                error = "--seed needs a whole number (0 .. 18446744073709551615)";
                return false;
            }
            seed = v;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--full-redraw") {
            fullRedraw = true;
        } else if (a == "--quit-after") {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            // The whole text must be a number: "1.5" is taken, while "2s" stops at the s and is
            // refused.
            if (!end || *end || v < 0) {
                error = "--quit-after needs a number of seconds";
                return false;
            }
            quitAfter = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

// ok_ turns true only on the last line, so an early return leaves ok() false. Both early returns
// come before engine_ is made, so engine() must not be used after them.
Application::Application(const LaunchOptions& options) : options_(options) {
    if (!options_.logFile.empty() && !lt::logger().openFile(options_.logFile)) {
        error_ = "cannot write the log file " + options_.logFile;
        return;
    }
    info_.productName = kProductName;
    info_.persistentDataPath = options_.dataDir.empty() ? lt::AppInfo::defaultDataPath(info_.productName)
                                                        : fs::path(options_.dataDir);
    info_.resourcesPath = options_.resourcesDir.empty() ? lt::AppInfo::executableDir() / "Resources"
                                                        : fs::path(options_.resourcesDir);
    resources_.setRoot(info_.resourcesPath);
    std::error_code ec;
    // The error_code form keeps a failure here from throwing out of the constructor.
    if (!info_.persistentDataPath.empty()) fs::create_directories(info_.persistentDataPath, ec);

    AppServices& app = App();
    // App() is shared by the whole process; starting from fresh services drops whatever an earlier
    // Application put there.
    app = AppServices{};
    if (!options_.settingsFile.empty() && !app.settings.LoadFile(options_.settingsFile, error_)) return;

    engine_ = std::make_unique<lt::Engine>();
    // Must come before the seedings below, which read this seed back. The picture orders get its
    // two halves XORed into 32 bits: 5 stays 5, and 4294967301 (high half 1, low half 5) becomes
    // 4.
    if (options_.seed) engine_->random().setSeed(*options_.seed);
    // Logged even without --seed, so that a run can be repeated by passing the number back.
    lt::logger().log("random seed " + std::to_string(engine_->random().seed()));
    // The random picture orders draw from their own generator: the same seed makes them repeat too.
    UtilityTool::StashUtility::Seed(std::uint32_t(engine_->random().seed() ^ (engine_->random().seed() >> 32)));
    GameRandom::Seed(engine_->random().seed()); // the game shell's source follows the same seed
    prefs_ = lt::Preferences::open(info_.persistentDataPath / "prefs.db");
    app.engine = engine_.get();
    app.prefs = prefs_.get();
    app.resources = &resources_;
    app.info = &info_;

    // Laid out for a portrait phone; headless runs draw at exactly that size.
    lt::Screen& screen = engine_->screen();
    screen.reference = {kReferenceWidth, kReferenceHeight};
    screen.width = kReferenceWidth;
    screen.height = kReferenceHeight;
    screen.resolutions = {{kReferenceWidth, kReferenceHeight}};
    GameStatic::ResetToDefaults();
    PathStatic::PersistentDataPath::Compute(info_.persistentDataPath.string());
    InstallEngineModules(*engine_, options_.headless);
    RegisterGames(*engine_);
    // These two hooks capture nothing and look the service up at each call, so they hold no
    // pointer into this object and do nothing when the service is absent.
    GlobalConfig::ApplyListenerVolume = [](lt::Engine& e, float v) {
        if (auto* a = e.service<lt::AudioSystem>()) a->setListenerVolume(v);
    };
    GlobalConfig::ApplyGravity3D = [](lt::Engine& e, lt::Vec3 g) {
        if (auto* world = e.service<lt::Physics3DWorld>()) world->setGravity(g);
    };
    InstallAppAreas(*engine_);
    engine_->ownService(std::make_shared<lt::SceneIncludes>(info_.resourcesPath / "Templates"));
    // The start-up scene ships with the application; every later scene comes through its package.
    engine_->addSceneSource(std::make_shared<lt::DocumentSceneSource>(
        info_.resourcesPath / "Scenes", std::make_shared<lt::FolderAssetResolver>(info_.resourcesPath / "UI")));
    ok_ = true;
}

// The engine shuts down while the platform it draws through still exists, and App() is emptied
// before the members it points to go. Members are then destroyed in reverse order of declaration,
// so scriptUi_ and script_ go before engine_.
Application::~Application() {
    if (engine_) engine_->shutdown();
    platform_.reset();
    AppServices& app = App();
    app = AppServices{};
}

// Three cases: no --scene opens the start-up scene; a built-in scene, or one with a JSON file in
// Scenes, is loaded directly; a scene found only in the scene table goes through the start-up
// scene.
bool Application::Start() {
    if (!ok_) return false;
    std::string first = options_.scene.empty() ? std::string(kStartupScene) : options_.scene;
    const auto& builtIn = engine_->buildScenes();
    const bool isBuiltIn = options_.scene.empty() ||
                           std::find(builtIn.begin(), builtIn.end(), options_.scene) != builtIn.end() ||
                           fs::is_regular_file(info_.resourcesPath / "Scenes" / (options_.scene + ".json"));
    if (!isBuiltIn) {
        // A scene of the scene table comes through its package, brought up to date from the content
        // server by the start-up scene's package request, as the home page does.
        const auto& table = NativeSceneManager::GetInstance()->Configs();
        const bool listed = std::any_of(table.begin(), table.end(), [&](const auto& c) { return c.SceneName == options_.scene; });
        if (!listed) {
            error_ = "the scene " + options_.scene + " is neither built in nor in the scene table";
            return false;
        }
        // Only the wish is stored here; the scene loaded below is still the start-up scene, so a
        // load error names that one.
        App().firstScene = options_.scene;
        first = kStartupScene;
    }
    if (!engine_->loadSceneNow(first)) {
        error_ = options_.scene.empty() ? "the start-up scene could not be loaded" : "the scene " + first + " could not be loaded";
        return false;
    }
    return true;
}

// Steps one frame per pass and checks the limits between frames, so --quit-after 2 ends after
// about 120 frames of 1/60 s, however long they really took.
int Application::RunHeadless() {
    auto* http = engine_->service<lt::HttpClient>();
    while (!engine_->quitRequested()) {
        if (options_.quitAfter && engine_->time().unscaledTime() >= *options_.quitAfter) break;
        // Virtual time runs as fast as the machine allows, except while transfers are under way or a video
        // is opening: then a frame lasts at least its real 1/60 s, so waits in scripts and start-up see
        // the network and the decoder as a device would instead of timing out before they could answer.
        if ((http && http->runningCount() > 0) || lt::VideoPlayer::preparingCount() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        // Without a platform the frames still advance the engine, but nothing is drawn.
        if (platform_) platform_->beginFrame();
        engine_->stepFrames(1);
        if (platform_) platform_->endFrame();
    }
    if (platform_ && !options_.screenshot.empty() && !platform_->saveScreenshot(options_.screenshot)) return 1;
    return 0;
}

// Returns 2 when the script cannot be read or parsed, and 1 when a needed renderer is missing, a
// screenshot fails or the script fails or is cut short. The script is loaded first because it has
// a say in whether pictures are needed.
int Application::Run() {
    if (!options_.script.empty()) {
        std::ifstream in(options_.script);
        if (!in) {
            std::fprintf(stderr, "lumitrek: cannot read the script %s\n", options_.script.c_str());
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        script_ = std::make_unique<lt::ScriptRunner>();
        lt::logger().setHistoryLimit(200000); // expect-log reads what was written
        std::string err;
        if (!script_->load(ss.str(), err)) {
            std::fprintf(stderr, "lumitrek: %s: %s\n", options_.script.c_str(), err.c_str());
            return 2;
        }
    }
    // A headless run that needs no picture creates no platform at all.
    const bool wantPictures = !options_.headless || !options_.screenshot.empty() || (script_ && script_->needsPictures());
    if (wantPictures) {
        lt::PlatformConfig pc;
        pc.hidden = options_.headless;
        pc.damageTracking = !options_.fullRedraw;
        pc.title = kProductName;
        // Headless pictures are taken at the reference resolution the screens are laid out for.
        if (options_.headless) pc.offscreenSize = lt::IVec2(kReferenceWidth, kReferenceHeight);
        std::string err;
        platform_ = lt::SdlPlatform::create(*engine_, pc, &err);
        // Headless, a platform is only asked for when a picture is needed, so lacking one is an
        // error; a windowed run carries on without its window.
        if (!platform_) {
            if (options_.headless) {
                lt::logger().error("No renderer for the screenshot: " + err);
                return 1;
            }
            lt::logger().warning("No window could be opened (" + err + "); running headless");
        }
    }
    if (platform_) {
        lt::SceneRenderer& scene = lt::installSceneRenderer(*engine_, platform_->renderer());
        scene.setTarget(platform_->offscreenTarget());
        scene.backgroundColor = lt::Color::hex(0xFFF6E5);
    }
    if (script_) {
        // Stays empty when there is no platform to take pictures with.
        lt::ScriptRunner::Screenshot shot;
        if (platform_) {
            // Taken at the end of this frame's drawing, before it is shown.
            shot = [this](const std::string& path, std::string&) {
                pendingShots_.push_back(path);
                return true;
            };
            // The request above only queues a path and reports success; the file is written here,
            // so a failed write reaches the log and not the script.
            engine_->onPhase(lt::Phase::Render, 1000, [this](lt::Engine&) {
                for (const auto& path : pendingShots_)
                    if (!platform_->saveScreenshot(path)) lt::logger().error("The screenshot " + path + " could not be written");
                pendingShots_.clear();
            });
        }
        // What a headless run would have sounded like: the video tracks are mixed on the engine clock.
        script_->setSoundLevel([this](double seconds, double& dbfs, std::string& why) {
            auto* audio = engine_->service<lt::AudioSystem>();
            if (!audio || !audio->pumpsVideoSound()) {
                why = "video sound is measured only in headless runs";
                return false;
            }
            const auto heard = audio->videoSoundTap(seconds);
            // Also keeps the mean below from dividing by zero.
            if (heard.empty()) {
                why = "no video sound has played";
                return false;
            }
            double sum = 0;
            for (std::int16_t v : heard) sum += double(v) * v;
            const double rms = std::sqrt(sum / double(heard.size()));
            // Level relative to the 16-bit full scale: an rms of 3276.8 gives -20 dB. The floor of
            // 1 keeps silence finite, at about -90.3 dB.
            dbfs = 20 * std::log10(std::max(rms, 1.0) / 32768);
            return true;
        });
        // Comes after the screenshot and sound hooks are set, so the script's first step can
        // already use them.
        script_->start(*engine_, ScriptUiBridge(), shot);
    }
    int rc = 0;
    if (!platform_ || options_.headless) rc = RunHeadless();
    else rc = RunWindowed();
    // The script's outcome outranks the run's own code: a failed or unfinished script gives 1 even
    // if the loop ended with 0.
    if (script_ && script_->failed()) return 1;
    if (script_ && !script_->finished()) {
        std::fprintf(stderr, "lumitrek: the script did not finish before the application stopped\n");
        return 1;
    }
    return rc;
}

// Built on first use, since it needs engine_, then reused; this object keeps ownership of the
// returned pointer.
lt::ScriptUi* Application::ScriptUiBridge() {
    if (!scriptUi_) scriptUi_ = std::make_unique<lt::UiScriptBridge>(*engine_);
    return scriptUi_.get();
}

int Application::RunWindowed() {
    // -1 means no limit; it cannot clash with a given value because Parse refuses negative ones.
    const double quitAfter = options_.quitAfter.value_or(-1);
    platform_->run([&] { return quitAfter < 0 || engine_->time().unscaledTime() < quitAfter; });
    if (!options_.screenshot.empty()) {
        // The window's back buffer is gone after the last present: draw one more frame for the picture.
        platform_->beginFrame();
        // Saved straight after drawing, with no endFrame() in between that would present the
        // picture.
        engine_->runFrame(0);
        if (!platform_->saveScreenshot(options_.screenshot)) return 1;
    }
    return 0;
}
