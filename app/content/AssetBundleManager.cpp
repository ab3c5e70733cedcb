/*
 * Keeps loaded asset bundles in one table and serves assets out of them. The loaders go through
 * Require, which relies on IsAssetBundleFile to find the bundle in the table or bring it in from
 * the cache folder. The table never holds a null bundle, as both places that insert check first,
 * so the other methods use its entries without testing them.
 */
#include "app/content/AssetBundleManager.h"

#include "app/core/PathStatic.h"
#include "engine/core/Log.h"

#include <filesystem>

bool AssetBundleManager::IsAssetBundleFile(const std::string& abName) {
    if (_assetBundleDic.count(abName)) return true;
    // A name is a file name in the cache folder, never a path.
    if (abName.empty() || abName == "." || abName == ".." || abName.find('/') != std::string::npos ||
        abName.find('\\') != std::string::npos)
        return false;
    const std::string file = PathStatic::PersistentDataPath::ASSETBUNDLE + "/" + abName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::string error;
    lt::AssetBundlePtr bundle = lt::AssetBundle::loadFromFile(file, &error);
    if (!bundle) return false; // a damaged file is simply not a bundle
    // Only successes are remembered: a file that is missing or fails to load now is tried again at
    // the next request, for instance after it has been downloaded.
    _assetBundleDic.emplace(abName, std::move(bundle));
    return true;
}

void AssetBundleManager::AddAssetBundleFile(const std::string& abName, lt::AssetBundlePtr bundle) {
    if (bundle) _assetBundleDic.emplace(abName, std::move(bundle));
}

// The pointer is borrowed from the table and is valid only until UnloadAssetBundle. The lookup by
// [] cannot insert an empty entry, because IsAssetBundleFile returned true only with the name
// present.
lt::AssetBundle* AssetBundleManager::Require(const std::string& abName) {
    if (!IsAssetBundleFile(abName)) {
        lt::logger().error("AssetBundle资源包加载出错；检查是Android平台；加载包名:" + abName);
        return nullptr;
    }
    return _assetBundleDic[abName].get();
}

std::optional<std::vector<std::string>> AssetBundleManager::GetAssetBundleAllFileNames(const std::string& abName) {
    lt::AssetBundle* b = Require(abName);
    if (!b) return std::nullopt;
    std::vector<std::string> names;
    for (const std::string& n : b->assetNames()) {
        // "ui/icons/star.png" becomes "star.png", and a name without a slash stays whole. Assets
        // from different folders can therefore yield the same name twice.
        const auto slash = n.find_last_of('/');
        names.push_back(slash == std::string::npos ? n : n.substr(slash + 1));
    }
    return names;
}

lt::SpritePtr AssetBundleManager::LoadSprite(const std::string& abName, const std::string& file) {
    lt::AssetBundle* b = Require(abName);
    return b ? b->loadSprite(file) : nullptr;
}

lt::TexturePtr AssetBundleManager::LoadTexture(const std::string& abName, const std::string& file) {
    lt::AssetBundle* b = Require(abName);
    return b ? b->loadTexture(file) : nullptr;
}

lt::TextAssetPtr AssetBundleManager::LoadText(const std::string& abName, const std::string& file) {
    lt::AssetBundle* b = Require(abName);
    return b ? b->loadText(file) : nullptr;
}

lt::AudioClipPtr AssetBundleManager::LoadAudio(const std::string& abName, const std::string& file) {
    lt::AssetBundle* b = Require(abName);
    return b ? b->loadAudio(file) : nullptr;
}

std::vector<lt::SpritePtr> AssetBundleManager::LoadAllSprites(const std::string& abName) {
    std::vector<lt::SpritePtr> out;
    lt::AssetBundle* b = Require(abName);
    if (!b) return out;
    for (const std::string& n : b->assetNames(lt::AssetKind::Sprite))
        if (auto s = b->loadSprite(n)) out.push_back(std::move(s));
    return out;
}

void AssetBundleManager::UnloadAssetBundle() {
    if (_assetBundleDic.empty()) return;
    for (auto& [name, bundle] : _assetBundleDic) bundle->unload(true);
    _assetBundleDic.clear();
}
