/*
 * Checks playback against the virtual clock with the audio system in headless mode, so ends and
 * positions can be pinned down to about a frame. A source is given a clip, gets a voice in the
 * mixer when played, and is then followed through isPlaying(), time() and mixedGain(), where -1
 * means that it holds no voice. The fixture installs the audio system before it creates sources.
 * The closing test leaves the system out and lets a source run on the length stored in its clip.
 */
#include "MediaFiles.h"
#include "engine/core/SceneDocument.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/MediaTypes.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using namespace lt;
using lt::test::MediaFiles;

namespace {

// Fills in only the encoded bytes. The length comes with decoding, which a test asks for itself or
// gets by playing the clip.
AudioClipPtr clipFrom(const std::string& file) {
    auto c = std::make_shared<AudioClip>();
    c->name = file;
    c->encoded = MediaFiles::bytes(file);
    return c;
}

struct AudioTest : ::testing::Test {
    Harness h;
    Engine& e = h.engine();
    // Initialized after e, which it needs, and before the test body makes its first source.
    AudioSystem& audio = installAudio(e, AudioConfig{.headless = true});
    AudioClipPtr tone = clipFrom("tone.mp3");
    AudioClipPtr blip = clipFrom("blip.wav");

    AudioSource* source(AudioClipPtr c = nullptr) {
        auto* s = e.createObject("speaker")->addComponent<AudioSource>();
        s->clip = c ? c : tone;
        return s;
    }
    /// Advances whole frames up to `seconds` of virtual time since the start.
    void until(double seconds) { h.advance(seconds - e.time().unscaledTime()); }
};

TEST_F(AudioTest, DecodesClipsAndRejectsWhatIsNotAudio) {
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_EQ(audio.driver(), "dummy");
    ASSERT_TRUE(audio.decode(*tone));
    // MPEG audio frames pad the end a little.
    EXPECT_NEAR(tone->length, 1.0, 0.06);
    ASSERT_TRUE(audio.decode(*blip));
    EXPECT_NEAR(blip->length, 0.25, 0.001);

    // Three reasons to refuse: bytes that are no audio, no bytes at all, and good audio in a clip
    // marked as unloaded.
    AudioClip garbage, empty, unloaded;
    garbage.name = "garbage";
    garbage.encoded.assign(500, 0x5a);
    empty.name = "empty";
    unloaded.name = "unloaded";
    unloaded.encoded = MediaFiles::bytes("blip.wav");
    unloaded.unloaded = true;
    for (AudioClip* c : {&garbage, &empty, &unloaded}) {
        EXPECT_FALSE(audio.decode(*c)) << c->name;
        EXPECT_EQ(c->length, 0) << c->name;
        EXPECT_FALSE(c->decoded) << c->name;
    }
    EXPECT_TRUE(h.logContains("\"garbage\" is not audio"));

    // A source given an undecodable clip simply does not play.
    AudioSource* s = source(std::make_shared<AudioClip>(garbage));
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlaysForTheClipLengthOfVirtualTimeIgnoringTimeScale) {
    AudioSource* s = source();
    h.step();
    s->play();
    const double started = e.time().unscaledTime();
    ASSERT_TRUE(audio.decode(*tone));
    const double length = tone->length;
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->mixedGain(), 0.f) << "the mixer got a voice";

    e.setTimeScale(0); // a paused game does not hold its sounds
    until(started + 0.5);
    EXPECT_TRUE(s->isPlaying());
    // Scaled time is frozen here, so a position that still moves must come from the unscaled
    // clock.
    EXPECT_NEAR(s->time(), e.time().unscaledTime() - started, 1e-6);
    // The margin of 0.02 s is slightly more than a frame of 16.7 ms, so this check and the next
    // enclose the clip's end closely.
    until(started + length - 0.02);
    EXPECT_TRUE(s->isPlaying());
    until(started + length + 0.02);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(s->mixedGain(), -1.f) << "the voice was halted at the clip's end";

