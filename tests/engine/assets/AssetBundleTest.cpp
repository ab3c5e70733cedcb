/*
 * Checks what a bundle gives back after the writer has packed it: names and kinds, typed loads,
 * caching, short-name lookup, unloading and opening from disk. Apart from the file test, the tests
 * open their own in-memory copy of the shared sample through openSample, so an unload in one
 * cannot disturb another. Expected values come from the same fixture that built the bundle, so
 * changing the fixture's assets or their order means changing the checks here.
 */
#include "engine/assets/AssetBundle.h"

#include "tests/engine/assets/BundleFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lt {
namespace {

using test::sampleBundle;

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
// function that returns one. A failed load therefore still hands back a null pointer, and callers
// must run ASSERT_TRUE on it before using it.
AssetBundlePtr openSample() {
    std::string error;
    auto bundle = AssetBundle::loadFromMemory(sampleBundle(), &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
}

TEST(AssetBundle, ListsNamesAndKindsInBundleOrder) {
    auto b = openSample();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "sample");
    EXPECT_EQ(b->assetNames(), (std::vector<std::string>{"atlas", "left", "skins/right.png", "assets/skins/a.png",
                                                         "greeting", "ding.mp3", "blob.bin"}));
    // The filter goes by the kind an asset was stored as: assets/skins/a.png is missing here
    // because it was added as a texture, although loadSprite accepts it.
    EXPECT_EQ(b->assetNames(AssetKind::Sprite), (std::vector<std::string>{"left", "skins/right.png"}));
    EXPECT_EQ(b->kindOf("ding.mp3"), AssetKind::Audio);
    EXPECT_EQ(b->kindOf("nothing"), std::nullopt);
}

TEST(AssetBundle, EveryKindRoundTrips) {
    auto b = openSample();
    ASSERT_TRUE(b);

    const TexturePtr atlas = b->loadTexture("atlas");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->name, "atlas");
    EXPECT_EQ(atlas->image().pixels, test::atlasPicture().pixels);
    EXPECT_EQ(atlas->filter, FilterMode::Point);
    EXPECT_EQ(atlas->wrap, WrapMode::Repeat);

    const SpritePtr left = b->loadSprite("left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->name, "left");
    EXPECT_EQ(left->rect, (Rect{0, 0, 2, 2}));
    EXPECT_EQ(left->pivot, Vec2(0, 0));
    EXPECT_EQ(left->pixelsPerUnit, 32);
    EXPECT_EQ(left->border, Vec4(1, 0, 0, 1));
    const SpritePtr right = b->loadSprite("skins/right.png");
    ASSERT_TRUE(right);
    // The atlas is 4 x 2, so x 2 with width 2 reaches exactly to its right edge, and height 1
    // takes one of its two rows.
    EXPECT_EQ(right->rect, (Rect{2, 0, 2, 1}));
    EXPECT_EQ(right->pivot, Vec2(1, 0.5f));
    EXPECT_EQ(right->pixelsPerUnit, 64);
    // The fixture gives no border for this sprite, so the writer's default has to read back as
    // none.
    EXPECT_FALSE(right->hasBorder());

    const TextAssetPtr text = b->loadText("greeting");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, test::kChinese);
    const TextAssetPtr blob = b->loadBytes("blob.bin");
    ASSERT_TRUE(blob);
    // The data starts with a zero byte and holds another, so code that treated it as a C string
    // would return an empty text. Converting each char to uint8_t keeps 0xFF as 255 even where
    // char is signed.
    EXPECT_EQ(std::vector<std::uint8_t>(blob->text.begin(), blob->text.end()), test::kBinary);
    const AudioClipPtr clip = b->loadAudio("ding.mp3");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "ding.mp3");
    EXPECT_EQ(clip->encoded, test::kAudio);
}

// Equality here is between the returned pointers, not the contents: a second load must give the
// same object, and both sprites must refer to one atlas texture instead of decoding it twice.
TEST(AssetBundle, LoadsAreCachedAndSpritesShareTheirTexture) {
    auto b = openSample();
    ASSERT_TRUE(b);
    const SpritePtr left = b->loadSprite("left");
    const SpritePtr right = b->loadSprite("skins/right.png");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_EQ(left->texture, b->loadTexture("atlas"));
    EXPECT_EQ(left->texture, b->loadTexture("left")); // a sprite's texture loads through the sprite's name
    EXPECT_EQ(b->loadSprite("left"), left);
    EXPECT_EQ(b->loadText("greeting"), b->loadText("greeting"));
    EXPECT_EQ(b->loadAudio("ding.mp3"), b->loadAudio("ding.mp3"));
}

