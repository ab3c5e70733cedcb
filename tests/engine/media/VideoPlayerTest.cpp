/*
 * Checks a video player end to end against clips generated for the run: preparing, picture timing,
 * looping, pausing, releasing, error reports and loading over file, HTTP and HTTPS addresses.
 * Decoding runs on a worker in real time, while playback follows the harness's virtual clock of
 * 1/60 s a step. A test therefore first waits with deliver() for the worker's report, then moves
 * time only through step(), which makes picture numbers exact. Recorder counts the player's
 * events, and hashOf() reduces a picture to one number for comparing.
 */
#include "MediaFiles.h"
#include "engine/media/VideoPlayer.h"
#include "engine/testing/Harness.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace lt;
using lt::test::MediaFiles;

namespace {

// The test clip: 90 pictures at 30 fps, each showing at i/30 s; the clip ends at 3 s.
constexpr int kPictures = 90;

// Each byte is mixed in and then multiplied through, so the result depends on the order of the
// pixels as well as their values. The texture must not be null.
std::uint64_t hashOf(const TexturePtr& t) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : t->image().pixels) h = (h ^ b) * 1099511628211ull;
    return h;
}

// The listeners capture this object's address and are not removed, so a Recorder must stay where
// it is while its player can still fire events. Events fired before it is made are not counted:
// after prepared(), all counts start at zero.
struct Recorder {
    int prepared = 0;
    int ended = 0;
    std::vector<std::string> errors;
    explicit Recorder(VideoPlayer& p) {
        p.prepareCompleted.addListener([this] { ++prepared; });
        p.loopPointReached.addListener([this] { ++ended; });
        p.errorReceived.addListener([this](std::string m) { errors.push_back(std::move(m)); });
    }
};

/// Waits (real time, bounded) until the decoding worker has reported, then runs the frame that delivers it.
bool deliver(Harness& h, double limitSeconds = 20) {
    // The limit is on the steady clock because the worker runs in real time; virtual time stands
    // still during the wait. On a timeout no frame is run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (h.engine().mainThread().empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    h.step();
    return true;
}

// Declaration order matters: e is bound from h, so h has to come first.
struct VideoTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();

    VideoPlayer* player(const std::string& url) {
        auto* p = e.createObject("video")->addComponent<VideoPlayer>();
        p->setUrl(url);
        return p;
    }
    /// A player prepared on `url`, between frames, its first picture shown.
    VideoPlayer* prepared(const std::string& url) {
        VideoPlayer* p = player(url);
        p->prepare();
        // Only the EXPECT forms work here: googletest's ASSERT macros return without a value,
        // which a function returning a pointer cannot do.
        EXPECT_TRUE(deliver(h));
        EXPECT_TRUE(p->isPrepared());
        return p;
    }
};

TEST_F(VideoTest, PreparesInTheBackgroundAndShowsTheFirstPicture) {
    VideoPlayer* p = player(MediaFiles::path("clip.mp4"));
    Recorder r(*p);
    p->prepare();
    // However fast the worker is, nothing may show before a frame has delivered its report.
    EXPECT_FALSE(p->isPrepared());
    EXPECT_TRUE(p->isPreparing());
    EXPECT_EQ(p->texture(), nullptr);
    ASSERT_TRUE(deliver(h));
    EXPECT_EQ(r.prepared, 1);
    EXPECT_TRUE(r.errors.empty());
    EXPECT_TRUE(p->isPrepared());
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->width(), 320);
    EXPECT_EQ(p->height(), 240);
    EXPECT_DOUBLE_EQ(p->frameRate(), 30);
    EXPECT_NEAR(p->length(), 3.0, 1e-6);
    ASSERT_NE(p->texture(), nullptr);
    EXPECT_EQ(p->texture()->width(), 320);
    EXPECT_EQ(p->texture()->height(), 240);
    EXPECT_EQ(p->frame(), 0);

    // A prepared player stays on its first picture until played, and reports again when asked again.
    const auto first = hashOf(p->texture());
    h.step(30);
    EXPECT_EQ(p->frame(), 0);
    EXPECT_EQ(hashOf(p->texture()), first);
    // Asking a prepared player again still gives an event, but in the next frame, as for a first
    // prepare.
    p->prepare();
    EXPECT_EQ(r.prepared, 1) << "never from inside the call";
    h.step();
    EXPECT_EQ(r.prepared, 2);
}

