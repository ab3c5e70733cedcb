#pragma once
// A game scene from its built package, in the headless harness: the interface, 2D physics, 3D drawing
// types, the shared panel documents, real stored preferences in a temporary folder, and a fixed random
// seed. The scene is served by name from the package bundle the content tool wrote, so a restart
// (LoadLocalScene) builds it again from the same document.
//
// Every game scene plays the course grating behind the game: here the one of tests/games/TestGrating.h.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/GlobalConfig.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneDocument.h"
#include "engine/media/MediaTypes.h"
#include "engine/packages/PackageAssetResolver.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/RegisterWorld3DTypes.h"
#include "games/common/GameRandom.h"
#include "tests/games/TestGrating.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace lt::test {

class BundleSceneSource final : public SceneSource {
public:
    BundleSceneSource(std::string scene, std::string path, AssetBundlePtr bundle)
        : scene_(std::move(scene)), path_(std::move(path)), bundle_(std::move(bundle)),
          // What the bundle lacks comes from the app's interface pictures, as in the app.
          resolver_(std::make_shared<PackageAssetResolver>(
              std::vector<AssetBundlePtr>{bundle_}, std::make_shared<FolderAssetResolver>(binDir() + "/Resources/UI"))) {}
    std::optional<bool> build(Engine& engine, const std::string& name, Scene& scene, std::string& error) override {
        if (name != scene_) return std::nullopt;
        TextAssetPtr text = bundle_->loadText(path_);
        if (!text) {
            error = "no scene document " + path_;
            return false;
        }
        DocumentBuild b = buildSceneDocument(engine, text->text, path_, scene, resolver_.get());
        if (!b.ok) error = b.error;
        return b.ok;
    }

private:
    std::string scene_, path_;
    AssetBundlePtr bundle_;
    std::shared_ptr<PackageAssetResolver> resolver_;
};

class GameSceneFixture : public ::testing::Test {
protected:
    /// `package` as the content tool built it; `scenePath` the document's path in its bundle.
    GameSceneFixture(const std::string& package, const std::string& scenePath, void (*registerTypes)(Engine&))
        : package_(package), scenePath_(scenePath), registerTypes_(registerTypes) {}

    void SetUp() override {
        GameStatic::ResetToDefaults();
        GlobalConfig::ListenerVolume = 1.f;
        GameRandom::Seed(7);
        Engine& e = h.engine();
        prefs = Preferences::open(dir.path() / "prefs.db");
        App() = AppServices{};
        App().engine = &e;
        App().prefs = prefs.get();
        registerUiTypes(e);
        installUi(e);
        registerPhysics2DTypes(e);
        installPhysics2D(e);
        registerWorld3DTypes(e);
        registerMediaTypes(e);
        registerTypes_(e);
        e.ownService(std::make_shared<SceneIncludes>(sourceDir() + "/content/resources/Templates"));
        const std::string bundleFile = binDir() + "/content-root/Lumitrek/Dravel/Android/100/" + package_ + "/" +
                                       lower(package_) + ".bundle";
        std::string error;
        bundle = AssetBundle::loadFromFile(bundleFile, &error);
        ASSERT_TRUE(bundle) << bundleFile << ": " << error;
        ASSERT_TRUE(InstallTestGrating(e, error)) << error;
        e.addSceneSource(std::make_shared<BundleSceneSource>(package_, scenePath_, bundle));
    }
    void TearDown() override {
        h.engine().shutdown();
        ForgetTestGrating();
        App() = AppServices{};
        GameStatic::ResetToDefaults();
    }

    void open() {
        ASSERT_TRUE(h.engine().loadSceneNow(package_)) << lastError();
        if (!pass) pass = &installSceneRenderer(h.engine(), renderer);
        h.step();
    }
    /// Leaves the game for an empty scene (its objects are destroyed as when a course is left).
    void leave() {
        h.engine().registerScene("Empty", [](Scene&) {});
        ASSERT_TRUE(h.engine().loadSceneNow("Empty"));
    }
    std::string lastError() const {
        for (auto it = h.log().rbegin(); it != h.log().rend(); ++it)
            if (it->type != LogType::Log) return it->message;
        return {};
    }
    static std::string lower(std::string s) {
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    /// Screen pixels of a world point as the main camera sees it.
    Vec2 screenOf(Vec3 world) {
        SceneCamera* cam = SceneCamera::main(h.engine());
        const Vec3 s = cam->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// Screen pixels (origin bottom-left) of a point of the 1080 x 2340 reference canvas, origin top-left.
    static Vec2 canvasPoint(float x, float yFromTop) { return {x, 2340.f - yFromTop}; }
    /// An object of the active scene by path from its roots, inactive ones included.
    SceneObject* find(const std::string& path) {
        for (SceneObject* r : h.engine().activeScene().rootsSnapshot()) {
            const auto slash = path.find('/');
            if (r->name() != path.substr(0, slash)) continue;
            if (SceneObject* o = slash == std::string::npos ? r : r->find(path.substr(slash + 1))) return o;
        }
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    bool active(const std::string& path) {
        SceneObject* o = find(path);
        return o && o->activeInHierarchy();
    }

    std::string package_, scenePath_;
    void (*registerTypes_)(Engine&);
    TempDir dir;
    std::unique_ptr<Preferences> prefs;
    AssetBundlePtr bundle;
    NullRenderer renderer; // outlives the engine
    Harness h;
    SceneRenderer* pass = nullptr;
};

} // namespace lt::test
