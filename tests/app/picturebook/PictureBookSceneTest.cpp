// The picture-book course scenes from their packages, in the real application (headless) against the
// reference server serving the content root the content tool built: real narrations with their page
// timings, real downloads, the virtual clock.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/HotUpdateWarmTip.h"
#include "app/loaders/AudioDataManager.h"
#include "app/loaders/LoadVideoUrl.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/training/picturebook/PictureBookConfig.h"
#include "app/training/picturebook/PictureBookCtr.h"
#include "app/training/raster/RasterManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/Reachability.h"
#include "program/Application.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

const std::string kStory = "丑小鸭";
const std::string kPages = "Book/AudioPlayer/AudioChoose/丑小鸭/";

struct PictureBookScene : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;
    nlohmann::json timings; // the narration's page timings as the content tool wrote them

    void SetUp() override {
        dataDir = lt::test::freshDataDir("picturebook");
        lt::test::keepLog();
        lt::testing::ServerProcess::Options o;
        o.contentDir = lt::test::binDir() + "/content-root";
        server = std::make_unique<lt::testing::ServerProcess>(o);
        lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
        std::ifstream in(o.contentDir / "Lumitrek/AudioPlayer/PictureBook" / (kStory + ".json"));
        timings = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(timings.is_object());
        app = std::make_unique<Application>(lt::test::headlessApp(dataDir));
        ASSERT_TRUE(app->ok()) << app->error();
        lt::test::pointAt(App().settings, server->baseUrl());
        ASSERT_TRUE(app->Start()) << app->error();
        engine().stepFrames(1);
        HotUpdateCtr::Instance()->InitGlobalConfig(); // empty audio cache, IsGameMain true
    }
    void TearDown() override {
        app.reset();
        server.reset();
        lt::Reachability::setOverride(lt::ReachabilityOverride::None);
        std::filesystem::remove_all(dataDir);
    }
    void open(const std::string& package) {
        ASSERT_TRUE(AssetPackageRequest::Instance());
        AssetPackageRequest::Instance()->UpdatePackage(package, nullptr);
        ASSERT_TRUE(WaitFor([&] { return obj("Book/MainPanel") != nullptr && ctr(); }));
        engine().stepFrames(2);
    }

    lt::Engine& engine() { return app->engine(); }
    template <class Pred>
    bool WaitFor(Pred done) {
        return lt::test::waitFor(engine(), done, std::chrono::seconds(15));
    }
    lt::SceneObject* obj(const std::string& path) { return engine().activeScene().find(path); }
    bool shown(const std::string& path) {
        lt::SceneObject* o = obj(path);
        return o && o->activeInHierarchy();
    }
    PictureBookCtr* ctr() {
        lt::SceneObject* o = obj("Book");
        return o ? o->getComponent<PictureBookCtr>() : nullptr;
    }
    lt::AudioSource& source() { return *obj("Book")->getComponent<lt::AudioSource>(); }
    PictureBookConfig& config() { return *obj(kPages.substr(0, kPages.size() - 1))->getComponent<PictureBookConfig>(); }
    std::string statusTip() { return HotUpdateCtr::Instance()->WarmTip->StatusBarText(); }
    int hits(const std::string& path) {
        httplib::Client c("127.0.0.1", server->port());
        auto r = c.Get("/__test/stats");
        const auto j = nlohmann::json::parse(r ? r->body : "{}", nullptr, false);
        return j.is_object() && j.contains(path) ? j[path].get<int>() : 0;
    }
    void choose(const std::string& story = kStory) {
        ctr()->LoadChooseAudioCilp(obj("Book/ChoosePanel/Stories/" + story));
    }
    bool listening() { return shown("Book/AudioPlayer") && source().isPlaying(); }
    /// Steps virtual time in frames of 1/60 s.
    void play(double seconds) { engine().stepFrames(int(seconds * 60 + 0.5)); }
    float pageTimer(int page) { return timings["pages"][page]["timer"].get<float>(); }
};

