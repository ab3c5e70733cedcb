// A package's own bundles answer first; what none of them holds comes from the shared resolver.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Image.h"
#include "engine/packages/PackageAssetResolver.h"

#include <gtest/gtest.h>

namespace lt {
namespace {

// Builds a bundle in memory that can be recognised by its content: each picture has its own width
// at height 4, and the note holds the bundle's name. Pictures are added with an extension and
// looked up without it.
AssetBundlePtr bundleWith(const std::string& name, const std::vector<std::pair<std::string, int>>& pictures) {
    AssetBundleWriter writer(name);
    for (const auto& [picture, width] : pictures) EXPECT_TRUE(writer.addTexture(picture + ".png", Image(width, 4)));
    EXPECT_TRUE(writer.addText("note.txt", name));
    auto bundle = AssetBundle::loadFromMemory(writer.build());
    EXPECT_TRUE(bundle);
    return bundle;
}

TEST(PackageAssetResolver, FallsBackToTheSharedAssetsOnlyForWhatThePackageLacks) {
    auto shared = std::make_shared<PackageAssetResolver>(
        std::vector<AssetBundlePtr>{bundleWith("ui", {{"panel", 8}, {"logo", 16}})});
    // Both bundles hold a logo, 2 wide here and 16 in the shared one, so the width tells which
    // resolver answered.
    PackageAssetResolver package({bundleWith("home", {{"logo", 2}})}, shared);

    auto own = package.sprite("logo");
    ASSERT_TRUE(own && own->texture);
    EXPECT_EQ(own->texture->width(), 2) << "the package's own picture wins";
    auto panel = package.sprite("panel");
    ASSERT_TRUE(panel && panel->texture);
    EXPECT_EQ(panel->texture->width(), 8);
    EXPECT_TRUE(package.texture("panel"));
    // The shared bundle has a note as well, with the text "ui".
    EXPECT_EQ(package.text("note")->text, "home");
    EXPECT_FALSE(package.sprite("missing"));

    // Without a shared resolver there is nothing to fall back to.
    PackageAssetResolver alone({bundleWith("home", {{"logo", 2}})});
    EXPECT_FALSE(alone.sprite("panel"));
}

} // namespace
} // namespace lt
