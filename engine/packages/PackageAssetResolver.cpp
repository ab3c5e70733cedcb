/*
 * Looks up an asset name by type: each public method hands its bundle loader to first(), which
 * does the searching.
 */
#include "engine/packages/PackageAssetResolver.h"

namespace lt {

template <class Load>
auto PackageAssetResolver::first(Load load) -> decltype(load(std::declval<AssetBundle&>())) {
    // The search stops at the first non-null asset, so a bundle earlier in bundles_ hides assets
    // of the same name in later ones.
    for (const auto& bundle : bundles_)
        if (auto asset = load(*bundle)) return asset;
    return nullptr;
}

SpritePtr PackageAssetResolver::sprite(const std::string& name) {
    return first([&](AssetBundle& b) { return b.loadSprite(name); });
}
TexturePtr PackageAssetResolver::texture(const std::string& name) {
    return first([&](AssetBundle& b) { return b.loadTexture(name); });
}
AudioClipPtr PackageAssetResolver::audio(const std::string& name) {
    return first([&](AssetBundle& b) { return b.loadAudio(name); });
}
TextAssetPtr PackageAssetResolver::text(const std::string& name) {
    return first([&](AssetBundle& b) { return b.loadText(name); });
}

} // namespace lt
