// The video loader against the real reference server: streaming with the background download, the cached
// file played without a request, a cached file that cannot be played thrown away, and release.
#include "LoaderFixture.h"
#include "TestMedia.h"

#include "app/loaders/LoadVideoUrl.h"
#include "engine/ui/RawImage.h"

namespace {

// Plays a short MP4 through LoadVideoUrl and follows it by the visible state objects, the player
// and the cache folder. VideoLoading picks the source during the call: the cached file if there is
// one, otherwise the URL, with a download beside it. Load stays shown until the player is ready or
// has failed, which Settled waits for; then IsPlay decides between playing and waiting for the
// play button. Cache checks on a streamed video need WaitDownloads first, because the download
// runs apart from the player.
struct LoadVideoUrlTest : LoaderFixture {
    // The RawImage sits on the loader's own object, where Raw finds it. The object's name matters
    // as well: the failure tip begins with it.
    LoadVideoUrl* MakeLoader(bool isPlay, const std::string& name = "Video") {
        lt::SceneObject* root = engine().createObject(name);
        root->addComponent<lt::RawImage>();
        auto* loader = root->addComponent<LoadVideoUrl>();
        loader->VideoPlayer = engine().createObject("Player", root)->addComponent<lt::VideoPlayer>();
        loader->VideoFail = engine().createObject("Fail", root);
        loader->VideoLoad = engine().createObject("Load", root);
        loader->VideoPlay = engine().createObject("Play", root);
        loader->VideoPause = engine().createObject("Pause", root);
        loader->IsPlay = isPlay;
        return loader;
    }
    static lt::RawImage* Raw(LoadVideoUrl* l) { return l->getComponent<lt::RawImage>(); }
    static bool Settled(LoadVideoUrl* l) { return !Shown(l->VideoLoad); }
    std::string CacheFile(const std::string& name) { return PathStatic::PersistentDataPath::VIDEOFILE + "/" + name; }
};

} // namespace

TEST_F(LoadVideoUrlTest, StreamsAndDownloadsThenPlaysTheCachedFile) {
    Boot();
    const std::string mp4 = testmedia::Mp4();
    ASSERT_FALSE(mp4.empty());
    const std::string rel = "Lumitrek/Video/clip.mp4";
    ServeFile(rel, mp4);

    LoadVideoUrl* first = MakeLoader(true);
    first->VideoLoading("视频", Url(rel));
    // These checks run before any frame is stepped, so they show what VideoLoading sets up by
    // itself: loading shown, both buttons and the picture hidden, the source chosen.
    EXPECT_TRUE(Shown(first->VideoLoad));
    EXPECT_FALSE(Shown(first->VideoPlay));
    EXPECT_FALSE(Shown(first->VideoPause));
    EXPECT_FALSE(Raw(first)->enabled());
    EXPECT_FALSE(first->IsLocal());
    EXPECT_EQ(first->VideoPlayer->url(), Url(rel));
    ASSERT_TRUE(WaitFor([&] { return Settled(first); }));
    ASSERT_TRUE(WaitDownloads());
    EXPECT_FALSE(Shown(first->VideoFail));
    EXPECT_TRUE(first->VideoPlayer->isPlaying());
    EXPECT_TRUE(Raw(first)->enabled());
    EXPECT_EQ(Raw(first)->texture, first->VideoPlayer->texture());
    EXPECT_EQ(ReadFile(CacheFile("clip.mp4")), mp4);
    // A player may fetch one stream in several requests, so the count is kept for comparison
    // instead of being expected as a fixed number.
    const int hits = Hits(rel);
    EXPECT_GE(hits, 2) << "the player streams the URL while the download fills the cache";

    LoadVideoUrl* second = MakeLoader(false, "Paused");
    second->VideoLoading("视频", Url(rel));
    EXPECT_TRUE(second->IsLocal());
    EXPECT_EQ(second->VideoPlayer->url(), CacheFile("clip.mp4"));
    ASSERT_TRUE(WaitFor([&] { return Settled(second); }));
    EXPECT_FALSE(second->VideoPlayer->isPlaying()) << "IsPlay false stays paused ...";
    EXPECT_TRUE(Shown(second->VideoPlay)) << "... with the play button shown";
    EXPECT_EQ(Hits(rel), hits);
    second->ButtonVideoPlay();
    EXPECT_TRUE(second->VideoPlayer->isPlaying());
    EXPECT_FALSE(Shown(second->VideoPlay));

    second->VideoRelease();
    EXPECT_FALSE(second->VideoPlayer->isPrepared());
    EXPECT_FALSE(second->VideoPlayer->texture());
    EXPECT_FALSE(Raw(second)->texture);
    // Five frames of 0.1 s move the clock by half a second, giving a pending routine the chance to
    // prepare the player again.
    for (int i = 0; i < 5; ++i) engine().runFrame(lt::secondsToNanos(0.1));
    EXPECT_FALSE(second->VideoPlayer->isPreparing()) << "a released player is not prepared again";
}

TEST_F(LoadVideoUrlTest, CachedFileThatCannotPlayIsDeletedAndTheRetryStreamsAgain) {
    Boot();
    const std::string rel = "Lumitrek/Video/broken.mp4";
    ServeFile(rel, testmedia::Mp4());
    // The server holds a good video while the cache holds a bad one, so the failure can come only
    // from the cached copy.
    WriteFile(CacheFile("broken.mp4"), "not a video at all");

    LoadVideoUrl* v = MakeLoader(true, "课程视频");
    v->VideoLoading("视频", Url(rel));
    EXPECT_TRUE(v->IsLocal());
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    EXPECT_TRUE(Shown(v->VideoFail));
    EXPECT_FALSE(Exists(CacheFile("broken.mp4"))) << "a cached copy that cannot be played is thrown away";
    // Searching backwards from position 0 matches only at the start of the tip; the rest of the
    // message is left open and printed if the check fails.
    EXPECT_EQ(TipText().rfind("课程视频视频加载失败！\n", 0), 0u) << TipText();
    // The loader does not switch to the URL by itself after the local failure; streaming begins
    // with the retry.
    EXPECT_EQ(Hits(rel), 0);

    // The retry chooses the source anew. Since the bad file was deleted, it finds no local copy,
    // streams the URL and downloads the file again.
    v->ResterLoading();
    EXPECT_FALSE(Shown(v->VideoFail));
    EXPECT_FALSE(v->IsLocal());
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    ASSERT_TRUE(WaitDownloads());
    EXPECT_FALSE(Shown(v->VideoFail));
    EXPECT_TRUE(v->VideoPlayer->isPlaying());
    EXPECT_TRUE(Exists(CacheFile("broken.mp4"))) << "downloaded again";
}

TEST_F(LoadVideoUrlTest, StreamThatFailsKeepsNoFileAndEmptyUrlShowsATip) {
    Boot();
    LoadVideoUrl* v = MakeLoader(true);
    v->VideoLoading("缺失", Url("Lumitrek/Video/missing.mp4"));
    ASSERT_TRUE(WaitFor([&] { return Settled(v); }));
    // The stream and the download fail separately, so the missing file proves something only when
    // the download has ended too.
    ASSERT_TRUE(WaitDownloads());
    EXPECT_TRUE(Shown(v->VideoFail));
    EXPECT_FALSE(Exists(CacheFile("missing.mp4")));

    v->VideoLoading("空", "");
    EXPECT_EQ(TipText(), "视频检测\n空下载地址为空！");
}
