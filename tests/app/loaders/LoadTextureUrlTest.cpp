// The picture loader against the real reference server: memory cache, then disk cache, then network (each
// step counted at the server), the shared cache file of equal file names, failures with their retry, and
// the texture and audio memory caches themselves.
#include "LoaderFixture.h"
#include "TestMedia.h"

#include "app/loaders/AudioDataManager.h"
#include "app/loaders/LoadTextureUrl.h"
#include "app/loaders/TextureDataManager.h"
#include "engine/ui/UiImage.h"

namespace {

// Follows pictures through LoadTextureUrl and tells their source by pixel values and server hit
// counts. MakeLoader builds the loader with its Success, Fail and Load objects; LoadImage either
// finishes inside the call, when a cache answers, or leaves Load shown until a reply arrives in a
// later frame. The memory cache is keyed by the full URL and the disk cache by the file name
// alone, which several tests depend on. Because the memory cache is process-wide, tests empty it
// through InitGlobalConfig or ClearTexture where a step needs it empty. The last test works on the
// two memory caches directly, without the app.
struct TextureView {
    LoadTextureUrl* loader = nullptr;
    lt::UiImage* image = nullptr;
};

struct LoadTextureUrlTest : LoaderFixture {
    // The state objects are left as created, so a test that depends on their state before a load
    // sets it itself.
    TextureView MakeLoader(const std::string& name = "Cover") {
        lt::SceneObject* root = engine().createObject(name);
        TextureView v;
        v.loader = root->addComponent<LoadTextureUrl>();
        lt::SceneObject* success = engine().createObject("Success", root);
        v.image = success->addComponent<lt::UiImage>();
        v.loader->SuccessObj = success;
        v.loader->FailObj = engine().createObject("Fail", root);
        v.loader->LoadObj = engine().createObject("Load", root);
        return v;
    }
    // Checked without WaitFor this shows that the load ended inside the LoadImage call, which is
    // how the tests recognise a cache answer.
    static bool Settled(const TextureView& v) { return !Shown(v.loader->LoadObj); }
    /// The red channel of the shown picture's first pixel, -1 when nothing is shown.
    static int ShownRed(const TextureView& v) {
        // The test pictures differ in their red value, so this number tells which file is on show.
        // An unloaded or empty image also gives -1 instead of reading past its pixels.
        if (!v.image->sprite || !v.image->sprite->texture || v.image->sprite->texture->image().empty()) return -1;
        return v.image->sprite->texture->image().pixels[0];
    }
    std::string CacheFile(const std::string& name) { return PathStatic::PersistentDataPath::TEXTUREFILE + "/" + name; }
};

} // namespace

TEST_F(LoadTextureUrlTest, MemoryCacheThenDiskCacheThenNetwork) {
    Boot();
    const std::string rel = "Lumitrek/Texture/cover.png";
    // Unequal sides let the size checks notice a swapped width and height.
    ServeFile(rel, testmedia::Png(3, 2, 200, 10, 10));
    const std::string url = Url(rel);

    TextureView first = MakeLoader();
    first.loader->LoadImage("封面", url);
    EXPECT_TRUE(Shown(first.loader->LoadObj));
    EXPECT_FALSE(Shown(first.loader->SuccessObj));
    ASSERT_TRUE(WaitFor([&] { return Settled(first); }));
    EXPECT_TRUE(Shown(first.loader->SuccessObj));
    EXPECT_FALSE(Shown(first.loader->FailObj));
    ASSERT_TRUE(first.image->sprite);
    EXPECT_EQ(first.image->sprite->rect.width, 3);
    EXPECT_EQ(first.image->sprite->rect.height, 2);
    EXPECT_EQ(first.image->sprite->pivot, lt::Vec2(0.5f, 0.5f));
    EXPECT_EQ(ShownRed(first), 200);
    // One request is enough here: the reply that is shown is also the one written to disk, with no
    // background download beside it.
    EXPECT_EQ(Hits(rel), 1);
    EXPECT_EQ(ReadFile(CacheFile("cover.png")), testmedia::Png(3, 2, 200, 10, 10)) << "the reply fills the disk cache";
    // This reference keeps the texture object alive after the cache lets go of it, so the test can
    // compare it and later ask whether it was unloaded.
    const lt::TexturePtr cached = TextureDataManager::GetInstance()->GetTexture(url);
    ASSERT_TRUE(cached);

    // Memory cache: no request, the same texture, and that even after the file was deleted.
    std::filesystem::remove(CacheFile("cover.png"));
    // A new loader has no picture of its own, so what it shows at once must come from the memory
    // cache.
    TextureView second = MakeLoader();
    second.loader->LoadImage("封面", url);
    EXPECT_TRUE(Settled(second)) << "a cached picture shows at once";
    EXPECT_EQ(second.image->sprite->texture, cached);
    EXPECT_EQ(Hits(rel), 1);

    // Leaving a course empties the memory cache and unloads its textures: the network again, which
    // writes the file again ...
    ctr().InitGlobalConfig();
    EXPECT_EQ(TextureDataManager::GetInstance()->Count(), 0u);
    // Clearing the cache unloads the texture itself and does not merely drop the entry: the object
    // still exists through this reference, but its image is gone.
    EXPECT_TRUE(cached->isUnloaded());
    TextureView third = MakeLoader();
    third.loader->LoadImage("封面", url);
    ASSERT_TRUE(WaitFor([&] { return Settled(third); }));
    EXPECT_EQ(Hits(rel), 2);
    EXPECT_TRUE(Exists(CacheFile("cover.png")));

    // ... and with the file present, the disk cache serves it without a request.
    ctr().InitGlobalConfig();
    // The disk read finishes inside LoadImage, so no frame is stepped. It also puts the texture
    // back into the memory cache under its URL, as the last check shows.
    TextureView fourth = MakeLoader();
    fourth.loader->LoadImage("封面", url);
    EXPECT_TRUE(Settled(fourth));
    EXPECT_TRUE(Shown(fourth.loader->SuccessObj));
    EXPECT_EQ(ShownRed(fourth), 200);
    EXPECT_EQ(Hits(rel), 2);
    EXPECT_TRUE(TextureDataManager::GetInstance()->ContainsKey(url));
}

