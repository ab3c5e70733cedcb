#pragma once
// Resolves a scene document's asset names against the bundles of one package, first bundle first.
#include "engine/assets/AssetBundle.h"
#include "engine/core/FieldTraits.h"

#include <vector>

namespace lt {

class PackageAssetResolver final : public AssetResolver {
public:
    explicit PackageAssetResolver(std::vector<AssetBundlePtr> bundles) : bundles_(std::move(bundles)) {}

    SpritePtr sprite(const std::string& name) override;
    TexturePtr texture(const std::string& name) override;
    AudioClipPtr audio(const std::string& name) override;
    TextAssetPtr text(const std::string& name) override;

private:
    template <class Load>
    auto first(Load load) -> decltype(load(std::declval<AssetBundle&>()));

    std::vector<AssetBundlePtr> bundles_;
};

} // namespace lt