TEST(AssetBundle, ShortNamesFindPathNamedAssets) {
    auto b = openSample();
    ASSERT_TRUE(b);
    const SpritePtr full = b->loadSprite("assets/skins/a.png");
    ASSERT_TRUE(full);
    // Lookup can drop the folders (a.png) and also the extension (a). Both must reach the object
    // already cached under the full name, not a second copy.
    EXPECT_EQ(b->loadSprite("a.png"), full);
    EXPECT_EQ(b->loadSprite("a"), full);
    EXPECT_EQ(b->loadSprite("right"), b->loadSprite("skins/right.png"));
    // A texture loaded as a sprite covers the whole picture.
    EXPECT_EQ(full->rect, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(full->texture, b->loadTexture("a"));
}

// The first four names exist but hold another kind, so a load must check the kind as well as the
// name. An unknown or empty name gives null in the same way.
TEST(AssetBundle, WrongKindOrUnknownNameGivesNull) {
    auto b = openSample();
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->loadSprite("greeting"));
    EXPECT_FALSE(b->loadTexture("ding.mp3"));
    EXPECT_FALSE(b->loadText("atlas"));
    EXPECT_FALSE(b->loadAudio("greeting"));
    EXPECT_FALSE(b->loadSprite("missing"));
    EXPECT_FALSE(b->loadText(""));
}

// With false, the bundle forgets its assets and refuses new loads, while objects already handed
// out keep their data.
TEST(AssetBundle, UnloadKeepingObjectsLeavesThemWhole) {
    auto b = openSample();
    ASSERT_TRUE(b);
    const SpritePtr sprite = b->loadSprite("left");
    const TextAssetPtr text = b->loadText("greeting");
    const AudioClipPtr clip = b->loadAudio("ding.mp3");
    b->unload(false);

    EXPECT_TRUE(b->isUnloaded());
    EXPECT_TRUE(b->assetNames().empty());
    EXPECT_FALSE(b->loadSprite("left"));
    // The texture was never requested by itself here; it came in with the sprite and must stay
    // usable through it.
    ASSERT_TRUE(sprite->texture);
    EXPECT_FALSE(sprite->texture->isUnloaded());
    EXPECT_EQ(sprite->texture->image().pixels, test::atlasPicture().pixels);
    EXPECT_EQ(text->text, test::kChinese);
    EXPECT_FALSE(text->unloaded);
    EXPECT_EQ(clip->encoded, test::kAudio);
}

// With true, objects the caller still holds are emptied in place. The pointers stay usable, but
// pixels, text and encoded audio are gone and the unloaded flags are set.
TEST(AssetBundle, UnloadWithObjectsEmptiesWhatWasHandedOut) {
    auto b = openSample();
    ASSERT_TRUE(b);
    const SpritePtr sprite = b->loadSprite("left");
    const TexturePtr texture = b->loadTexture("atlas");
    const TextAssetPtr text = b->loadText("greeting");
    const AudioClipPtr clip = b->loadAudio("ding.mp3");
    // Read before the unload because the same texture object is changed in place, leaving no old
    // copy to compare with afterwards.
    const auto versionBefore = texture->version();
    b->unload(true);

    EXPECT_TRUE(texture->isUnloaded());
    EXPECT_TRUE(texture->image().empty());
    EXPECT_EQ(texture->width(), 0);
    EXPECT_NE(texture->version(), versionBefore); // renderers drop their uploaded copy
    EXPECT_EQ(sprite->texture, texture);          // still a valid object, just empty
    EXPECT_TRUE(text->unloaded);
    EXPECT_TRUE(text->text.empty());
    EXPECT_TRUE(clip->unloaded);
    EXPECT_TRUE(clip->encoded.empty());
    EXPECT_FALSE(b->loadTexture("atlas"));
    b->unload(true); // a second unload is harmless
}

TEST(AssetBundle, LoadsFromAFileAndTellsBundleFilesApart) {
    test::TempDir dir;
    AssetBundleWriter w("on-disk");
    test::addSampleAssets(w);
    ASSERT_TRUE(w.writeFile(dir.file("skin.ab"))) << w.error();
    {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is probed below.
        std::ofstream(dir.file("notes.txt")) << "plain text, not an archive";
    }
    EXPECT_TRUE(isAssetBundleFile(dir.file("skin.ab")));
    EXPECT_FALSE(isAssetBundleFile(dir.file("notes.txt")));
    EXPECT_FALSE(isAssetBundleFile(dir.file("missing.ab")));
    EXPECT_FALSE(isAssetBundleFile(dir.file(""))); // the folder itself

    std::string error;
    auto b = AssetBundle::loadFromFile(dir.file("skin.ab"), &error);
    ASSERT_TRUE(b) << error;
    // The name comes from the writer's constructor and is stored in the bundle; the file name
    // skin.ab plays no part.
    EXPECT_EQ(b->name(), "on-disk");
    const SpritePtr s = b->loadSprite("left");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->texture->image().pixels, test::atlasPicture().pixels);
    EXPECT_FALSE(AssetBundle::loadFromFile(dir.file("missing.ab"), &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace lt
