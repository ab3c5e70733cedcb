// Sounds, voices, narrations and videos made from small recipe fixtures with the real sox, espeak-ng
// and ffmpeg, and a made video played by the engine's video player with its sound.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/VideoPlayer.h"
#include "engine/testing/Harness.h"
#include "tests/support/TempDir.h"
#include "tools/content/GeneratedAssets.h"
#include "tools/content/media/MediaTools.h"
#include "tools/content/media/SoundRecipes.h"
#include "tools/content/media/VideoRecipes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace lt::content {
namespace {

namespace fs = std::filesystem;

// The parent directories are created first because opening an ofstream does not create them. The
// stream is a temporary, so the text is flushed and the file closed by the end of the statement,
// and a recipe can be loaded straight afterwards.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Levels of an encoded clip, decoded by ffmpeg; `from`/`seconds` pick a stretch (seconds 0: all).
Levels levelsOf(const fs::path& encoded, double from = 0, double seconds = 0) {
    // The decoded copy sits beside the clip under a fixed name, and `-y` lets ffmpeg overwrite it.
    // Repeated measurements of one narration therefore reuse a single wav.
    const std::string wav = encoded.string() + ".wav";
    std::string error;
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", encoded.string()};
    // Placed after `-i`, these are output options: ffmpeg decodes the clip and drops what comes
    // before `from`. With `seconds` at 0 neither is passed, so `from` has no effect.
    if (seconds > 0) argv.insert(argv.end(), {"-ss", std::to_string(from), "-t", std::to_string(seconds)});
    argv.push_back(wav);
    // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function returning void and
    // this one returns the levels.
    EXPECT_TRUE(runTool(argv, error)) << error;
    Levels l;
    EXPECT_TRUE(measureLevels(wav, l, error)) << error;
    return l;
}

// Counts regular files directly inside `dir`, without descending into subdirectories. The cache
// test uses it to tell how many results were stored.
std::size_t filesIn(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.is_regular_file();
    return n;
}

struct MediaRecipes : ::testing::Test {
    test::TempDir dir;
    // Initialised from `dir`, so it has to stay declared after it.
    fs::path src = dir.path() / "src";

    // Writes the valid recipes the tests start from: two sounds, two spoken words and one
    // narration of three sentences on two pages. The expected names and the cache count of five
    // depend on this set.
    void SetUp() override {
        writeFile(src / "sounds/beep.json", R"({"layers": [{"parts": [["synth", "0.3", "sine", "660"]],
                                                "effects": ["fade", "q", "0.01", "0.3", "0.05"]}]})");
        writeFile(src / "sounds/music_loop.json",
                  R"({"layers": [{"parts": [["synth", "1", "sine", "C4"], ["synth", "1", "sine", "G3"]]},
                                 {"parts": [["synth", "2", "triangle", "E4"]], "effects": ["gain", "-6"]}],
                      "effects": ["tremolo", "0.5", "30"]})");
        // The clips take their names from the keys under `lines`, not from the file name, so this
        // recipe yields "做好准备" and "1" but no "words".
        writeFile(src / "voices/words.json", R"({"voice": {"rate": 190, "pitch": 55}, "lines": {"做好准备": "做好准备", "1": "1"}})");
        writeFile(src / "voices/PictureBook/tale.json",
                  R"({"title": "小故事", "pages": [["小猫醒了。", "它伸了个懒腰。"], ["太阳出来了。"]]})");
    }
};

