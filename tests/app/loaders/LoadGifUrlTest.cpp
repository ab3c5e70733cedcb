// The GIF loader against the real reference server: disk cache or network with the background download,
// the picture folder shared with the picture loader, the retry at speed 1 and the player it takes.
#include "LoaderFixture.h"
#include "TestMedia.h"

#include "app/loaders/LoadGifUrl.h"
#include "app/loaders/LoadTextureUrl.h"
#include "engine/ui/UiImage.h"

namespace {

// Runs LoadGifUrl on a small object tree whose Success, Fail and Load children show how a load
// stands. LoadGif shows Load and takes a player at once; when the data has arrived or failed, Load
// is hidden and either Success or Fail is shown. Tests wait for that with Settled, then read the
// frames from the player, the picture from the image and the request count from the server. A
// Settled check says something only after LoadGif was called, since Load starts hidden.
struct GifView {
    LoadGifUrl* loader = nullptr;
    lt::UiImage* image = nullptr;
};

struct LoadGifUrlTest : LoaderFixture {
    // The three state objects start hidden, so whatever is visible later was switched on by the
    // loader. The image sits on Success, where the player draws.
    GifView MakeLoader(const std::string& name = "Anim") {
        lt::SceneObject* root = engine().createObject(name);
        GifView v;
        v.loader = root->addComponent<LoadGifUrl>();
        lt::SceneObject* success = engine().createObject("Success", root);
        v.image = success->addComponent<lt::UiImage>();
        v.loader->SuccessObj = success;
        v.loader->FailObj = engine().createObject("Fail", root);
        v.loader->LoadObj = engine().createObject("Load", root);
        v.loader->SuccessObj->setActive(false);
        v.loader->FailObj->setActive(false);
        v.loader->LoadObj->setActive(false);
        return v;
    }
    // True after success and after failure alike, so tests look at SuccessObj or FailObj as well.
    static bool Settled(const GifView& v) { return !Shown(v.loader->LoadObj); }
    // Gives 0 for a missing player, a missing Gif and a Gif without frames; a test that expects 0
    // has to check the first two separately.
    static std::size_t FrameCount(const GifView& v) {
        GifPlayer* p = v.loader->Player();
        return p && p->Gif ? p->Gif->Frames.size() : 0;
    }
    std::string CacheFile(const std::string& name) { return PathStatic::PersistentDataPath::TEXTUREFILE + "/" + name; }
};

} // namespace

TEST_F(LoadGifUrlTest, DiskCacheOrNetworkThenPlaysOnTheImage) {
    Boot();
    const std::string gif = testmedia::ThreeFrameGif();
    ASSERT_FALSE(gif.empty());
    const std::string rel = "Lumitrek/Gif/three.gif";
    ServeFile(rel, gif);

    GifView first = MakeLoader();
    first.loader->LoadGif("动图", Url(rel), 2.f);
    EXPECT_TRUE(Shown(first.loader->LoadObj));
    // The player exists as soon as LoadGif returns and already carries the speed, before any data
    // has arrived.
    ASSERT_TRUE(first.loader->Player());
    EXPECT_EQ(first.loader->Player()->SpeedMultiplier, 2.f);
    ASSERT_TRUE(WaitFor([&] { return Settled(first); }));
    ASSERT_TRUE(WaitDownloads());
    EXPECT_TRUE(Shown(first.loader->SuccessObj));
    EXPECT_TRUE(first.image->preserveAspect);
    EXPECT_EQ(FrameCount(first), 3u);
    EXPECT_EQ(first.loader->Player()->Gif->name, "动图");
    EXPECT_EQ(Hits(rel), 2) << "one fetch to show, one background download into the picture folder";
    EXPECT_EQ(ReadFile(CacheFile("three.gif")), gif);
    // The waits left the clock standing. Moving it by 10 ms still leaves the first frame on show,
    // whose sprite is named after the LoadGif name plus the frame index.
    engine().runFrame(lt::secondsToNanos(0.01));
    ASSERT_TRUE(first.image->sprite);
    EXPECT_EQ(first.image->sprite->name, "动图_0");

    GifView second = MakeLoader();
    second.loader->LoadGif("动图", Url(rel), 1.f);
    ASSERT_TRUE(WaitFor([&] { return Settled(second); }));
    EXPECT_EQ(FrameCount(second), 3u);
    EXPECT_EQ(Hits(rel), 2) << "the cached file is read through its local address";
}

