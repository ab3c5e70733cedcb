/*
 * Chooses the grating from GameStatic::RasterCNName and hands it to TypeRun as an OldRaster,
 * whether it is a single record or a step of a combination. InitRaster makes that choice, and
 * update then moves a combination on by its timers while a single grating needs no further work.
 * Picture requests run as coroutines beside this, with a ticket per image deciding which result
 * may be shown. The image lists are gathered in awake, so recolouring and placement depend on it
 * having run.
 */
#include "app/training/raster/RasterManager.h"

#include "app/content/ResourcesManager.h"
#include "app/utility/Enums.h"
#include "app/core/GameStatic.h"
#include "app/core/PathStatic.h"
#include "app/stimulus/StimulusColors.h"
#include "app/training/raster/RasterAllManager.h"
#include "app/training/raster/RasterCNNames.h"
#include "app/net/HttpsConfig.h"
#include "app/core/OtherTool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

void RasterManager::describe(lt::TypeBuilder<RasterManager>& t) {
    t.field("TypeRun", &RasterManager::TypeRun)
        .field("TypeRunOrderTime", &RasterManager::TypeRunOrderTime)
        .field("_isTypeRunOrder", &RasterManager::_isTypeRunOrder)
        .field("RasterCanvasRect", &RasterManager::RasterCanvasRect)
        .field("IsSuperimposed", &RasterManager::IsSuperimposed);
    t.method("InitRaster", &RasterManager::InitRaster).method("RasterLocation", &RasterManager::RasterLocation);
}

// Reuses a bundle loader already on the object and adds one otherwise. The images are collected
// once, so children added later get neither stimulus colours nor the placement tint.
void RasterManager::awake() {
    LoadAssetBundleUrl* loader = object().getComponent<LoadAssetBundleUrl>();
    if (!loader) loader = object().addComponent<LoadAssetBundleUrl>();
    _loadAssetBundleUrl = lt::Handle<LoadAssetBundleUrl>(loader);
    std::vector<lt::UiImage*> images;
    object().getComponentsInChildren(images, true);
    for (lt::UiImage* image : images) _rasterImg.emplace_back(image);
    std::vector<lt::RawImage*> raws;
    object().getComponentsInChildren(raws, true);
    for (lt::RawImage* raw : raws) _rasterRaw.emplace_back(raw);
}

// With IsSuperimposed set, nothing plays until InitRaster is called from elsewhere.
void RasterManager::start() {
    if (IsSuperimposed) return;
    // These packages would run without a grating; nothing records the running package yet, so the name
    // stays empty and every course plays its grating.
    if (GameStatic::PackageName == "Strabismus" || GameStatic::PackageName == "Visual") return;
    InitRaster();
}

void RasterManager::InitRaster() {
    const std::string& name = GameStatic::RasterCNName;
    lt::logger().warning("光栅配置:" + name);
    _rasterManager = RasterAllManager::GetInstance();
    ApplyStimulusColors();
    if (!name.empty() && RasterCNNames::IsCombination(name)) {
        SetTypeRunOrderInit();
        return;
    }
    // A combination brings its own steps, so the flat catalogue is loaded for the single-grating
    // path.
    if (!_rasterManager->IsOldAllRaster()) GetRasterText();
    SetTypeRunInit();
}

void RasterManager::ApplyStimulusColors() {
    // The pictures hold pure red and blue; tuned glasses colours are drawn in their place.
    for (auto& image : _rasterImg)
        if (image) StimulusColors::ApplyTo(*image, engine());
    for (auto& raw : _rasterRaw)
        if (raw) StimulusColors::ApplyTo(*raw, engine());
}

void RasterManager::GetRasterText() { LoadCatalogue(); }

void RasterManager::LoadCatalogue() {
    auto text = ResourcesManager::GetInstance()->Load<lt::TextAsset>(PathStatic::Resources::OLDALLRASTERDATA);
    if (!text) {
        lt::logger().warning("光栅数据缺失:" + PathStatic::Resources::OLDALLRASTERDATA);
        return;
    }
    RasterAllManager::GetInstance()->InitOldAllRaster(text->text);
}

// Tests again after loading, because LoadCatalogue reports a missing resource only in the log.
bool RasterManager::EnsureCatalogue() {
    if (!RasterAllManager::GetInstance()->IsOldAllRaster()) LoadCatalogue();
    return RasterAllManager::GetInstance()->IsOldAllRaster();
}

void RasterManager::SetTypeRunInit() {
    if (!_rasterManager) _rasterManager = RasterAllManager::GetInstance();
    // A single grating replaces whatever played before, a combination included (the settings screen
    // calls InitRaster again after each choice).
    _isTypeRunOrder = false;
    const std::string& name = GameStatic::RasterCNName;
    // An empty name means a random record; a name without a match yields the default record. The
    // latter also serves the fallback from SetTypeRunOrderInit, whose combination name is looked
    // up here.
    _rasterConfig = name.empty() ? _rasterManager->RandomRaster() : _rasterManager->FindCNNameRaster(name);
    const OldRaster raster = OldRaster::FromReceiveData(_rasterConfig);
    // The pointer refers to a local, so it is valid only during this call.
    if (TypeRunRaster* run = TypeRun.get()) run->InitSet(&raster);
}