TEST_F(PictureBookScene, NarrationTurnsThePagesPausesForTheChildAndEndsOnTheStoryChoice) {
    open("AFTUglyDuckling");
    EXPECT_TRUE(shown("Book/MainPanel"));
    EXPECT_FALSE(shown("Book/ChoosePanel"));
    ctr()->ButtonStart();
    EXPECT_TRUE(shown("Book/ChoosePanel"));
    choose();
    ASSERT_TRUE(WaitFor([&] { return listening(); }));
    EXPECT_FALSE(shown("Book/ChoosePanel"));
    EXPECT_TRUE(shown(kPages + "Page0"));
    const std::vector<TimeClip>& events = config().TimeClipConfigs;
    ASSERT_EQ(events.size(), 5u);
    ASSERT_TRUE(events[2].IsPause);

    // Each page turns at its page timing.
    play(pageTimer(1) + 0.1);
    EXPECT_TRUE(shown(kPages + "Page1"));
    EXPECT_FALSE(shown(kPages + "Page0"));
    play(pageTimer(2) - pageTimer(1));
    EXPECT_TRUE(shown(kPages + "Page2"));
    EXPECT_FALSE(shown(kPages + "Page1"));

    // Page 3 pauses the narration until the child resumes it.
    play(pageTimer(3) - pageTimer(2) + 0.1);
    EXPECT_TRUE(shown(kPages + "Page3"));
    EXPECT_TRUE(source().isPaused());
    const float at = source().time();
    EXPECT_NEAR(at, pageTimer(3), 0.1f);
    play(20);
    EXPECT_NEAR(source().time(), at, 1e-3f);
    EXPECT_TRUE(shown("Book/AudioPlayer"));
    EXPECT_TRUE(shown(kPages + "Page3"));
    EXPECT_FALSE(shown(kPages + "Page4"));
    ctr()->AudioUnPause();
    play(pageTimer(4) - at - 0.2);
    EXPECT_FALSE(shown(kPages + "Page4"));
    play(0.4);
    EXPECT_TRUE(shown(kPages + "Page4")); // the next page comes as long after the resume as it was due

    // The pause button holds it as well; then it plays to its end and the scene reloads on the choice.
    ctr()->AudioPause();
    play(5);
    EXPECT_TRUE(shown("Book/AudioPlayer"));
    ctr()->AudioUnPause();
    play(timings["length"].get<double>() - pageTimer(4) + 0.5);
    engine().stepFrames(3);
    ASSERT_TRUE(ctr());
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_TRUE(shown("Book/ChoosePanel"));
    EXPECT_FALSE(shown("Book/MainPanel"));

    // The same story again in this run: from the audio cache, no download.
    const int downloads = hits("/Lumitrek/AudioPlayer/PictureBook/" + kStory + ".mp3");
    EXPECT_EQ(downloads, 1);
    choose();
    engine().stepFrames(1);
    EXPECT_TRUE(listening());
    EXPECT_EQ(hits("/Lumitrek/AudioPlayer/PictureBook/" + kStory + ".mp3"), downloads);
}

TEST_F(PictureBookScene, EventsSharingATimeBothFireAndAFinalPauseWaitsForTheChild) {
    open("AFTUglyDuckling");
    ctr()->ButtonStart();
    // Two events at 5 s, the second pausing; nothing after them.
    std::vector<TimeClip> clips(2);
    clips[0].timer = clips[1].timer = 5.f;
    clips[0].OpenObject = {lt::Handle<lt::SceneObject>(obj(kPages + "Page1"))};
    clips[1].OpenObject = {lt::Handle<lt::SceneObject>(obj(kPages + "Page2"))};
    clips[1].IsPause = true;
    config().TimeClipConfigs = clips;
    choose();
    ASSERT_TRUE(WaitFor([&] { return listening(); }));
    play(5.1);
    EXPECT_TRUE(shown(kPages + "Page1"));
    EXPECT_TRUE(shown(kPages + "Page2"));
    EXPECT_TRUE(ctr()->Pending().empty());
    EXPECT_TRUE(source().isPaused());
    play(30); // paused with nothing pending: the book waits instead of ending
    EXPECT_TRUE(shown("Book/AudioPlayer"));
    EXPECT_TRUE(GameStatic::IsGameMain);
    ctr()->AudioUnPause();
    play(timings["length"].get<double>());
    engine().stepFrames(3);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_TRUE(shown("Book/ChoosePanel"));
}

