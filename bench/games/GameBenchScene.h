#pragma once
// The engine set-up every game bench starts from: a game's scene from the package the content tool built, in
// the headless frame loop, with the interface, the physics the game needs, the test grating for the scene's
// grating player, the shared scene parts, real stored preferences in a temporary folder (removed again at
// the end) and a fixed seed; drawn by the null renderer unless another is given.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "bench/games/PackageScene.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneDocument.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/RegisterWorld3DTypes.h"
#include "games/common/GameRandom.h"
#include "tests/games/TestGrating.h"
#include "tests/support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

struct GameBenchOptions {
    std::string sceneName{}; ///< the name the scene loads by; empty: the package's name
    std::uint64_t seed = 11;
    bool physics2d = true;
    bool physics3d = false;
    bool audio = false;  ///< the app's headless mixer: clips decode and play as in the app
    bool direct = true;  ///< straight into play (GameStatic::IsGameMain false), as "play again" starts
    /// Stored settings and game statics of the start: after the defaults are restored, before the scene loads.
    std::function<void(lt::Preferences&)> before{};
};

class GameBenchScene {
    std::string package_, scenePath_;
    void (*registerGame_)(lt::Engine&);
    GameBenchOptions options_;

public:
    GameBenchScene(std::string package, std::string scenePath, void (*registerGame)(lt::Engine&),
                   GameBenchOptions options = {})
        : package_(std::move(package)), scenePath_(std::move(scenePath)), registerGame_(registerGame),
          options_(std::move(options)), dir(std::filesystem::temp_directory_path() / ("lt-bench-" + package_)) {}
    GameBenchScene(const GameBenchScene&) = delete;
    GameBenchScene& operator=(const GameBenchScene&) = delete;
    ~GameBenchScene() {
        h.engine().shutdown();
        App() = AppServices{};
        std::filesystem::remove_all(dir);
    }

    /// Sets the engine up and loads the scene, drawn by `renderer` (null: the null renderer); empty when it
    /// loaded, otherwise why not.
    std::string open(lt::Renderer* renderer = nullptr) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs = lt::Preferences::open(dir / "prefs.db");
        lt::Engine& e = h.engine();
        App().engine = &e;
        App().prefs = prefs.get();
        GameStatic::ResetToDefaults();
        GameRandom::Seed(options_.seed);
        lt::registerUiTypes(e);
        lt::installUi(e);
        if (options_.physics2d) {
            lt::registerPhysics2DTypes(e);
            lt::installPhysics2D(e);
        }
        if (options_.physics3d) {
            lt::registerPhysics3DTypes(e);
            lt::installPhysics3D(e);
        }
        lt::registerWorld3DTypes(e);
        lt::registerMediaTypes(e);
        if (std::string why; !lt::test::InstallTestGrating(e, why)) std::fprintf(stderr, "%s\n", why.c_str());
        if (options_.audio) {
            lt::AudioConfig audio;
            audio.headless = true;
            lt::installAudio(e, audio);
        }
        registerGame_(e);
        e.ownService(std::make_shared<lt::SceneIncludes>(lt::test::sourceDir() + "/content/resources/Templates"));
        std::string lower = package_;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        bundle = lt::AssetBundle::loadFromFile(lt::test::binDir() + "/content-root/Lumitrek/Dravel/Android/100/" + package_ +
                                               "/" + lower + ".bundle");
        if (!bundle) return "the " + package_ + " package is not built";
        const std::string name = options_.sceneName.empty() ? package_ : options_.sceneName;
        e.addSceneSource(std::make_shared<PackageScene>(name, scenePath_, bundle));
        if (options_.direct) GameStatic::IsGameMain = false;
        if (options_.before) options_.before(*prefs);
        if (!e.loadSceneNow(name)) {
            std::string why = "the " + name + " scene does not build";
            for (auto it = h.log().rbegin(); it != h.log().rend(); ++it)
                if (it->type != lt::LogType::Log) return why + ": " + it->message;
            return why;
        }
        pass = &lt::installSceneRenderer(e, renderer ? *renderer : nullRenderer);
        return {};
    }
    /// open(), the benchmark skipped with the reason when the scene is not there.
    bool open(benchmark::State& state, lt::Renderer* renderer = nullptr) {
        const std::string error = open(renderer);
        if (!error.empty()) state.SkipWithError(error.c_str());
        return error.empty();
    }

    std::filesystem::path dir;
    std::unique_ptr<lt::Preferences> prefs;
    lt::NullRenderer nullRenderer; // before the harness: it outlives the engine that draws with it
    lt::Harness h;
    lt::AssetBundlePtr bundle;
    lt::SceneRenderer* pass = nullptr;
};
