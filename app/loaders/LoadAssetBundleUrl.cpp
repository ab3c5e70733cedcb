#include "app/loaders/LoadAssetBundleUrl.h"

#include "app/net/HttpWeb.h"
#include "app/net/WebTask.h"
#include "app/core/OtherTool.h"

#include <filesystem>

lt::Task<lt::AssetBundlePtr> LoadAssetBundleUrl::AssetBundleLoad(std::string abName, std::string url) {
    _abUrl = url;
    if (url.empty()) {
        OtherTool::TipWarning("AB包检测:" + abName + "\n下载地址为空！");
        co_return nullptr;
    }
    _manager = AssetBundleManager::GetInstance();
    if (auto it = _manager->AssetBundleDic().find(abName); it != _manager->AssetBundleDic().end())
        co_return it->second;

    const std::string label = "AB包：" + object().name();
    lt::AssetBundlePtr bundle;
    std::string savePath;
    bool cached = OtherTool::IsFileExists(url, DownloadFileType::ASSETBUNDLE, savePath);
    if (cached) {
        std::string why;
        bundle = lt::AssetBundle::loadFromFile(savePath, &why);
        if (!bundle) {
            // A cached file that is no bundle would fail every later load too: it goes, and this load
            // fetches the bundle again.
            lt::logger().error(label + "\n缓存的AssetBundle包无法打开:" + savePath + "\n" + why);
            std::error_code ec;
            std::filesystem::remove(savePath, ec);
            cached = false;
        }
    }
    if (!cached) {
        if (!savePath.empty()) HttpWeb::DownFileDate(std::make_shared<HttpFromConfig>(label, url, savePath));
        auto config = std::make_shared<HttpFromConfig>(label, url, HttpFromConfig::Callback{});
        bundle = co_await WebTask::GetAssetBundles(config);
    }
    // The table never holds an absent bundle (clearing it unloads every entry), so a failed name is asked
    // for again by the next load. Two loads of one name at once both fetch; the first one stored is the
    // one every caller gets from then on.
    if (!bundle) co_return nullptr;
    AssetBundleManager* manager = AssetBundleManager::GetInstance();
    manager->AddAssetBundleFile(abName, bundle);
    auto it = manager->AssetBundleDic().find(abName);
    co_return it != manager->AssetBundleDic().end() ? it->second : bundle;
}

lt::Task<> LoadAssetBundleUrl::LoadABImage(std::string abName, std::string url, lt::Handle<lt::UiImage> img) {
    lt::AssetBundlePtr bundle = co_await AssetBundleLoad(abName, url);
    if (!bundle) {
        lt::logger().error("资源检测:" + abName + "\n下载地址失败！\n" + url);
        OtherTool::TipWarning("资源检测:" + abName + "\n下载地址失败！");
        co_return;
    }
    lt::SpritePtr sprite = bundle->loadSprite(abName);
    if (!sprite) {
        lt::logger().error("资源检测:" + abName + "\nAssetBundle包中没有同名图片");
        co_return;
    }
    if (lt::UiImage* image = img.get()) image->sprite = std::move(sprite);
}
