/*
 * The four typed lookups differ only in the loader they hand to one template, which tries it on
 * the bundles in turn and stops at the first non-null result.
 */
#include "engine/packages/PackageAssetResolver.h"

namespace lt {

// The return type follows the loader, so a loader must yield a pointer type that can be tested and
// made from nullptr.
template <class Load>
auto PackageAssetResolver::first(Load load) -> decltype(load(std::declval<AssetBundle&>())) {
    for (const auto& bundle : bundles_)
        if (auto asset = load(*bundle)) return asset;
    return nullptr;
}

SpritePtr PackageAssetResolver::sprite(const std::string& name) {
    auto asset = first([&](AssetBundle& b) { return b.loadSprite(name); });
    // Groups as (asset || !shared_) ? asset : ..., so without a shared resolver a miss comes back
    // as the null asset.
    return asset || !shared_ ? asset : shared_->sprite(name);
}
TexturePtr PackageAssetResolver::texture(const std::string& name) {
    auto asset = first([&](AssetBundle& b) { return b.loadTexture(name); });
    return asset || !shared_ ? asset : shared_->texture(name);
}
AudioClipPtr PackageAssetResolver::audio(const std::string& name) {
    auto asset = first([&](AssetBundle& b) { return b.loadAudio(name); });
    return asset || !shared_ ? asset : shared_->audio(name);
}
TextAssetPtr PackageAssetResolver::text(const std::string& name) {
    auto asset = first([&](AssetBundle& b) { return b.loadText(name); });
    return asset || !shared_ ? asset : shared_->text(name);
}

} // namespace lt