TEST_F(LoadTextureUrlTest, EqualFileNamesShareOneCacheFile) {
    Boot();
    // Red 100 and 250 tell the two files apart. Their URLs differ only in the folder, and both map
    // to the cache file pic.png.
    ServeFile("Lumitrek/a/pic.png", testmedia::Png(2, 2, 100, 0, 0));
    ServeFile("Lumitrek/b/pic.png", testmedia::Png(2, 2, 250, 0, 0));
    TextureView a = MakeLoader();
    a.loader->LoadImage("a", Url("Lumitrek/a/pic.png"));
    ASSERT_TRUE(WaitFor([&] { return Settled(a); }));
    EXPECT_EQ(ShownRed(a), 100);

    TextureView b = MakeLoader();
    b.loader->LoadImage("b", Url("Lumitrek/b/pic.png"));
    // The memory cache has no entry for this URL; the load ends at once because the file left by
    // the first one is found on disk.
    EXPECT_TRUE(Settled(b));
    EXPECT_EQ(ShownRed(b), 100) << "the second URL shows the first one's file";
    EXPECT_EQ(Hits("Lumitrek/b/pic.png"), 0);
}

TEST_F(LoadTextureUrlTest, FailuresShowTheFailObjectAndRetryLoadsAgain) {
    Boot();
    const std::string rel = "Lumitrek/Texture/broken.png";
    // An empty fault means that no file is served at all; the other cases serve a good picture and
    // let the fault spoil the reply.
    struct Case {
        const char* name;
        nlohmann::json fault; // applied to every attempt of the first load
    } cases[] = {
        {"missing file", nlohmann::json::object()},
        {"error status with a body", {{"status", 500}, {"body", "<html>busy</html>"}}},
        {"a reply that is not a picture", {{"status", 200}, {"body", "not a picture"}}},
        {"cut transfer", {{"drop_after_bytes", 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round must start with no cached copy: the retry of the round before left the
        // picture in the memory cache and on disk, and either one would answer this load without
        // asking the server.
        ResetServer();
        ctr().InitGlobalConfig();
        std::filesystem::remove(server->contentDir() / rel);
        std::filesystem::remove(CacheFile("broken.png")); // the previous case's retry filled it
        if (!c.fault.empty()) {
            ServeFile(rel, testmedia::Png(2, 2, 90, 0, 0));
            nlohmann::json rule = c.fault;
            // The rule carries no count, so it keeps applying until the server is reset.
            rule["path"] = "/" + rel;
            AddFault(rule);
        }
        TextureView v = MakeLoader();
        v.loader->LoadImage("坏图", Url(rel));
        ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
        EXPECT_TRUE(Shown(v.loader->FailObj));
        EXPECT_FALSE(Shown(v.loader->SuccessObj));
        // This holds for the 200 reply too: a good status is not enough, the body has to decode as
        // a picture before it is stored.
        EXPECT_FALSE(Exists(CacheFile("broken.png"))) << "nothing but a picture goes into the cache";
        EXPECT_FALSE(TextureDataManager::GetInstance()->ContainsKey(Url(rel)));

        // The reset has to come before the retry, since the fault would otherwise spoil that reply
        // as well. The first case has no file yet and gets one here.
        ResetServer();
        ServeFile(rel, testmedia::Png(2, 2, 90, 0, 0));
        // The retry takes no arguments: the loader kept the URL of the failed load.
        v.loader->ResetLoadImage();
        EXPECT_FALSE(Shown(v.loader->FailObj));
        EXPECT_TRUE(Shown(v.loader->LoadObj));
        ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
        EXPECT_TRUE(Shown(v.loader->SuccessObj));
        EXPECT_EQ(ShownRed(v), 90);
        EXPECT_EQ(v.loader->ImgUrl(), Url(rel));
    }
}

TEST_F(LoadTextureUrlTest, EmptyUrlOnlyShowsATip) {
    Boot();
    TextureView v = MakeLoader();
    // This is the reverse of what a started load sets, which shows Load and hides Fail, so any
    // change made by the call would be seen.
    v.loader->LoadObj->setActive(false);
    v.loader->FailObj->setActive(true);
    v.loader->LoadImage("头像", "");
    EXPECT_EQ(TipText(), "图片检测\n头像下载地址为空！");
    EXPECT_FALSE(Shown(v.loader->LoadObj));
    EXPECT_TRUE(Shown(v.loader->FailObj)) << "the objects are not touched";
}

TEST_F(LoadTextureUrlTest, CachedFileThatDoesNotDecodeStillCountsAsShown) {
    Boot();
    // The file is planted directly in the disk cache and the server has none, so the result comes
    // from these bytes alone.
    WriteFile(CacheFile("damaged.png"), "garbage");
    TextureView v = MakeLoader();
    v.loader->LoadImage("损坏", Url("Lumitrek/Texture/damaged.png"));
    EXPECT_TRUE(Shown(v.loader->SuccessObj));
    ASSERT_TRUE(v.image->sprite);
    // Bytes that do not decode still give a texture, 2 pixels wide, and the load counts as a
    // success; the same bytes from the network would have failed.
    EXPECT_EQ(v.image->sprite->texture->width(), 2);
    EXPECT_EQ(Hits("Lumitrek/Texture/damaged.png"), 0) << "a cached file is trusted";
}

TEST_F(LoadTextureUrlTest, LateReplyIsCachedUnderItsOwnUrl) {
    Boot();
    ServeFile("Lumitrek/Texture/slow.png", testmedia::Png(2, 2, 60, 0, 0));
    ServeFile("Lumitrek/Texture/fast.png", testmedia::Png(2, 2, 160, 0, 0));
    // The delay makes the picture asked for first arrive last.
    AddFault({{"path", "/Lumitrek/Texture/slow.png"}, {"delay_ms", 300}});
    TextureView v = MakeLoader();
    v.loader->LoadImage("慢", Url("Lumitrek/Texture/slow.png"));
    // The second call does not cancel the first. Each reply is stored under the URL it was
    // requested with, so slow.png keeps 60 and fast.png 160, whichever the loader asked for last.
    v.loader->LoadImage("快", Url("Lumitrek/Texture/fast.png"));
    auto* cache = TextureDataManager::GetInstance();
    ASSERT_TRUE(WaitFor([&] { return cache->ContainsKey(Url("Lumitrek/Texture/slow.png")); }));
    ASSERT_TRUE(cache->GetTexture(Url("Lumitrek/Texture/fast.png")));
    EXPECT_EQ(cache->GetTexture(Url("Lumitrek/Texture/fast.png"))->image().pixels[0], 160);
    EXPECT_EQ(cache->GetTexture(Url("Lumitrek/Texture/slow.png"))->image().pixels[0], 60);
}

TEST(TextureDataManagerTest, FirstEntryStaysAndClearingUnloadsOnlyTheOneAsked) {
    auto* cache = TextureDataManager::GetInstance();
    // Earlier tests in the same process may have left entries in this singleton.
    cache->ClearTexture();
    lt::logger().setHistoryLimit(1000); // this test runs without the app fixture, which keeps the log
    lt::logger().clearHistory();
    auto a = std::make_shared<lt::Texture>(lt::Image(1, 1));
    auto b = std::make_shared<lt::Texture>(lt::Image(1, 1));
    auto other = std::make_shared<lt::Texture>(lt::Image(1, 1));
    cache->AddTexture("u", a);
    // A second texture under a known key is refused and logged; the first one stays.
    cache->AddTexture("u", b);
    cache->AddTexture("v", other);
    EXPECT_EQ(cache->GetTexture("u"), a);
    EXPECT_TRUE(lt::logger().contains("已检查出相同图片地址:\nu"));
    // With a key one entry is unloaded and removed; the call without a key below does this to the
    // rest.
    cache->ClearTexture("u");
    EXPECT_TRUE(a->isUnloaded());
    EXPECT_FALSE(other->isUnloaded());
    EXPECT_FALSE(cache->ContainsKey("u"));
    cache->ClearTexture();
    EXPECT_TRUE(other->isUnloaded());

    auto* audio = AudioDataManager::GetInstance();
    audio->ClearAudio();
    auto clip = std::make_shared<lt::AudioClip>();
    audio->AddAudio("s", clip);
    audio->AddAudio("s", std::make_shared<lt::AudioClip>());
    // The audio cache's getter is called GetTexture too, but it returns the clip.
    EXPECT_EQ(audio->GetTexture("s"), clip);
    audio->ClearAudio();
    EXPECT_FALSE(audio->ContainsKey("s"));
    EXPECT_FALSE(clip->unloaded) << "clearing the audio cache only forgets its clips";
}