// Samples at odd frame counts of 1/60 s fall between pictures, away from rounding at their edges.
std::vector<std::pair<std::int64_t, std::uint64_t>> playAndSample(Harness& h, VideoPlayer& p) {
    std::vector<std::pair<std::int64_t, std::uint64_t>> out;
    p.play();
    int done = 0;
    // The numbers are totals since play(), so each round steps only the difference. After 31 steps
    // the time is 31/60 s, or 15.5 pictures, which shows picture 15; after 179 it is 89.5, the
    // last picture, 89.
    for (int n : {1, 31, 61, 91, 151, 179}) {
        h.step(n - done);
        done = n;
        out.emplace_back(p.frame(), hashOf(p.texture()));
    }
    return out;
}

TEST_F(VideoTest, PicturesFollowTheVirtualClockAndTheEndIsReported) {
    VideoPlayer* p = prepared(MediaFiles::path("clip.mp4"));
    Recorder r(*p);
    const auto version = p->texture()->version();
    const auto samples = playAndSample(h, *p);
    const std::vector<std::int64_t> expected = {0, 15, 30, 45, 75, 89};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].first, expected[i]) << "sample " << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(samples[i].second, samples[j].second) << "the pattern moves";
    }
    EXPECT_GT(p->texture()->version(), version);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(r.ended, 0);

    // 179 + 3 = 182 steps pass the end, reached at step 180. Time then stays at 3 s instead of
    // running on to 182/60 s.
    h.step(3); // past 3 s
    EXPECT_EQ(r.ended, 1);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->frame(), kPictures - 1);
    EXPECT_NEAR(p->time(), 3.0, 1e-6);
    h.step(10);
    EXPECT_EQ(r.ended, 1);

    // The same steps give the same pictures in another run.
    Harness again;
    auto* q = again.engine().createObject("video")->addComponent<VideoPlayer>();
    q->setUrl(MediaFiles::path("clip.mp4"));
    q->prepare();
    ASSERT_TRUE(deliver(again));
    EXPECT_EQ(playAndSample(again, *q), samples);

    // Play after the end starts over.
    p->play();
    h.step(31);
    EXPECT_EQ(p->frame(), 15);
    EXPECT_EQ(hashOf(p->texture()), samples[1].second);
}

TEST_F(VideoTest, PicturesOfAnyWidthArriveWholeAndUnshifted) {
    VideoPlayer* p = prepared(MediaFiles::path("odd.mp4"));
    ASSERT_EQ(p->width(), 540);
    const auto expected = MediaFiles::bytes("odd.rgba");
    const auto& got = p->texture()->image().pixels;
    // A fatal check, since the loop below indexes both buffers by the size of one.
    ASSERT_EQ(got.size(), expected.size());
    int worst = 0;
    for (std::size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(int(got[i]) - int(expected[i])));
    // The largest difference in any channel byte may be 8 of 255, which lets small rounding
    // differences through; a shifted row would show far larger ones at the pattern's colour edges.
    EXPECT_LE(worst, 8) << "every row in its place, the last one included";
    p->play();
    h.step(70);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->frame(), 29);
}

TEST_F(VideoTest, LoopingStartsOverWithoutDrift) {
    VideoPlayer* p = prepared(MediaFiles::path("clip.mp4"));
    Recorder r(*p);
    p->looping = true;
    p->play();
    // 181 steps are 1/60 s into the second round, so picture 0 shows again. The next 30 make 211
    // in total, 31 of them in this round: picture 15.
    h.step(181);
    EXPECT_EQ(r.ended, 1);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->frame(), 0);
    h.step(30);
    EXPECT_EQ(p->frame(), 15);
    h.step(359 - 211); // just before 6 s
    EXPECT_EQ(r.ended, 1);
    h.step(2);
    EXPECT_EQ(r.ended, 2);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(VideoTest, PauseStopAndRelease) {
    VideoPlayer* p = prepared(MediaFiles::path("clip.mp4"));
    Recorder r(*p);
    const auto first = hashOf(p->texture());
    p->play();
    h.step(31);
    p->pause();
    EXPECT_FALSE(p->isPlaying());
    const double held = p->time();
    EXPECT_NEAR(held, 31.0 / 60, 1e-6);
    // Had these 120 steps counted, the 30 after resuming would end at step 181, past the clip's
    // end, instead of at 61 and picture 30.
    h.step(120);
    EXPECT_EQ(p->time(), held);
    EXPECT_EQ(p->frame(), 15);

    p->play();
    h.step(30); // 61 frames of playing
    EXPECT_EQ(p->frame(), 30);

    p->stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isPrepared());
    EXPECT_EQ(p->time(), 0);
    h.step();
    EXPECT_EQ(p->frame(), 0);
    EXPECT_EQ(hashOf(p->texture()), first) << "back on the first picture";

    // Keeps a handle of its own, as the player returns null after release().
    TexturePtr shown = p->texture();
    p->release();
    EXPECT_FALSE(p->isPrepared());
    EXPECT_EQ(p->texture(), nullptr);
    EXPECT_TRUE(shown->isUnloaded()) << "renderers drop the released picture";
    h.step(10);
    // Neither stop() nor release() counts as reaching the end.
    EXPECT_EQ(r.ended, 0);
    EXPECT_TRUE(r.errors.empty());

    // Released players can be prepared again.
    p->play();
    ASSERT_TRUE(deliver(h));
    EXPECT_TRUE(p->isPlaying());
    h.step(31);
    EXPECT_EQ(p->frame(), 15);
}