TEST_F(MediaRecipes, ClipsAreLevelledAndNarrationTimesFollowTheSpokenSentences) {
    SoundSet set;
    std::string error;
    ASSERT_TRUE(set.load(src, MediaCache(dir.path() / "cache"), error)) << error;
    // Sounds and spoken words share one list of names, here in byte order: the digit, then the
    // Latin letters, then the UTF-8 Chinese text. The narration is not in it.
    EXPECT_EQ(set.names(), (std::vector<std::string>{"1", "beep", "music_loop", "做好准备"}));
    for (const std::string& name : set.names()) {
        SCOPED_TRACE(name);
        const fs::path mp3 = dir.path() / "check" / (name + ".mp3");
        writeBytes(mp3, *set.find(name));
        const Levels l = levelsOf(mp3);
        // The margins leave room for the small level changes that lossy MP3 coding brings.
        EXPECT_NEAR(l.rms, kTargetRms, 1.0);
        EXPECT_LE(l.peak, kMaxPeak + 0.5);
    }

    // Packages ask for sounds by name or prefix and get Sounds/<name>.mp3 audio.
    GeneratorRegistry registry;
    // The registry is given the address of `set`, which is declared earlier and so outlives it.
    registry.add("sounds", &set);
    writeFile(dir.path() / "pkg/assets.json", R"({"sounds": ["beep", "做*"]})");
    AssetBundleWriter writer("pkg");
    ASSERT_TRUE(registry.addRequested(dir.path() / "pkg", writer, error, {})) << error;
    auto bundle = AssetBundle::loadFromMemory(writer.build(), &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->assetNames(AssetKind::Audio), (std::vector<std::string>{"Sounds/beep.mp3", "Sounds/做好准备.mp3"}));

    // The narration and its timings: each sentence starts out of silence exactly at its time.
    OutputTree tree;
    ASSERT_TRUE(set.addNarrations(tree, "Lumitrek/", error)) << error;
    ASSERT_TRUE(tree.contains("Lumitrek/AudioPlayer/PictureBook/tale.mp3"));
    const auto& timingBytes = tree.files().at("Lumitrek/AudioPlayer/PictureBook/tale.json");
    const auto timings = nlohmann::json::parse(timingBytes.begin(), timingBytes.end());
    ASSERT_EQ(timings["pages"].size(), 2u);
    EXPECT_EQ(timings["pages"][0]["timer"], 0.0);
    const fs::path narration = dir.path() / "check/tale.mp3";
    writeBytes(narration, tree.files().at("Lumitrek/AudioPlayer/PictureBook/tale.mp3"));
    double last = 0;
    for (const auto& page : timings["pages"]) {
        // `last` carries over from the previous page, so a page may not begin before the start of
        // the sentence spoken last.
        EXPECT_GE(page["timer"].get<double>(), last);
        for (const auto& sentence : page["sentences"]) {
            const double t = sentence["timer"];
            SCOPED_TRACE(sentence["text"].get<std::string>() + " at " + std::to_string(t));
            EXPECT_GT(t, page["timer"].get<double>());
            // The window stops 50 ms short of the sentence and the next opens 50 ms after it. For
            // t = 1.0 the silence is measured over 0.70 to 0.95 s and the speech over 1.05 to 1.35
            // s.
            EXPECT_LT(levelsOf(narration, t - 0.3, 0.25).rms, -50) << "silence before";
            EXPECT_GT(levelsOf(narration, t + 0.05, 0.3).rms, -40) << "speech after";
            last = t;
        }
    }
    EXPECT_GT(timings["length"].get<double>(), last + 0.5);
}

TEST_F(MediaRecipes, SameRecipesGiveTheSameBytesAndOnlyAChangedRecipeIsRemade) {
    const fs::path cache = dir.path() / "cache";
    SoundSet a, b;
    std::string error;
    ASSERT_TRUE(a.load(src, MediaCache(cache), error)) << error;
    ASSERT_TRUE(b.load(src, MediaCache(), error)) << error; // made again from nothing
    for (const std::string& name : a.names()) EXPECT_EQ(*a.find(name), *b.find(name)) << name;
    // Counted before the recipe is changed, so that it is the baseline for the third load.
    const std::size_t cached = filesIn(cache);
    EXPECT_EQ(cached, 5u); // four clips and one narration

    writeFile(src / "sounds/beep.json", R"({"layers": [{"parts": [["synth", "0.3", "sine", "880"]]}]})");
    SoundSet c;
    ASSERT_TRUE(c.load(src, MediaCache(cache), error)) << error;
    // The clip for the old recipe stays in the cache beside the new one, so the count goes from 5
    // to 6.
    EXPECT_EQ(filesIn(cache), cached + 1) << "one recipe changed, one clip made";
    EXPECT_NE(*c.find("beep"), *a.find("beep"));
    EXPECT_EQ(*c.find("做好准备"), *a.find("做好准备"));
}

