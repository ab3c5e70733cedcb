/*
 * Reads one scene's document text out of a bundle and builds it into the scene the engine passes
 * in, resolving assets through that same bundle and a UI folder.
 */
#pragma once
// A game's scene served by name from the package bundle the content tool built, as the app loads it.
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneDocument.h"
#include "engine/packages/PackageAssetResolver.h"
#include "engine/ui/FolderAssetResolver.h"
#include "tests/support/TestPaths.h"

#include <memory>
#include <string>

class PackageScene final : public lt::SceneSource {
public:
    PackageScene(std::string name, std::string path, lt::AssetBundlePtr bundle)
        : name_(std::move(name)), path_(std::move(path)), bundle_(bundle),
          resolver_(std::vector<lt::AssetBundlePtr>{std::move(bundle)},
                    std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI")) {}
    std::optional<bool> build(lt::Engine& e, const std::string& name, lt::Scene& scene, std::string& error) override {
        // An empty result means the name is not this source's; false means it is, but the scene
        // was not built.
        if (name != name_) return std::nullopt;
        lt::TextAssetPtr text = bundle_->loadText(path_);
        if (!text) return false;
        lt::DocumentBuild b = lt::buildSceneDocument(e, text->text, path_, scene, &resolver_);
        error = b.error;
        return b.ok;
    }

private:
    std::string name_, path_;
    // Must stay declared before resolver_: members initialise in this order, and resolver_ moves
    // the constructor's pointer away after this copy.
    lt::AssetBundlePtr bundle_;
    lt::PackageAssetResolver resolver_;
};
