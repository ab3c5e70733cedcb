/*
 * Checks the content managers against a booted application: bundles are cached by name, resources
 * by path, and the shipped lists must be readable. The managers are reached through GetInstance,
 * so the fixture empties both caches before each test to keep entries of an earlier one from
 * answering. Bundle tests put files into the persistent cache folder first and then ask the
 * manager for them by name.
 */
#include "../core/AppFixture.h"
#include "app/content/AssetBundleManager.h"
#include "app/content/LocalDataManager.h"
#include "app/content/ResourcesManager.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/PathStatic.h"
#include "app/training/raster/RasterAllManager.h"
#include "engine/assets/AssetBundleWriter.h"

#include <fstream>

namespace fs = std::filesystem;

struct ContentManagersTest : AppFixture {
    // The base SetUp has to come first because it creates the data folder that Boot starts on. The
    // caches are emptied after Boot, so whatever start-up loaded is dropped too.
    void SetUp() override {
        AppFixture::SetUp();
        Boot();
        AssetBundleManager::GetInstance()->UnloadAssetBundle();
        ResourcesManager::GetInstance()->ClearResourecrs();
    }
    // Writes one texture and one text into the bundle cache folder. A failing ASSERT here leaves
    // only this helper, and the calling test goes on and fails at its own checks.
    void WriteBundle(const std::string& name) {
        lt::AssetBundleWriter w(name);
        lt::Image img(4, 4);
        ASSERT_TRUE(w.addTexture("assets/skins/a.png", img));
        ASSERT_TRUE(w.addText("notes", "你好"));
        ASSERT_TRUE(w.writeFile(PathStatic::PersistentDataPath::ASSETBUNDLE + "/" + name));
    }
};

TEST_F(ContentManagersTest, BundleFromDiskLoadsOnceListsShortNamesAndReloadsAfterUnload) {
    WriteBundle("skins");
    auto* m = AssetBundleManager::GetInstance();
    EXPECT_TRUE(m->IsAssetBundleFile("skins"));
    const lt::AssetBundle* first = m->AssetBundleDic().at("skins").get();
    EXPECT_TRUE(m->IsAssetBundleFile("skins"));
    EXPECT_EQ(m->AssetBundleDic().at("skins").get(), first); // second answer from memory
    auto names = m->GetAssetBundleAllFileNames("skins");
    ASSERT_TRUE(names.has_value());
    EXPECT_NE(std::find(names->begin(), names->end(), "a.png"), names->end());
    // The asset was stored as assets/skins/a.png. The listing shortens that to a.png, while
    // loading a sprite finds it by the bare name without folder or extension.
    auto sprite = m->LoadSprite("skins", "a");
    ASSERT_TRUE(sprite);
    HotUpdateCtr::Instance()->InitGlobalConfig(); // leaving a course unloads with the objects
    EXPECT_TRUE(m->AssetBundleDic().empty());
    // The test still holds the sprite, so its texture can be asked after the unload: a remaining
    // reference does not keep the texture loaded.
    EXPECT_TRUE(sprite->texture->isUnloaded());
    EXPECT_TRUE(m->IsAssetBundleFile("skins")); // from disk again
}

// The broken file starts with the zip signature and goes on with junk, so looking at the first
// bytes alone would accept it. The braces around the stream close the file before the manager
// reads it.
TEST_F(ContentManagersTest, DamagedOrMissingBundlesGiveFalseAndTheErrorLine) {
    { std::ofstream(PathStatic::PersistentDataPath::ASSETBUNDLE + "/broken", std::ios::binary) << "PK\x03\x04garbage"; }
    auto* m = AssetBundleManager::GetInstance();
    EXPECT_FALSE(m->IsAssetBundleFile("broken"));
    EXPECT_FALSE(m->IsAssetBundleFile("nothing"));
    EXPECT_FALSE(m->IsAssetBundleFile("../prefs.db")); // names never leave the cache folder
    EXPECT_FALSE(m->GetAssetBundleAllFileNames("nothing").has_value());
    EXPECT_NE(FindLog("AssetBundle资源包加载出错；检查是Android平台；加载包名:nothing"), nullptr);
}

TEST_F(ContentManagersTest, ResourcesAreCachedByPathNullIncludedUntilCleared) {
    auto* r = ResourcesManager::GetInstance();
    auto nick = r->Load<lt::TextAsset>(PathStatic::Resources::ChangeNickname);
    ASSERT_TRUE(nick);
    EXPECT_EQ(r->Load<lt::TextAsset>(PathStatic::Resources::ChangeNickname), nick);
    EXPECT_EQ(r->Load<LocalDataConfig>(PathStatic::Resources::ChangeNickname), nullptr); // cached as another type
    EXPECT_EQ(r->Load<lt::TextAsset>("TextAsset/NoSuchThing"), nullptr);
    // Counted after the first miss, so the repeated miss must leave the number as it is.
    const auto cached = r->CachedCount();
    EXPECT_EQ(r->Load<lt::TextAsset>("TextAsset/NoSuchThing"), nullptr);
    EXPECT_EQ(r->CachedCount(), cached); // the miss was remembered
    r->ClearResourecrs();
    EXPECT_EQ(r->CachedCount(), 0u);
    EXPECT_NE(r->Load<lt::TextAsset>(PathStatic::Resources::ChangeNickname), nick);
}

TEST_F(ContentManagersTest, LocalDataAndCatalogueReadTheShippedResources) {
    auto* local = LocalDataManager::GetInstance();
    ASSERT_FALSE(local->SkinListNames().empty());
    EXPECT_FALSE(local->SkinConfigFileName(0).empty());
    // An index past the end of the list gives an empty name instead of failing.
    EXPECT_TRUE(local->SkinConfigFileName(999).empty());
    EXPECT_FALSE(local->BgmListNames().empty());
    auto* rasters = RasterAllManager::GetInstance();
    EXPECT_TRUE(rasters->LoadOldAllRaster());
    // A lower bound, so the catalogue can grow without breaking the test.
    EXPECT_GE(rasters->RasterReceiveDatas().size(), 60u);
}
