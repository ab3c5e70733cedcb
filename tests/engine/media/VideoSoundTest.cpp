#include "MediaFiles.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

using namespace lt;
using lt::test::MediaFiles;

namespace {

// talking.mp4: the 3 s, 30 fps test pattern with a 440 Hz tone (amplitude 1/8) that stops at 2 s.

struct Loudness {
    double rms = 0;
    double hertz = 0; // from the left channel's sign changes
};

Loudness measure(const std::vector<std::int16_t>& stereo, int frequency) {
    Loudness l;
    if (stereo.size() < 4) return l;
    double sum = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < stereo.size(); ++i) sum += double(stereo[i]) * stereo[i];
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
    l.rms = std::sqrt(sum / double(stereo.size()));
    l.hertz = crossings / 2.0 / (double(stereo.size() / 2) / frequency);
    return l;
}

bool deliver(Harness& h, double limitSeconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (h.engine().mainThread().empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    h.step();
    return true;
}

struct HeadlessSound : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    AudioSystem& audio = installAudio(e, AudioConfig{.headless = true});
    int frequency = 0, channels = 0;

    VideoPlayer* prepared(const std::string& file) {
        auto* p = e.createObject("video")->addComponent<VideoPlayer>();
        p->setUrl(MediaFiles::path(file));
        p->prepare();
        EXPECT_TRUE(deliver(h));
        EXPECT_TRUE(p->isPrepared());
        return p;
    }
    Loudness last(double seconds) { return measure(audio.videoSoundTap(seconds), frequency); }
    void SetUp() override {
        ASSERT_TRUE(audio.pumpsVideoSound());
        ASSERT_TRUE(audio.videoSoundFormat(frequency, channels));
        ASSERT_EQ(channels, 2);
    }
};

TEST_F(HeadlessSound, TheSoundTrackPlaysInStepWithThePictures) {
    VideoPlayer* p = prepared("talking.mp4");
    EXPECT_TRUE(p->hasSound());
    // A sine of amplitude 1/8 has an RMS of 1/8/sqrt(2); spreading mono over two speakers takes 3 dB more.
    const double tone = 32767.0 / 8 / 2;

    p->play();
    h.step(31);
    EXPECT_EQ(p->frame(), 15);
    EXPECT_NEAR(p->time(), 31.0 / 60, 1e-9) << "the position is the sound's, whole samples of the virtual clock";
    Loudness l = last(0.5);
    EXPECT_NEAR(l.rms, tone, tone * 0.05);
    EXPECT_NEAR(l.hertz, 440, 5);

    // The listener volume scales what the track adds; the picture goes on.
    audio.setListenerVolume(0.5f);
    h.step(30);
    EXPECT_EQ(p->frame(), 30);
    EXPECT_NEAR(last(0.4).rms, tone / 2, tone * 0.05);
    audio.setListenerVolume(1);

    // Paused: silence, and neither picture nor position move.
    p->pause();
    const double held = p->time();
    h.step(30);
    EXPECT_EQ(last(0.4).rms, 0);
    EXPECT_EQ(p->time(), held);
    EXPECT_EQ(p->frame(), 30);

    // After the track's last sample the position runs on in silence to the end of the pictures.
    p->play();
    h.step(90); // 61 + 90 frames: 2.52 s
    EXPECT_EQ(p->frame(), 75);
    EXPECT_EQ(last(0.4).rms, 0);
    h.step(30);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->frame(), 89);
    EXPECT_NEAR(p->time(), 3.0, 1e-6);

    // Play after the end starts both over together.
    p->play();
    h.step(31);
    EXPECT_EQ(p->frame(), 15);
    EXPECT_NEAR(last(0.5).rms, tone, tone * 0.05);
    EXPECT_NEAR(last(0.5).hertz, 440, 5);

    // Stop goes back to the start and is silent.
    p->stop();
    h.step(20);
    EXPECT_EQ(p->frame(), 0);
    EXPECT_EQ(p->time(), 0);
    EXPECT_EQ(last(0.3).rms, 0);
}

TEST_F(HeadlessSound, LoopsStartTheSoundOverAndRepeatExactly) {
    VideoPlayer* p = prepared("talking.mp4");
    p->looping = true;
    p->play();
    h.step(31);
    const auto firstPass = audio.videoSoundTap(0.25);
    h.step(180); // the same point of the second pass
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->frame(), 15);
    EXPECT_NEAR(p->time(), 31.0 / 60, 1e-9);
    // The same samples at the same place of each pass (the decoder starting over may round by a step).
    const auto secondPass = audio.videoSoundTap(0.25);
    ASSERT_EQ(secondPass.size(), firstPass.size());
    int worst = 0;
    for (std::size_t i = 0; i < firstPass.size(); ++i) worst = std::max(worst, std::abs(firstPass[i] - secondPass[i]));
    EXPECT_LE(worst, 2);
    EXPECT_GT(measure(firstPass, frequency).rms, 1000);

    // Released players take their track out of the mix.
    p->release();
    h.step(30);
    audio.pumpVideoSound(e.time().unscaledNow); // no player left to pump
    EXPECT_EQ(last(0.4).rms, 0);
}

TEST_F(HeadlessSound, ClipsWithoutSoundKeepTheEngineClock) {
    VideoPlayer* p = prepared("clip.mp4");
    EXPECT_FALSE(p->hasSound());
    p->play();
    h.step(31);
    EXPECT_EQ(p->frame(), 15);
    EXPECT_EQ(last(0.5).rms, 0);
}

// On a device the mixer takes samples in real time, so the pictures follow it and not the engine's
// clock (which a test advances as fast as it likes).
TEST(DeviceSound, PicturesFollowTheDeviceAndNotTheFrameClock) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Harness h;
    Engine& e = h.engine();
    AudioSystem& audio = installAudio(e, AudioConfig{.headless = false});
    ASSERT_FALSE(audio.pumpsVideoSound());
    auto* p = e.createObject("video")->addComponent<VideoPlayer>();
    p->setUrl(MediaFiles::path("talking.mp4"));
    p->play();
    ASSERT_TRUE(deliver(h));
    ASSERT_TRUE(p->hasSound());

    const auto started = std::chrono::steady_clock::now();
    h.step(240); // four seconds of frames at once
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_LT(p->time(), real + 0.2) << "the position is what the device has played";

    // Wait (bounded) for the device to play half a second; the picture shown is the one due then.
    const auto deadline = started + std::chrono::seconds(20);
    while (p->time() < 0.5 && std::chrono::steady_clock::now() < deadline) h.step();
    ASSERT_GE(p->time(), 0.5);
    h.step();
    const double t = p->time();
    EXPECT_NEAR(double(p->frame()), std::floor(t * 30), 2.0) << "time " << t;
    p->release();
}

} // namespace
