#pragma once
// The grating player of a course scene: looks up the grating named in GameStatic.RasterCNName, plays a
// single grating for as long as the scene lives or steps through a combination on its timers, fetches
// pictures for its TypeRunRaster and places the grating in front of or behind the rest of the scene.
#include "app/training/raster/OldRaster.h"
#include "app/loaders/LoadAssetBundleUrl.h"
#include "app/training/raster/RasterReceiveData.h"
#include "app/training/raster/TypeRunRaster.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <map>
#include <string>
#include <random>
#include <vector>

class RasterAllManager;

class RasterManager : public lt::Component {
public:
    static constexpr int kFrontSortingOrder = 50;
    static constexpr int kBackSortingOrder = -50;
    static constexpr float kFrontAlpha = 0.48f;

    // State.
    std::vector<OldRaster> _nameFindOldRasterOrder;
    std::int32_t _rasterOrderindex = 0;
    RasterAllManager* _rasterManager = nullptr;
    RasterReceiveData _rasterConfig;
    lt::Handle<LoadAssetBundleUrl> _loadAssetBundleUrl;
    std::vector<lt::Handle<lt::RawImage>> _rasterRaw;
    std::vector<lt::Handle<lt::UiImage>> _rasterImg;

    // Set in the scene.
    lt::Handle<TypeRunRaster> TypeRun;
    float TypeRunOrderTime = 0;
    bool _isTypeRunOrder = false;
    lt::Handle<lt::RectTransform> RasterCanvasRect; // nothing reads it
    bool IsSuperimposed = false;

    static void describe(lt::TypeBuilder<RasterManager>& t);

    void awake() override;
    void start() override;
    void update() override;

    /// Starts the grating named in GameStatic.RasterCNName (a combination or a single grating).
    void InitRaster();
    /// Places the grating in front of (true) or behind (false) the rest of the scene.
    void RasterLocation(bool isForm);
    /// Fetches picture `abName` into `image`; on failure the image keeps its picture. When fetches for one
    /// image overlap, only the one asked for last may change it: a slow download for an earlier grating
    /// must not replace the picture of the grating now playing.
    void RasterAssetBundleRequest(lt::UiImage* image, const std::string& abName);
    /// The content-server address of picture `abName`: "{root}/AssetBundle/Common/Android/{abName}".
    static std::string RasterBundleUrl(const std::string& abName);

    void SetTypeRunInit();
    void SetTypeRunOrderInit();
    /// Fills the flat catalogue from the built-in catalogue text.
    void GetRasterText();
    /// Draws every picture of the player with the stimulus colours (StimulusColors).
    void ApplyStimulusColors();
    /// Loads the flat catalogue from the built-in resource unless it is loaded; false when it is missing.
    static bool EnsureCatalogue();
    /// Reads the built-in catalogue text into the catalogue (what GetRasterText does).
    static void LoadCatalogue();

    /// Makes the combination's start step repeatable.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

private:
    lt::Task<> fetchPicture(std::string abName, lt::Handle<lt::UiImage> image, std::uint64_t ticket);

    std::mt19937 random_{std::random_device{}()};
    // The ticket of the latest fetch per image. Keys are only compared, never dereferenced.
    std::map<const lt::UiImage*, std::uint64_t> latestFetch_;
    std::uint64_t nextTicket_ = 0;
};
