#pragma once
// Resolves a scene document's asset names against the bundles of one package, first bundle first; what
// none of them holds is asked of the shared resolver (the app's interface sprites), when there is one.
#include "engine/assets/AssetBundle.h"
#include "engine/core/FieldTraits.h"

#include <memory>
#include <vector>

namespace lt {

class PackageAssetResolver final : public AssetResolver {
public:
    explicit PackageAssetResolver(std::vector<AssetBundlePtr> bundles, std::shared_ptr<AssetResolver> shared = {})
        : bundles_(std::move(bundles)), shared_(std::move(shared)) {}

    SpritePtr sprite(const std::string& name) override;
    TexturePtr texture(const std::string& name) override;
    AudioClipPtr audio(const std::string& name) override;
    TextAssetPtr text(const std::string& name) override;

private:
    template <class Load>
    auto first(Load load) -> decltype(load(std::declval<AssetBundle&>()));

    std::vector<AssetBundlePtr> bundles_;
    std::shared_ptr<AssetResolver> shared_;
};

} // namespace lt