TEST_F(MediaRecipes, BadRecipesNameTheirFileAndField) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // Each file is added to the valid fixture by itself. That is why "beep" counts as made twice:
    // the fixture's sounds/beep.json already has the name.
    const Case cases[] = {
        {"sounds/x.json", R"({"layers": []})", "x.json: layers must be"},
        {"sounds/x.json", R"({"layer": []})", "x.json: \"layer\" is not a field"},
        {"sounds/x.json", R"({"layers": [{"parts": [["sine", "440"]]}]})", "x.json: layers[0].parts[0] must start"},
        {"sounds/x.json", R"({"layers": [{"parts": [["synth", "0.1", "nosuchwave"]]}]})", "x.json: sox failed"},
        {"sounds/x.json", "{ not json", "x.json: not JSON"},
        {"voices/w.json", R"({"lines": {"a/b": "x"}})", "w.json: lines.a/b"},
        {"voices/w.json", R"({"voice": {"rate": 5}, "lines": {"a": "x"}})", "w.json: voice.rate"},
        {"voices/w.json", R"({"lines": {"beep": "x"}})", "the clip name \"beep\" is made twice"},
        {"voices/PictureBook/t.json", R"({"title": "t", "pages": [[]]})", "t.json: pages[0]"},
        {"videos/v.json", R"({"path": "VideoPlayer/../../x.mp4", "title": "t"})", "v.json: path"},
        {"videos/v.json", R"({"path": "VideoPlayer/a/v.mp4", "title": "t", "music": "nope"})", "v.json: music"},
        {"videos/v.json", R"({"path": "VideoPlayer/a/v.mp4", "title": "t", "book": "nope"})", "v.json: book"},
        {"videos/v.json", R"({"path": "VideoPlayer/a/v.mp4", "title": "t", "seconds": 600})", "v.json: seconds"},
    };
    const MediaCache cache(dir.path() / "cache");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(src / c.file, c.text);
        SoundSet set;
        OutputTree tree;
        std::string error;
        // addVideos runs only if the sounds loaded, so a video case must get through `load` before
        // its own recipe is refused.
        const bool ok = set.load(src, cache, error) && addVideos(src, set, {}, cache, tree, error);
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Without this, a bad file would still be there for the following cases and could fail
        // them with its own message.
        fs::remove(src / c.file);
    }
}

TEST(MediaToolCheck, AMissingProgramNamesItsPackage) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    const std::string path = std::getenv("PATH");
    test::TempDir empty;
    setenv("PATH", empty.path().c_str(), 1);
    const std::string message = checkMediaTools();
    // PATH belongs to the whole process, so it is restored before anything is checked; the last
    // expectation and other tests need the real programs.
    setenv("PATH", path.c_str(), 1);
    // All three parts are sought in one message, so the check must report every missing program
    // and not stop at the first.
    for (const char* part : {"sox is not installed", "espeak-ng", "Debian package \"ffmpeg\""})
        EXPECT_NE(message.find(part), std::string::npos) << message;
    EXPECT_EQ(checkMediaTools(), "");
}

// End to end: a made video, played by the engine headless, shows its pictures with its sound.
TEST_F(MediaRecipes, AMadeVideoPlaysItsSoundInTheEngine) {
    writeFile(src / "videos/hello.json", R"({"path": "VideoPlayer/Test/hello.mp4", "title": "你好", "caption": "视频教程",
        "narration": ["你好。"], "music": "music_loop", "colour": "sky", "motion": "orbit", "seconds": 4})");
    SoundSet set;
    OutputTree tree;
    std::string error;
    ASSERT_TRUE(set.load(src, MediaCache(), error)) << error;
    ASSERT_TRUE(addVideos(src, set, {}, MediaCache(), tree, error)) << error;
    ASSERT_TRUE(tree.contains("Lumitrek/VideoPlayer/Test/hello.mp4"));
    const fs::path mp4 = dir.path() / "hello.mp4";
    writeBytes(mp4, tree.files().at("Lumitrek/VideoPlayer/Test/hello.mp4"));
    std::string streams;
    ASSERT_TRUE(runTool({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                         mp4.string()},
                        error, &streams))
        << error;
    // One line per stream, video first; the sound stream has no width or height, so its codec
    // stands alone.
    EXPECT_EQ(streams, "h264,540,1170\naac\n");

    Harness h;
    AudioSystem& audio = installAudio(h.engine(), AudioConfig{.headless = true});
    auto* p = h.engine().createObject("video")->addComponent<VideoPlayer>();
    p->setUrl(mp4.string());
    p->play();
    // Loading runs in real time, so the loop waits for work to reach the main thread's queue
    // without stepping the engine. After 20 s it gives up, and the isPlaying check fails instead
    // of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (h.engine().mainThread().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    h.step();
    ASSERT_TRUE(p->isPlaying());
    EXPECT_TRUE(p->hasSound());
    EXPECT_EQ(p->width(), 540);
    h.step(90); // 1.5 s: the greeting is spoken over the music
    // Fits 15 pictures a second: 1.5 s x 15 = 22.5, cut down to 22.
    EXPECT_EQ(p->frame(), 22);
    const auto heard = audio.videoSoundTap(1.0);
    double sum = 0;
    for (std::int16_t s : heard) sum += double(s) * s;
    // The lower bound of 1 keeps an empty tap from dividing by zero; it gives an rms of 0.
    const double rms = std::sqrt(sum / double(std::max<std::size_t>(heard.size(), 1)));
    // Raising the rms to at least 1 keeps silence finite, at about -90 dB, where log10(0) would be
    // minus infinity. The -35 dB limit corresponds to an rms of about 583 out of 32768.
    EXPECT_GT(20 * std::log10(std::max(rms, 1.0) / 32768), -35) << "the sound track is heard";
}

} // namespace
} // namespace lt::content
