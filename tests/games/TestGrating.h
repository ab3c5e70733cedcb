#pragma once
// The course grating that game scenes play in tests and benchmarks: black and white bars sliding left at
// 600 units a second. Its picture bundle, as the content tool built it, goes into the bundle table as an
// earlier download would have put it, so the grating plays without a content server.
#include "app/content/AssetBundleManager.h"
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/training/TrainingTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Resources.h"
#include "tests/support/TestPaths.h"

#include <string>

namespace lt::test {

inline constexpr const char* kTestGrating = "超粗黑白条纹光栅向左运动快";
inline constexpr const char* kTestGratingPicture = "stripe_blackandwhite";

/// Chooses kTestGrating for the next course scene and makes its picture available; false with `error`
/// when the built bundle cannot be read.
inline bool PrepareTestGrating(std::string& error) {
    GameStatic::RasterCNName = kTestGrating;
    const std::string file = binDir() + "/content-root/Lumitrek/AssetBundle/Common/Android/" + kTestGratingPicture;
    AssetBundlePtr bundle = AssetBundle::loadFromFile(file, &error);
    if (!bundle) {
        error = file + ": " + error;
        return false;
    }
    AssetBundleManager::GetInstance()->AddAssetBundleFile(kTestGratingPicture, bundle);
    return true;
}

/// The built-in resources as the content tool built them (the grating catalogue).
inline Resources& BuiltResources() {
    static Resources resources(binDir() + "/Resources");
    return resources;
}

/// Registers the grating player's types (and the animator its layers use) on `engine`, gives the app the built resources and prepares
/// kTestGrating; false with `error` as PrepareTestGrating.
inline bool InstallTestGrating(Engine& engine, std::string& error) {
    registerAnimTypes(engine);
    RegisterTrainingTypes(engine);
    App().resources = &BuiltResources();
    return PrepareTestGrating(error);
}

/// Forgets the picture bundles again (the table outlives a test).
inline void ForgetTestGrating() { AssetBundleManager::GetInstance()->UnloadAssetBundle(); }

} // namespace lt::test
