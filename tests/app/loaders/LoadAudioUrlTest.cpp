// The audio loader against the real reference server: audio cache, disk cache, network with the
// background download, and the one-shot loader that outlives its scene.
#include "LoaderFixture.h"
#include "TestMedia.h"

#include "app/loaders/AudioDataManager.h"
#include "app/loaders/LoadAudioUrl.h"

namespace {

// Plays a served MP3 through LoadAudioUrl and judges the result by player state, server hit
// counts, cache files and log text. A test boots the app, has MakeLoader build an object with a
// loader and its audio source, calls LoadAudio and steps frames until playback starts or the
// object is gone. The background download ends on its own schedule, so file and hit checks come
// after WaitDownloads. The audio cache is shared by the whole process, which is why SetUp empties
// it before a test starts.
struct LoadAudioUrlTest : LoaderFixture {
    void SetUp() override {
        LoaderFixture::SetUp();
        AudioDataManager::GetInstance()->ClearAudio();
    }
    // With isScene true the loader ends with its scene; with false it outlives the scene and
    // removes itself. playOnAwake is off so that isPlaying turning true shows the loader started
    // the clip.
    LoadAudioUrl* MakeLoader(bool isScene, const std::string& name = "Voice") {
        lt::SceneObject* o = engine().createObject(name);
        auto* loader = o->addComponent<LoadAudioUrl>();
        loader->AudioSource = o->addComponent<lt::AudioSource>();
        loader->AudioSource->playOnAwake = false;
        loader->_isScene = isScene;
        return loader;
    }
    std::string CacheFile(const std::string& name) { return PathStatic::PersistentDataPath::AUDIOFILE + "/" + name; }
};

} // namespace

TEST_F(LoadAudioUrlTest, AudioCacheThenDiskCacheThenNetwork) {
    Boot();
    const std::string mp3 = testmedia::Mp3();
    ASSERT_FALSE(mp3.empty());
    const std::string rel = "Lumitrek/Audio/tone.mp3";
    ServeFile(rel, mp3);
    const std::string url = Url(rel);

    LoadAudioUrl* first = MakeLoader(true);
    first->LoadAudio("提示音", url, false);
    ASSERT_TRUE(WaitFor([&] { return first->AudioSource->isPlaying(); }));
    // Playback can start while the second request is still running; the hit count and the cached
    // file are settled once it has ended.
    ASSERT_TRUE(WaitDownloads());
    EXPECT_NEAR(first->AudioSource->clip->length, 0.55, 0.08) << "half a second, with the encoder's padding";
    EXPECT_EQ(Hits(rel), 2) << "one fetch to play, one background download into the cache";
    EXPECT_EQ(ReadFile(CacheFile("tone.mp3")), mp3);
    EXPECT_TRUE(AnyLogContains("下载音频文件:" + url));
    EXPECT_EQ(AudioDataManager::GetInstance()->Count(), 0u) << "the loader never fills the audio cache";

    LoadAudioUrl* second = MakeLoader(true);
    second->LoadAudio("提示音", url, false);
    ASSERT_TRUE(WaitFor([&] { return second->AudioSource->isPlaying(); }));
    EXPECT_EQ(Hits(rel), 2) << "the cached file is read through its local address";
    EXPECT_TRUE(AnyLogContains("下载音频文件:file://" + CacheFile("tone.mp3")));

    // A clip in the audio cache plays at once, file or no file.
    std::filesystem::remove(CacheFile("tone.mp3"));
    // The key is the full URL, not the file name. With the file removed and the hit count
    // unchanged, this clip is the one source left, and playback begins inside LoadAudio without a
    // frame being stepped.
    auto clip = std::make_shared<lt::AudioClip>();
    clip->encoded.assign(mp3.begin(), mp3.end());
    AudioDataManager::GetInstance()->AddAudio(url, clip);
    LoadAudioUrl* third = MakeLoader(true);
    third->LoadAudio("提示音", url, false);
    EXPECT_TRUE(third->AudioSource->isPlaying());
    EXPECT_EQ(third->AudioSource->clip, clip);
    EXPECT_EQ(Hits(rel), 2);
}

TEST_F(LoadAudioUrlTest, OneShotLoaderOutlivesTheSceneAndRemovesItselfWhenDone) {
    Boot();
    ServeFile("Lumitrek/Audio/tone.mp3", testmedia::Mp3());
    engine().registerScene("Next", [](lt::Scene& s) { s.createObject("Other"); });

    // Handles turn false once their object is destroyed, which the checks after the scene change
    // rely on; raw pointers would dangle.
    lt::Handle<LoadAudioUrl> oneShot(MakeLoader(false, "OneShot"));
    lt::Handle<LoadAudioUrl> inScene(MakeLoader(true, "InScene"));
    // Both calls pass the opposite of what _isScene implies, so the different fates below follow
    // from the field.
    oneShot->LoadAudio("一次", Url("Lumitrek/Audio/tone.mp3"), true); // the argument does not decide
    inScene->LoadAudio("场景", Url("Lumitrek/Audio/tone.mp3"), false);
    ASSERT_TRUE(WaitFor([&] { return oneShot->AudioSource->isPlaying() && inScene->AudioSource->isPlaying(); }));

    ASSERT_TRUE(engine().loadSceneNow("Next"));
    engine().runFrame(0);
    EXPECT_FALSE(inScene) << "a scene loader ends with its scene";
    ASSERT_TRUE(oneShot) << "a one-shot loader survives the scene change";
    EXPECT_TRUE(oneShot->AudioSource->isPlaying());

    // Waiting did not move the clock, so the clip of about 0.55 s starts from zero here: at 0.3 s
    // it is still playing, at 0.7 s it is over.
    engine().advance(0.3);
    EXPECT_TRUE(oneShot);
    engine().advance(0.4);
    EXPECT_FALSE(oneShot) << "and removes itself once its clip has played";
}

TEST_F(LoadAudioUrlTest, FailedFetchStaysSilentAndRemovesAOneShot) {
    Boot();
    lt::Handle<LoadAudioUrl> scene(MakeLoader(true, "InScene"));
    lt::Handle<LoadAudioUrl> oneShot(MakeLoader(false, "OneShot"));
    scene->LoadAudio("缺失", Url("Lumitrek/Audio/missing.mp3"), false);
    oneShot->LoadAudio("缺失", Url("Lumitrek/Audio/missing.mp3"), false);
    ASSERT_TRUE(WaitFor([&] { return !oneShot; }));
    ASSERT_TRUE(WaitDownloads());
    EXPECT_TRUE(scene);
    EXPECT_FALSE(scene->AudioSource->isPlaying());
    EXPECT_TRUE(AnyLogContains("下载音频文件失败"));
    EXPECT_FALSE(Exists(CacheFile("missing.mp3"))) << "a failed download leaves no file";

    // The one-shot is gone by now, so the surviving scene loader is asked. The tip puts the given
    // name in front of its fixed text.
    scene->LoadAudio("空", "", false);
    EXPECT_EQ(TipText(), "音频检测\n空下载地址为空！");
}
