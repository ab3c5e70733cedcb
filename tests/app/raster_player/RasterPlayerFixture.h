#pragma once
// The real application, headless, with the RasterTest course scene from the source tree. The grating
// pictures are drawn by the content tool's own code into a content root once per test binary; tests
// either copy them into the asset-bundle cache folder or serve them from a reference server.
//
// The built-in resources are the shipped ones plus one combination made for timing tests
// ("测试光栅组合": a sliding, a rotating and a picture-switch step shown 10, 20 and 30 s).
#include "app/content/AssetBundleManager.h"
#include "app/core/GameStatic.h"
#include "app/core/PathStatic.h"
#include "program/Application.h"
#include "app/training/raster/RasterAllManager.h"
#include "app/training/raster/RasterManager.h"
#include "app/training/raster/TypeRunRaster.h"
#include "engine/core/SceneDocument.h"
#include "engine/ui/FolderAssetResolver.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace raster_test {

inline constexpr const char* kTimedCombination = "测试光栅组合";
/// The steps of kTimedCombination, in order.
std::vector<OldRaster> TimedSteps();

/// The temporary content root holding every picture the tests ask for.
const std::filesystem::path& ContentRoot();
/// Where picture `name` lies below ContentRoot().
std::filesystem::path BundleFile(const std::string& name);
/// The built-in resources the application reads (shipped ones plus the timing combination).
const std::filesystem::path& ResourcesDir();

} // namespace raster_test

class RasterPlayerTest : public ::testing::Test {
public:
    static void SetUpTestSuite();

protected:
    std::filesystem::path dataDir;
    std::unique_ptr<Application> app;

    void SetUp() override;
    void TearDown() override;

    /// Creates the application; `contentServer` empty keeps the default settings.
    void MakeApp(const std::string& contentServer = {});
    /// Puts picture bundles into the asset-bundle cache, as an earlier download would have.
    void CachePictures(const std::set<std::string>& names);
    /// Every picture the given gratings fetch, overlays included.
    static std::set<std::string> PicturesOf(const std::vector<OldRaster>& rasters);
    /// Loads the RasterTest scene with GameStatic.RasterCNName = `cnName` and runs its first frame.
    void OpenScene(const std::string& cnName);

    lt::Engine& engine() { return app->engine(); }
    RasterManager& manager();
    TypeRunRaster& run();
    lt::RectTransform& layer(int index);
    lt::SceneObject& picture(int layerIndex, int child);
    /// The sprite name an image on `o` shows ("" when none).
    static std::string SpriteOf(const lt::SceneObject& o);
    float tileScale();
    static bool LogContains(const std::string& text);
};
