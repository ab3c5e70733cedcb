#pragma once
// Asset bundles from the content server, kept in the shared bundle table by bundle name: the table first,
// then the disk cache, else the network with a background download into the cache beside it.
#include "app/content/AssetBundleManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Task.h"
#include "engine/ui/UiImage.h"

#include <string>

class LoadAssetBundleUrl : public lt::Component {
public:
    /// The bundle `abName` (null when it cannot be had; an empty URL also shows a tip).
    lt::Task<lt::AssetBundlePtr> AssetBundleLoad(std::string abName, std::string url);
    /// Puts the sprite named `abName` from that bundle into `img`; on failure `img` keeps its picture and
    /// a tip is shown.
    lt::Task<> LoadABImage(std::string abName, std::string url, lt::Handle<lt::UiImage> img);

    const std::string& AbUrl() const { return _abUrl; }

    static void describe(lt::TypeBuilder<LoadAssetBundleUrl>&) {}

private:
    AssetBundleManager* _manager = nullptr;
    std::string _abUrl;
};
