// The bundle loader against the real reference server: bundle table, disk cache, network with the
// background download, and a failure that leaves the image as it was.
#include "LoaderFixture.h"
#include "TestMedia.h"

#include "app/content/AssetBundleManager.h"
#include "app/loaders/LoadAssetBundleUrl.h"

namespace {
struct LoadAssetBundleUrlTest : LoaderFixture {
    LoadAssetBundleUrl* loader = nullptr;
    lt::UiImage* image = nullptr;

    void Make() {
        lt::SceneObject* o = engine().createObject("Grating");
        loader = o->addComponent<LoadAssetBundleUrl>();
        image = engine().createObject("Picture", o)->addComponent<lt::UiImage>();
    }
    void LoadImage(const std::string& abName, const std::string& url) {
        Run(*loader, loader->LoadABImage(abName, url, lt::Handle<lt::UiImage>(image)));
    }
    std::string CacheFile(const std::string& name) { return PathStatic::PersistentDataPath::ASSETBUNDLE + "/" + name; }
};
} // namespace

TEST_F(LoadAssetBundleUrlTest, TableThenDiskCacheThenNetwork) {
    Boot();
    const std::string rel = "Lumitrek/AssetBundle/Common/Android/stripes";
    ServeFile(rel, testmedia::Bundle("stripes", 4, 2, 30, 40, 50));
    Make();

    LoadImage("stripes", Url(rel));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "stripes");
    EXPECT_EQ(image->sprite->rect.width, 4);
    ASSERT_TRUE(WaitDownloads());
    EXPECT_EQ(Hits(rel), 2) << "one fetch to use, one background download into the cache";
    EXPECT_TRUE(Exists(CacheFile("stripes")));
    EXPECT_TRUE(AssetBundleManager::GetInstance()->AssetBundleDic().count("stripes"));
    EXPECT_TRUE(AnyLogContains("下载AssetBundle包:" + Url(rel)));

    image->sprite.reset();
    LoadImage("stripes", Url(rel));
    EXPECT_TRUE(image->sprite);
    EXPECT_EQ(Hits(rel), 2) << "the bundle table answers";

    ctr().InitGlobalConfig(); // leaving a course empties the table
    EXPECT_FALSE(AssetBundleManager::GetInstance()->AssetBundleDic().count("stripes"));
    image->sprite.reset();
    LoadImage("stripes", Url(rel));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture->image().pixels[0], 30);
    EXPECT_EQ(Hits(rel), 2) << "the cached file answers";
}

TEST_F(LoadAssetBundleUrlTest, FailureKeepsTheOldPictureAndIsAskedAgainLater) {
    Boot();
    const std::string rel = "Lumitrek/AssetBundle/Common/Android/dots";
    Make();
    auto old = std::make_shared<lt::Sprite>();
    image->sprite = old;

    LoadImage("dots", Url(rel)); // no such file
    ASSERT_TRUE(WaitDownloads());
    EXPECT_EQ(image->sprite, old);
    EXPECT_EQ(TipText(), "资源检测:dots\n下载地址失败！");
    EXPECT_FALSE(AssetBundleManager::GetInstance()->AssetBundleDic().count("dots"));
    EXPECT_FALSE(Exists(CacheFile("dots")));

    // A reply that is no bundle fails the same way, though its bytes reach the disk cache ...
    ServeFile(rel, "plain bytes");
    LoadImage("dots", Url(rel));
    ASSERT_TRUE(WaitDownloads());
    EXPECT_EQ(image->sprite, old);
    EXPECT_EQ(ReadFile(CacheFile("dots")), "plain bytes");

    // ... where the next load finds it unusable, drops it and fetches the bundle again.
    ServeFile(rel, testmedia::Bundle("dots", 2, 2, 1, 2, 3));
    const int before = Hits(rel);
    LoadImage("dots", Url(rel));
    ASSERT_TRUE(WaitDownloads());
    ASSERT_NE(image->sprite, old) << "a failed name is fetched again by the next load";
    EXPECT_EQ(image->sprite->texture->image().pixels[0], 1);
    EXPECT_GT(Hits(rel), before);
    EXPECT_TRUE(AssetBundleManager::GetInstance()->AssetBundleDic().count("dots"));

    EXPECT_EQ(Run(*loader, loader->AssetBundleLoad("dots", "")), nullptr);
    EXPECT_EQ(TipText(), "AB包检测:dots\n下载地址为空！");
}
