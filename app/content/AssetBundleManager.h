#pragma once
// Asset bundles in memory by name: the memory table first, then the bundle file of the same name in the
// asset-bundle cache folder (loaded and remembered), else failure. Emptied when a course is left.
#include "app/utility/Singleton.h"
#include "engine/assets/AssetBundle.h"

#include <map>
#include <string>
#include <vector>

class AssetBundleManager : public Singleton<AssetBundleManager> {
public:
    const std::map<std::string, lt::AssetBundlePtr>& AssetBundleDic() const { return _assetBundleDic; }

    /// True when the bundle is in memory or could be loaded from the cache folder (errors swallowed).
    bool IsAssetBundleFile(const std::string& abName);
    /// Adds the pair unless the name is present (the first bundle stays).
    void AddAssetBundleFile(const std::string& abName, lt::AssetBundlePtr bundle);
    /// The names of all assets, each after its last "/"; nullopt (with the error log) when the bundle
    /// cannot be had.
    std::optional<std::vector<std::string>> GetAssetBundleAllFileNames(const std::string& abName);

    lt::SpritePtr LoadSprite(const std::string& abName, const std::string& file);
    lt::TexturePtr LoadTexture(const std::string& abName, const std::string& file);
    lt::TextAssetPtr LoadText(const std::string& abName, const std::string& file);
    lt::AudioClipPtr LoadAudio(const std::string& abName, const std::string& file);
    /// The sprite whose name equals the bundle's name.
    lt::SpritePtr SingLoadAB(const std::string& abName) { return LoadSprite(abName, abName); }
    /// Every sprite of the bundle, in bundle order.
    std::vector<lt::SpritePtr> LoadAllSprites(const std::string& abName);

    /// Unloads every bundle with every object loaded from it, then empties the table.
    void UnloadAssetBundle();

private:
    lt::AssetBundle* Require(const std::string& abName);
    std::map<std::string, lt::AssetBundlePtr> _assetBundleDic;
};