TEST_F(LoadGifUrlTest, FailureThenRetryPlaysAtSpeedOne) {
    Boot();
    const std::string rel = "Lumitrek/Gif/retry.gif";
    ServeFile(rel, testmedia::ThreeFrameGif());
    // The rule is used up after two replies. With a count of 1 one of the two requests would
    // succeed, and with 3 the retry would meet the fault too.
    AddFault({{"path", "/" + rel}, {"status", 503}, {"count", 2}}); // the fetch and the background download
    GifView v = MakeLoader();
    v.loader->LoadGif("重试", Url(rel), 0.5f);
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    // Besides settling the file check below, this makes sure both faults are spent before the
    // retry; otherwise the retry could receive the second 503.
    ASSERT_TRUE(WaitDownloads());
    EXPECT_TRUE(Shown(v.loader->FailObj));
    EXPECT_FALSE(Shown(v.loader->SuccessObj));
    EXPECT_FALSE(Exists(CacheFile("retry.gif")));

    v.loader->ResetLoadGif();
    EXPECT_FALSE(Shown(v.loader->FailObj));
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    EXPECT_TRUE(Shown(v.loader->SuccessObj));
    EXPECT_EQ(FrameCount(v), 3u);
    // The first load asked for 0.5, so the value 1 shows that the retry does not reuse the earlier
    // speed.
    EXPECT_EQ(v.loader->Player()->SpeedMultiplier, 1.f) << "a retry always plays at speed 1";
}

TEST_F(LoadGifUrlTest, CorruptGifShowsNoFramesAndDisablingDropsThePlayer) {
    Boot();
    // The bytes carry a GIF signature but no usable content. The loader still ends in the success
    // state, with a Gif that holds no frames.
    ServeFile("Lumitrek/Gif/bad.gif", "GIF89a not really");
    GifView v = MakeLoader();
    v.loader->LoadGif("坏", Url("Lumitrek/Gif/bad.gif"), 1.f);
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    EXPECT_TRUE(Shown(v.loader->SuccessObj));
    ASSERT_TRUE(v.loader->Player());
    ASSERT_TRUE(v.loader->Player()->Gif);
    EXPECT_EQ(FrameCount(v), 0u);
    engine().runFrame(lt::secondsToNanos(0.01));
    EXPECT_FALSE(v.image->sprite);

    // The handle tells whether this particular player still exists, which a new player at the same
    // place could not hide.
    lt::Handle<GifPlayer> taken(v.loader->Player());
    v.loader->object().setActive(false);
    engine().runFrame(0);
    EXPECT_FALSE(taken) << "the player it took goes with the disable";
    EXPECT_EQ(v.loader->Player(), nullptr);
    v.loader->object().setActive(true);
    // The speed of 0.25 differs from the first player's 1, so the check below also shows that the
    // new player got its own setting.
    v.loader->LoadGif("坏", Url("Lumitrek/Gif/bad.gif"), 0.25f);
    ASSERT_TRUE(v.loader->Player()) << "a fresh player is added";
    EXPECT_FALSE(taken);
    EXPECT_EQ(v.loader->Player()->SpeedMultiplier, 0.25f);

    v.loader->LoadGif("空", "", 1.f);
    EXPECT_EQ(TipText(), "Gif检测\n空下载地址为空！");
}

TEST_F(LoadGifUrlTest, GifAndPictureOfOneFileNameShareTheCacheFile) {
    Boot();
    // Only the Texture address has a file behind it. The Gif address asked for later has none, so
    // its three frames can come only from the cache file.
    ServeFile("Lumitrek/Texture/same.gif", testmedia::ThreeFrameGif());
    lt::SceneObject* root = engine().createObject("Picture");
    auto* picture = root->addComponent<LoadTextureUrl>();
    lt::SceneObject* success = engine().createObject("Success", root);
    success->addComponent<lt::UiImage>();
    picture->SuccessObj = success;
    picture->LoadObj = engine().createObject("Load", root);
    picture->LoadImage("图", Url("Lumitrek/Texture/same.gif"));
    ASSERT_TRUE(WaitFor([&] { return !Shown(picture->LoadObj); }));
    ASSERT_TRUE(Exists(CacheFile("same.gif")));

    // The cache name is the last part of the URL: Texture/same.gif and Gif/same.gif both become
    // same.gif in the picture folder. The picture loader stored the reply's own bytes, so the
    // animation is still complete.
    GifView v = MakeLoader();
    v.loader->LoadGif("动图", Url("Lumitrek/Gif/same.gif"), 1.f);
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    EXPECT_EQ(FrameCount(v), 3u);
    EXPECT_EQ(Hits("Lumitrek/Gif/same.gif"), 0);
}