TEST_F(PictureBookScene, VideoModeAndBackAndAFailedOrMissingStory) {
    open("FTSnowWhite");
    ctr()->ButtonStart();
    // The narration cannot be had once: the tip, and the choice stays for another try.
    httplib::Client c("127.0.0.1", server->port());
    auto r = c.Post("/__test/faults", R"({"path": "/Lumitrek/AudioPlayer/PictureBook/", "status": 404, "count": 1})",
                    "application/json");
    ASSERT_TRUE(r && r->status == 200);
    choose("白雪公主");
    ASSERT_TRUE(WaitFor([&] { return statusTip() == PictureBookCtr::AudioLostTip; }));
    EXPECT_TRUE(shown("Book/ChoosePanel"));
    EXPECT_FALSE(shown("Book/AudioPlayer"));
    choose("白雪公主");
    ASSERT_TRUE(WaitFor([&] { return listening(); }));
    play(2);

    lt::Canvas* grating = obj("RasterCanvas")->getComponent<lt::Canvas>();
    EXPECT_LT(grating->sortingOrder, 0); // behind the book while listening
    ctr()->ButtonVideo();
    EXPECT_TRUE(shown("Book/VideoPlayer"));
    EXPECT_FALSE(shown("Book/AudioPlayer"));
    // In front of the video, at reduced opacity.
    EXPECT_EQ(grating->sortingOrder, RasterManager::kFrontSortingOrder);
    EXPECT_FLOAT_EQ(obj("RasterCanvas/Raster/SlideLayer")->getComponent<lt::UiImage>()->color.a, 0.48f);
    EXPECT_TRUE(source().isPaused());
    auto* video = obj("Book/VideoPlayer/Screen")->getComponent<LoadVideoUrl>();
    EXPECT_EQ(video->VideoUrl(), PictureBookCtr::VideoUrl("白雪公主"));
    const float held = source().time();
    play(3);
    EXPECT_NEAR(source().time(), held, 1e-3f);
    ctr()->ButtonAudio();
    EXPECT_FALSE(shown("Book/VideoPlayer"));
    EXPECT_TRUE(listening());
    EXPECT_EQ(grating->sortingOrder, RasterManager::kBackSortingOrder);
    EXPECT_FLOAT_EQ(obj("RasterCanvas/Raster/SlideLayer")->getComponent<lt::UiImage>()->color.a, 1.f);
    // The video's end ends the book.
    ctr()->ButtonVideo();
    video->VideoPlayer->loopPointReached.invoke();
    engine().stepFrames(3);
    EXPECT_FALSE(GameStatic::IsGameMain);
    EXPECT_TRUE(shown("Book/ChoosePanel"));

    // A story whose page set is missing: an error line, the choice stays, nothing breaks.
    lt::SceneObject* stray = engine().createObject("小红帽", obj("Book/ChoosePanel/Stories"));
    AudioDataManager::GetInstance()->AddAudio(PictureBookCtr::NarrationUrl("小红帽"),
                                             AudioDataManager::GetInstance()->GetTexture(PictureBookCtr::NarrationUrl("白雪公主")));
    ctr()->LoadChooseAudioCilp(stray);
    engine().stepFrames(2);
    EXPECT_TRUE(lt::logger().contains("绘本故事缺少页面:小红帽"));
    EXPECT_TRUE(shown("Book/ChoosePanel"));
    EXPECT_FALSE(shown("Book/AudioPlayer"));
}

} // namespace