TEST_F(VideoTest, WhatCannotBePlayedReportsAnError) {
    const std::string cases[] = {
        MediaFiles::path("notvideo.mp4"),
        MediaFiles::path("truncated.mp4"),
        MediaFiles::path("missing.mp4"),
        MediaFiles::path("blip.wav"), // audio only
        "ftp://127.0.0.1/clip.mp4",
        "concat:" + MediaFiles::path("clip.mp4") + "|" + MediaFiles::path("clip.mp4"),
        "",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        VideoPlayer* p = player(url);
        Recorder r(*p);
        p->play(); // prepares first
        // Even an empty address has to report through the main thread's queue; otherwise this
        // waits out its limit and fails.
        ASSERT_TRUE(deliver(h));
        ASSERT_EQ(r.errors.size(), 1u);
        EXPECT_FALSE(r.errors[0].empty());
        EXPECT_EQ(r.prepared, 0);
        EXPECT_FALSE(p->isPrepared());
        EXPECT_FALSE(p->isPlaying());
        EXPECT_EQ(p->texture(), nullptr);
        // Further frames must not repeat the error.
        h.step(5);
        EXPECT_EQ(r.errors.size(), 1u);
    }
}

/// Serves the media folder on a free loopback port while it exists.
struct MediaServer {
    // Held by base pointer so that a plain or a TLS server can be passed in.
    std::unique_ptr<httplib::Server> server;
    int port = 0;
    std::thread thread;
    explicit MediaServer(std::unique_ptr<httplib::Server> s) : server(std::move(s)) {
        server->set_mount_point("/media", MediaFiles::dir().string());
        // Binding before the thread starts makes the port known to the test at once. The wait
        // below, about 2 s at least before it gives up, lets the server start running before it is
        // used or stopped.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        for (int i = 0; i < 2000 && !server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~MediaServer() {
        // stop() makes the listening call return, so that join() can finish; destroying a thread
        // still joinable would end the program.
        server->stop();
        thread.join();
    }
};

TEST_F(VideoTest, PlaysFileAndHttpAddresses) {
    MediaServer http(std::make_unique<httplib::Server>());
    ASSERT_GT(http.port, 0);
    const int port = http.port;

    const std::string urls[] = {
        "file://" + MediaFiles::path("my%20videos/clip.mp4"),
        "http://127.0.0.1:" + std::to_string(port) + "/media/clip.mp4",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        VideoPlayer* p = player(url);
        Recorder r(*p);
        p->play();
        ASSERT_TRUE(deliver(h));
        EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors[0]);
        EXPECT_EQ(r.prepared, 1);
        // The delivering frame must not count as playing time: 32 steps would be 32/60 s, where
        // picture 16 begins.
        h.step(31);
        EXPECT_EQ(p->frame(), 15);
        p->release();
    }
}

TEST_F(VideoTest, HttpsServersMustHaveATrustedCertificate) {
    MediaServer https(std::make_unique<httplib::SSLServer>(MediaFiles::path("cert.pem").c_str(),
                                                           MediaFiles::path("key.pem").c_str()));
    // Rules out a failed bind as the cause of the error expected below.
    ASSERT_GT(https.port, 0);
    VideoPlayer* p = player("https://127.0.0.1:" + std::to_string(https.port) + "/media/clip.mp4");
    Recorder r(*p);
    p->prepare();
    ASSERT_TRUE(deliver(h));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.prepared, 0);
}

TEST_F(VideoTest, DestroyingWhilePreparingDeliversNothing) {
    VideoPlayer* p = player(MediaFiles::path("clip.mp4"));
    int events = 0;
    p->prepareCompleted.addListener([&] { ++events; });
    p->errorReceived.addListener([&](const std::string&) { ++events; });
    p->prepare();
    e.destroy(&p->object()); // between frames: at once; the worker is joined
    // Plain steps instead of deliver(), which would wait out its whole limit when nothing is
    // queued.
    h.step(3);
    EXPECT_EQ(events, 0);
}

} // namespace