void RasterManager::SetTypeRunOrderInit() {
    if (!_rasterManager) _rasterManager = RasterAllManager::GetInstance();
    _nameFindOldRasterOrder = _rasterManager->NameFindOldRasterOrder(GameStatic::RasterCNName);
    if (_nameFindOldRasterOrder.empty()) {
        // A combination without steps (or without an entry) plays the catalogue's fallback grating
        // rather than leaving the course without one.
        if (!_rasterManager->IsOldAllRaster()) GetRasterText();
        SetTypeRunInit();
        return;
    }
    // Both bounds are inclusive: four steps give 0 to 3. The empty check above keeps size() - 1
    // from wrapping round.
    std::uniform_int_distribution<std::size_t> pick(0, _nameFindOldRasterOrder.size() - 1);
    _rasterOrderindex = static_cast<std::int32_t>(pick(random_));
    _isTypeRunOrder = true;
    const OldRaster& step = _nameFindOldRasterOrder[std::size_t(_rasterOrderindex)];
    TypeRunOrderTime = step.Timer;
    if (TypeRunRaster* run = TypeRun.get()) run->InitSet(&step);
}

// Advances at most one step per frame, however long the frame was.
void RasterManager::update() {
    if (!_isTypeRunOrder || _nameFindOldRasterOrder.empty()) return;
    TypeRunOrderTime -= engine().time().deltaTime;
    if (TypeRunOrderTime > 0) return;
    // Wraps after the last step: with three steps, index 2 becomes (2 + 1) % 3 = 0.
    _rasterOrderindex = (_rasterOrderindex + 1) % static_cast<std::int32_t>(_nameFindOldRasterOrder.size());
    const OldRaster& step = _nameFindOldRasterOrder[std::size_t(_rasterOrderindex)];
    TypeRunOrderTime = step.Timer; // what is left below zero is dropped
    if (TypeRunRaster* run = TypeRun.get()) run->InitSet(&step);
}

void RasterManager::RasterLocation(bool isForm) {
    if (auto* canvas = object().getComponentInParent<lt::Canvas>())
        canvas->sortingOrder = isForm ? kFrontSortingOrder : kBackSortingOrder;
    // Replaces the whole colour, not just the alpha, so any tint set on these images before is
    // lost.
    const lt::Color tint(1, 1, 1, isForm ? kFrontAlpha : 1.f);
    for (auto& image : _rasterImg)
        if (image) image->color = tint;
    for (auto& raw : _rasterRaw)
        if (raw) raw->color = tint;
}

std::string RasterManager::RasterBundleUrl(const std::string& abName) {
    return HttpsConfig::ResourceUrl() + "/AssetBundle/" + ToString(AssetBundleText::Common) + "/Android/" + abName;
}

void RasterManager::RasterAssetBundleRequest(lt::UiImage* image, const std::string& abName) {
    if (!image) return;
    // Recording the new ticket before the coroutine starts makes older fetches for this image
    // stale at once.
    const std::uint64_t ticket = ++nextTicket_;
    latestFetch_[image] = ticket;
    engine().startCoroutine(*this, fetchPicture(abName, lt::Handle<lt::UiImage>(image), ticket));
}

// The name is taken by value and the image as a handle because the coroutine outlives the call:
// the caller's string may be gone and the image destroyed before the download ends.
lt::Task<> RasterManager::fetchPicture(std::string abName, lt::Handle<lt::UiImage> image, std::uint64_t ticket) {
    LoadAssetBundleUrl* loader = _loadAssetBundleUrl.get();
    if (!loader) co_return;
    const std::string url = RasterBundleUrl(abName);
    lt::AssetBundlePtr bundle = co_await loader->AssetBundleLoad(abName, url);
    if (!bundle) {
        lt::logger().error("资源检测:" + abName + "\n下载地址失败！\n" + url);
        OtherTool::TipWarning("资源检测:" + abName + "\n下载地址失败！");
        co_return;
    }
    // The sprite is looked up under the bundle's own name, so both must match.
    lt::SpritePtr sprite = bundle->loadSprite(abName);
    if (!sprite) {
        lt::logger().error("资源检测:" + abName + "\nAssetBundle包中没有同名图片");
        co_return;
    }
    auto it = latestFetch_.find(image.get());
    // Say tickets 5 and 6 were issued for one image. If 5 finishes first it finds 6 and gives up;
    // if 6 finishes first it erases the entry and 5 finds none. If 6 fails, its entry stays and
    // still blocks 5.
    if (!image || it == latestFetch_.end() || it->second != ticket) co_return; // a later fetch owns it
    latestFetch_.erase(it);
    image->sprite = std::move(sprite);
}