    // Playing again starts over.
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, LoopingWrapsAndEndsAfterThePassWhenSwitchedOff) {
    AudioSource* s = source();
    s->loop = true;
    s->play();
    const double started = e.time().unscaledTime();
    const double length = tone->length;
    until(started + 2.5 * length);
    EXPECT_TRUE(s->isPlaying());
    // After two and a half passes the position has wrapped to half the clip. The tolerance is one
    // frame, because time moves in whole frames.
    EXPECT_NEAR(s->time(), 0.5 * length, 1.0 / 60);
    EXPECT_GT(s->mixedGain(), 0.f) << "the device loops too";

    s->loop = false; // the current pass plays out
    // Looping went off at 2.5 passes, so the end belongs at 3: not at once, and not after a fourth
    // pass.
    until(started + 2.9 * length);
    EXPECT_TRUE(s->isPlaying());
    until(started + 3 * length + 0.02);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndResumeContinuesIt) {
    AudioSource* s = source();
    s->play();
    const double started = e.time().unscaledTime();
    const double length = tone->length;
    until(started + 0.3);
    const float held = s->time();
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // Two seconds are longer than the whole clip, so a position that ran on while paused would
    // have reached the end.
    h.advance(2);
    EXPECT_EQ(s->time(), held);
    EXPECT_GT(s->mixedGain(), 0.f) << "a paused voice keeps its channel";

    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    const double resumed = e.time().unscaledTime();
    until(resumed + 0.2);
    EXPECT_NEAR(s->time(), held + (e.time().unscaledTime() - resumed), 1e-6);
    // The pause moved the end by its own length.
    until(resumed + (length - held) - 0.02);
    EXPECT_TRUE(s->isPlaying());
    until(resumed + (length - held) + 0.02);
    EXPECT_FALSE(s->isPlaying());

    s->unPause(); // nothing paused: no effect
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsMixOverTheMainClip) {
    AudioSource* s = source();
    s->play();
    h.step(6);
    const float before = s->time();
    s->playOneShot(blip, 0.5f);
    s->playOneShot(blip);
    EXPECT_EQ(s->oneShotCount(), 2u);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), before) << "a one-shot does not restart the main clip";

    s->pause(); // holds the one-shots too
    // One second is four times the length of blip; without the hold both one-shots would be over.
    h.advance(1);
    EXPECT_EQ(s->oneShotCount(), 2u);
    s->unPause();
    // 0.3 s outlast the 0.25 s of blip, while the main clip is only about 0.4 s into its second.
    h.advance(0.3);
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_TRUE(s->isPlaying());

    s->playOneShot(blip);
    // Stopping ends the one-shots together with the main clip, which had been left playing when
    // the earlier ones ran out.
    s->stop();
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, ClipAtPointRemovesItsObjectWhenTheClipEnds) {
    // Callers have to expect null, which is what they get when there is no clip.
    ASSERT_EQ(AudioSource::playClipAtPoint(e, nullptr, {}), nullptr);
    AudioSource* s = AudioSource::playClipAtPoint(e, blip, {1, 2, 3}, 0.5f);
    ASSERT_NE(s, nullptr);
    // The source goes away with its object, so s must not be used after the clip ends; the handle
    // can still be asked.
    Handle<SceneObject> obj(&s->object());
    EXPECT_EQ(obj->transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    // 0.2 s lie within the 0.25 s of blip; the 0.1 s added below go past it.
    h.advance(0.2);
    EXPECT_TRUE(obj);
    h.advance(0.1);
    EXPECT_FALSE(obj);
}

TEST_F(AudioTest, ListenerVolumeScalesEveryVoice) {
    AudioSource* a = source();
    AudioSource* b = source();
    a->setVolume(0.5f);
    audio.setListenerVolume(0.5f);
    a->play();
    b->play();
    // The gain is the source's volume times the listener's: 0.5 * 0.5 = 0.25, and 1 * 0.5 = 0.5
    // for b.
    EXPECT_FLOAT_EQ(a->mixedGain(), 0.25f);
    EXPECT_FLOAT_EQ(b->mixedGain(), 0.5f);

    audio.setListenerVolume(0); // the music toggle: applies to what already plays
    EXPECT_EQ(a->mixedGain(), 0.f);
    EXPECT_EQ(b->mixedGain(), 0.f);
    EXPECT_TRUE(a->isPlaying()) << "muted, not stopped";

    audio.setListenerVolume(7); // clamped
    EXPECT_EQ(audio.listenerVolume(), 1.f);
    a->setVolume(1);
    EXPECT_FLOAT_EQ(a->mixedGain(), 1.f);
}

TEST_F(AudioTest, SceneDocumentSourcePlaysOnLoadAndStopsWhenDisabled) {
    // Knows a single clip by name and answers null to the rest, which is enough because the
    // document refers to nothing else.
    struct Assets : AssetResolver {
        AudioClipPtr clip;
        SpritePtr sprite(const std::string&) override { return nullptr; }
        TexturePtr texture(const std::string&) override { return nullptr; }
        AudioClipPtr audio(const std::string& n) override { return n == "tone.mp3" ? clip : nullptr; }
        TextAssetPtr text(const std::string&) override { return nullptr; }
    } assets;
    assets.clip = tone;
    // Has to come before the build, or the document's AudioSource would be an unknown component
    // type.
    registerMediaTypes(e);
    const char* doc = R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "tone.mp3", "loop": true, "volume": 0.25}]}]})";
    const DocumentBuild built = buildSceneDocument(e, doc, "doc", e.activeScene(), &assets);
    ASSERT_TRUE(built.ok) << built.error;
    auto* s = built.roots.at(0)->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    // No call to play() was made: the component started by itself when the document was built.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->volume(), 0.25f);
    // 1.5 s is beyond one pass of tone, so playing on proves that the loop flag took effect.
    h.advance(1.5);
    EXPECT_TRUE(s->isPlaying());

    s->object().setActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Disabling gives the voice up, whereas a pause keeps it. That is why playback begins at 0
    // when the object is enabled again.
    EXPECT_EQ(s->mixedGain(), -1.f);
    s->object().setActive(true); // plays again when enabled
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST(AudioWithoutSystem, PlaysSilentlyForTheLengthTheClipCarries) {
    Harness h;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "known";
    // Set by hand, with no encoded data behind it, so this number alone decides when the source
    // ends.
    clip->length = 0.5f;
    auto* s = h.engine().createObject("o")->addComponent<AudioSource>();
    s->clip = clip;
    s->play();
    EXPECT_TRUE(s->isPlaying());
    h.advance(0.45);
    EXPECT_TRUE(s->isPlaying());
    h.advance(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(h.logContains("no audio system installed"));
}

} // namespace
