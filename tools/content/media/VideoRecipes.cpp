/*
 * Turns the JSON recipes below videos/ into MP4 clips: still text cards with a round figure moving
 * over them, optionally with a spoken narration and looped music. addVideos checks the recipes,
 * gives each a cache key and a job, runs the jobs and puts the results into the output tree. A job
 * draws its cards; makeVideo then speaks the narration, takes the card times from it and has
 * ffmpeg join the parts in a scratch folder. The SoundSet must be loaded beforehand, because
 * recipes look up their music and book stories in it while they are checked.
 */
#include "tools/content/media/VideoRecipes.h"

#include "tools/content/draw/Compose.h"
#include "tools/content/draw/Palette.h"
#include "tools/content/draw/Shapes.h"
#include "tools/content/draw/Supersample.h"
#include "tools/content/draw/TextRaster.h"
#include "tools/content/media/MediaJobs.h"

#include "engine/packages/Sha256.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;
using nlohmann::json;

namespace lt::content {

namespace {

constexpr int kCharsPerLine = 10;

struct Figure {
    Color colour;
    std::string motion; // bounce, figure8, orbit
};

// One recipe after readVideo has checked it and filled in the defaults. The jobs in addVideos keep
// references to these, so they must stay in place until the jobs have run.
struct VideoRecipe {
    std::string file;
    std::string path;
    std::string title;
    std::vector<std::string> caption;
    // A plain recipe has at most one page here; a book recipe has the story's pages, and one card
    // is drawn per page.
    std::vector<std::vector<std::string>> narration; // pages of sentences
    VoiceSettings voice;
    std::string music;
    std::string book;
    Figure figure;
    // The least length of the clip; makeVideo stretches it when the narration needs longer.
    double seconds = 12;
};

// Encodes code points back to UTF-8 in one to four bytes, so that wrap can cut by character and
// still return ordinary strings. U+4E2D takes the three-byte branch: E0|4, 80|38, 80|2D gives E4
// B8 AD.
std::string utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) out += char(c);
        else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Chinese text wraps anywhere; a line does not start with closing punctuation.
std::vector<std::string> wrap(const std::string& text, std::size_t perLine) {
    // Lines are counted in code points; cutting the UTF-8 bytes directly could split a character.
    const std::u32string s = decodeUtf8(text);
    static const std::u32string closing = U"，。！？、；：”’）》";
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Takes perLine characters, then pulls any closing marks that follow onto the same line,
        // so a line can be longer than perLine. With perLine 10, eleven characters ending in "。"
        // stay one line of 11. perLine must be at least 1 for i to advance; empty text gives no
        // lines.
        std::size_t n = std::min(perLine, s.size() - i);
        while (i + n < s.size() && closing.find(s[i + n]) != std::u32string::npos) ++n;
        out.push_back(utf8(s.substr(i, n)));
        i += n;
    }
    return out;
}

std::mutex gTextMutex; // one FreeType face per font, used by one thread at a time

// Draws one full frame without the figure, which ffmpeg lays over it later. The panel grows by 56
// for each text line, the same step the text loop uses, so the two numbers must change together.
// Three lines make it 150 + 168 = 318 high, with the lines at y 236, 292 and 348.
Image drawCard(const std::string& title, const std::vector<std::string>& lines, const std::string& footer,
               const PictureFonts& fonts) {
    Image card = verticalGradient(kVideoWidth, kVideoHeight, palette::kCreamTop, palette::kCreamBottom);
    // A white panel with the title and the text in the upper half; the figure moves below it.
    const Box panel{40, 110, double(kVideoWidth - 80), 150.0 + 56.0 * double(std::max<std::size_t>(lines.size(), 1))};
    const Image face = renderSupersampled(kVideoWidth, int(panel.top + panel.height + 40), [&](double x, double y) {
        return fillIf(roundedBoxDistance(x, y, panel, 48), palette::kPanel);
    });
    // The shadow goes down first, 8 pixels lower, so the panel covers all but its edge.
    composite(card, shadowOf(face, 10, palette::kDeepBrown, 0.18f), 0, 8);
    composite(card, face);
    // The lock is taken only now, so the gradient and panel are drawn without holding it. It must
    // come before the TextRaster objects, which are then destroyed before it is released.
    std::lock_guard lock(gTextMutex);
    TextRaster bold(fonts.bold.path, fonts.bold.index);
    TextRaster regular(fonts.regular.path, fonts.regular.index);
    // A font that fails to load only leaves out its own text; the card is still returned.
    if (bold.ok()) {
        const Image t = bold.render(title, 60, palette::kOrange);
        composite(card, t, (kVideoWidth - t.width) / 2, int(panel.top) + 36);
    }
    if (regular.ok()) {
        int y = int(panel.top) + 126;
        for (const std::string& line : lines) {
            const Image t = regular.render(line, 38, palette::kDeepBrown);
            composite(card, t, (kVideoWidth - t.width) / 2, y);
            y += 56;
        }
        if (!footer.empty()) {
            const Image t = regular.render(footer, 30, palette::kSecondaryText);
            composite(card, t, (kVideoWidth - t.width) / 2, kVideoHeight - 90);
        }
    }
    return card;
}

// A round friend with a highlight, eyes and a smile.
Image drawFigure(const Color& colour) {
    constexpr int kSize = 150;
    const double c = kSize / 2.0, r = 64;
    // The tests run from front to back and the first hit wins: outside the body is clear, then
    // eyes, smile, highlight and plain colour. Moving the body colour up would hide the face.
    return renderSupersampled(kSize, kSize, [&](double x, double y) {
        const double body = circleDistance(x, y, c, c, r);
        if (body >= 0) return Color::clear();
        if (circleDistance(x, y, c - 22, c - 10, 9) < 0 || circleDistance(x, y, c + 22, c - 10, 9) < 0)
            return palette::kDeepBrown;
        // The smile: a ring segment under the eyes.
        const double ring = std::abs(circleDistance(x, y, c, c + 2, 26)) - 4;
        // The ring is 8 thick around radius 26; keeping only the part with y above 87 leaves the
        // lower arc, which reads as a smile.
        if (ring < 0 && y > c + 12) return palette::kDeepBrown;
        if (circleDistance(x, y, c - 26, c - 32, 12) < 0) return over(Color{1, 1, 1, 0.55f}, colour);
        return colour;
    });
}

// Leaves `out` untouched when the name is unknown, so the caller must check the result.
bool colourNamed(const std::string& name, Color& out) {
    static const std::vector<std::pair<std::string, Color>> colours = {
        {"orange", palette::kOrange}, {"sky", palette::kSkyBlue}, {"leaf", palette::kLeafGreen},
        {"lilac", palette::kLilac},   {"sun", palette::kSunYellow}, {"red", palette::kAccentRed}};
    for (const auto& [n, c] : colours)
        if (n == name) {
            out = c;
            return true;
        }
    return false;
}

// Where the figure is at time t (ffmpeg overlay expressions; W, H the frame, w, h the figure).
std::string motionX(const std::string& m) {
    // Across and down must be changed as a pair. In figure8 the vertical swing takes 5 seconds
    // against 10 sideways, which crosses the path into an eight; in orbit both take 8 seconds with
    // the same 170 radius, which gives a circle.
    if (m == "figure8") return "(W-w)/2+190*sin(2*PI*t/10)";
    if (m == "orbit") return "(W-w)/2+170*cos(2*PI*t/8)";
    return "(W-w)/2+150*sin(2*PI*t/5)";
}
std::string motionY(const std::string& m) {
    if (m == "figure8") return "H*0.62+150*sin(4*PI*t/10)";
    if (m == "orbit") return "H*0.66+170*sin(2*PI*t/8)";
    // The absolute sine makes hops of 1.25 seconds: at t = 0 the figure is at H*0.78, at 0.625 it
    // is 140 pixels higher, at 1.25 it is down again.
    return "H*0.78-140*abs(sin(PI*t/1.25))";
}

// Fills `v` from one recipe file and stops at the first problem, with the file and field in
// `error`. On false `v` may be half filled and must not be used.
bool readVideo(const fs::path& file, const SoundSet& sounds, VideoRecipe& v, std::string& error) {
    std::string text;
    if (error = readRecipe(file, text); !error.empty()) return false;
    const json doc = json::parse(text);
    const std::string f = file.string();
    v.file = f;
    if (!doc.is_object()) {
        error = f + ": must be an object";
        return false;
    }
    static const std::vector<std::string> fields = {"path",  "title",  "caption", "narration", "voice", "music",
                                                    "book",  "colour", "motion",  "seconds",   "about"};
    // Unknown keys are refused, so a misspelt optional field is reported instead of silently
    // falling back to its default.
    for (const auto& [key, value] : doc.items()) {
        if (std::find(fields.begin(), fields.end(), key) == fields.end()) {
            error = f + ": \"" + key + "\" is not a field";
            return false;
        }
    }
    // A missing optional field leaves `out` as it was, which is how colour keeps its "orange". A
    // field that is present must be a non-empty string, even when it is optional.
    const auto str = [&](const char* key, std::string& out, bool required) {
        if (!doc.contains(key)) {
            if (required) error = f + ": " + key + " is required";
            return !required;
        }
        if (!doc[key].is_string() || doc[key].get<std::string>().empty()) {
            error = f + ": " + key + " must be a string";
            return false;
        }
        out = doc[key].get<std::string>();
        return true;
    };
    std::string colour = "orange";
    if (!str("path", v.path, true) || !str("title", v.title, true) || !str("music", v.music, false) ||
        !str("book", v.book, false) || !str("colour", colour, false) || !str("motion", v.figure.motion, false))
        return false;
    const fs::path p(v.path);
    // The path becomes part of the output path in addVideos, so parent steps and backslashes are
    // refused here.
    if (!v.path.starts_with("VideoPlayer/") || p.extension() != ".mp4" || v.path.find("..") != std::string::npos ||
        v.path.find('\\') != std::string::npos) {
        error = f + ": path must be VideoPlayer/<folder>/<name>.mp4";
        return false;
    }
    if (!colourNamed(colour, v.figure.colour)) {
        error = f + ": colour must be orange, sky, leaf, lilac, sun or red";
        return false;
    }
    if (v.figure.motion.empty()) v.figure.motion = "bounce";
    if (v.figure.motion != "bounce" && v.figure.motion != "figure8" && v.figure.motion != "orbit") {
        error = f + ": motion must be bounce, figure8 or orbit";
        return false;
    }
    // addVideos dereferences the result of sounds.find for this name without checking it again, so
    // an unknown clip has to be stopped here.
    if (!v.music.empty() && !sounds.find(v.music)) {
        error = f + ": music: no sound named \"" + v.music + "\"";
        return false;
    }
    if (doc.contains("seconds")) {
        if (!doc["seconds"].is_number() || doc["seconds"].get<double>() < 3 || doc["seconds"].get<double>() > 60) {
            error = f + ": seconds must be a number from 3 to 60";
            return false;
        }
        v.seconds = doc["seconds"].get<double>();
    }
    if (doc.contains("caption")) {
        if (!doc["caption"].is_string()) {
            error = f + ": caption must be a string";
            return false;
        }
        v.caption = wrap(doc["caption"].get<std::string>(), kCharsPerLine);
    }
    if (doc.contains("narration")) {
        const json& n = doc["narration"];
        if (!n.is_array() || n.empty() || !std::all_of(n.begin(), n.end(), [](const json& s) { return s.is_string(); })) {
            error = f + ": narration must be a non-empty list of sentences";
            return false;
        }
        // The whole list becomes a single page, matching the single card of a plain video.
        v.narration.push_back(n.get<std::vector<std::string>>());
    }
    if (doc.contains("voice")) {
        const json& vo = doc["voice"];
        if (!vo.is_object() || !vo.value("rate", json(200)).is_number_integer() ||
            !vo.value("pitch", json(55)).is_number_integer()) {
            error = f + ": voice must be an object with whole-number rate and pitch";
            return false;
        }
        // Whole numbers out of range are pulled to the nearest limit, not refused: a rate of 300
        // becomes 260.
        v.voice.rate = std::clamp(vo.value("rate", 200), 80, 260);
        v.voice.pitch = std::clamp(vo.value("pitch", 55), 0, 99);
    }
    if (!v.book.empty()) {
        const auto& stories = sounds.stories();
        const auto it = std::find_if(stories.begin(), stories.end(), [&](const auto& s) { return s.name == v.book; });
        if (it == stories.end()) {
            error = f + ": book: no story named \"" + v.book + "\" under voices/PictureBook";
            return false;
        }
        if (!v.narration.empty()) {
            error = f + ": a book video takes its narration from the story; leave out narration";
            return false;
        }
        // Runs after the voice field is read, so the story's own voice replaces one given in the
        // recipe.
        v.narration = it->pages;
        v.voice = it->voice;
    }
    return true;
}

bool writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Three decimals, used both for ffmpeg's times and for the cache key; changing the format changes
// the keys as well.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Writes all parts into `dir`, runs ffmpeg once and reads the result back into `out`. `cards` must
// not be empty, because the list ends by naming the last card again. A null `music` means none.
bool makeVideo(const VideoRecipe& v, const std::vector<Image>& cards, const std::vector<std::uint8_t>* music,
               const ScratchFolder& dir, std::vector<std::uint8_t>& out, std::string& error) {
    // The narration, and when each card shows.
    NarrationTimes times;
    const bool spoken = !v.narration.empty();
    if (spoken && !narrate(v.narration, v.voice, dir.file("narration.wav"), times, error)) return false;
    // One second is left after the last words, and no clip exceeds 60 seconds. With seconds at 12,
    // a narration of 14.2 gives 15.2; without narration the length stays 12.
    const double length = std::min(60.0, std::max(v.seconds, times.length + 1.0));

    std::string list = "ffconcat version 1.0\n";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The list holds bare names because ffmpeg resolves them against the folder of cards.txt,
        // which is the same folder.
        const std::string name = "card" + std::to_string(i) + ".png";
        if (!savePng(cards[i], dir.file(name))) {
            error = "cannot write " + dir.file(name);
            return false;
        }
        // A card lasts from its page's start to the next page's start, the last one up to
        // `length`. A single card ignores the page times and fills the whole clip.
        const double from = cards.size() > 1 && i < times.pages.size() ? times.pages[i] : 0;
        const double to = i + 1 < cards.size() && i + 1 < times.pages.size() ? times.pages[i + 1] : length;
        // At least one frame is kept, since a page starting after the 60-second cap would
        // otherwise get a negative duration.
        list += "file '" + name + "'\nduration " + fmt(std::max(1.0 / kVideoFps, to - from)) + "\n";
    }
    list += "file 'card" + std::to_string(cards.size() - 1) + ".png'\n"; // the last duration needs a next entry
    {
        // The inner scope closes the stream, so the list is fully written before ffmpeg opens it.
        std::ofstream lf(dir.file("cards.txt"));
        lf << list;
    }
    if (!savePng(drawFigure(v.figure.colour), dir.file("figure.png"))) {
        error = "cannot write the figure";
        return false;
    }
    std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "concat", "-safe", "0", "-i",
                                     dir.file("cards.txt"), "-loop", "1", "-framerate", std::to_string(kVideoFps), "-i",
                                     dir.file("figure.png")};
    std::string audio;
    // Filter labels count the -i arguments in order: cards are 0, the figure 1, so the next sound
    // is 2. Music is 3 after a narration and 2 without one. Each -i must be added together with
    // its filter part.
    int input = 2;
    std::string filter = "[0:v]fps=" + std::to_string(kVideoFps) + ",format=rgba[bg];[bg][1:v]overlay=x='" +
                         motionX(v.figure.motion) + "':y='" + motionY(v.figure.motion) + "',format=yuv420p[v]";
    std::vector<std::string> mixed;
    if (spoken) {
        argv.insert(argv.end(), {"-i", dir.file("narration.wav")});
        // apad adds endless silence, so the voice track lasts until -t cuts it. Both sounds are
        // brought to the same rate and channels before mixing.
        filter += ";[" + std::to_string(input++) + ":a]aformat=sample_rates=44100:channel_layouts=stereo,apad[n]";
        mixed.push_back("[n]");
    }
    if (music) {
        if (!writeBytes(dir.file("music.mp3"), *music)) {
            error = "cannot write the music";
            return false;
        }
        // -stream_loop is an input option and must stand before the -i it applies to; -1 repeats
        // the music without end.
        argv.insert(argv.end(), {"-stream_loop", "-1", "-i", dir.file("music.mp3")});
        // Music sits well under the voice, or plays at its own level alone.
        filter += ";[" + std::to_string(input++) + ":a]aformat=sample_rates=44100:channel_layouts=stereo,volume=" +
                  std::string(spoken ? "0.25" : "0.8") + "[m]";
        mixed.push_back("[m]");
    }
    // normalize=0 keeps amix from lowering both inputs, so the volumes set above hold. A single
    // sound passes through anull just to get the same [a] label that -map asks for.
    if (mixed.size() == 2) filter += ";[n][m]amix=inputs=2:duration=longest:normalize=0[a]";
    else if (mixed.size() == 1) filter += ";" + mixed[0] + "anull[a]";
    argv.insert(argv.end(), {"-filter_complex", filter, "-map", "[v]"});
    if (!mixed.empty()) argv.insert(argv.end(), {"-map", "[a]", "-c:a", "aac", "-b:a", "96k", "-ar", "44100", "-ac", "2"});
    // The looped figure, the music and the padded voice have no end of their own, so -t is what
    // finishes the clip. One thread, the bitexact flags and dropped metadata keep the bytes
    // repeatable; faststart puts the index at the front so playback can begin before the whole
    // file has arrived.
    argv.insert(argv.end(), {"-t", fmt(length), "-r", std::to_string(kVideoFps), "-c:v", "libx264", "-preset", "medium",
                             "-crf", "28", "-threads", "1", "-pix_fmt", "yuv420p", "-fflags", "+bitexact", "-flags",
                             "+bitexact", "-map_metadata", "-1", "-movflags", "+faststart", dir.file("video.mp4")});
    if (!runTool(argv, error)) return false;
    bool ok = false;
    out = readFileBytes(dir.file("video.mp4"), &ok);
    if (!ok) error = "ffmpeg wrote no video";
    return ok;
}

} // namespace

bool addVideos(const fs::path& sources, const SoundSet& sounds, const PictureFonts& fonts, const MediaCache& cache,
               OutputTree& tree, std::string& error) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Without a videos folder the list stays empty and the call succeeds with nothing added.
    if (fs::is_directory(sources / "videos", ec))
        for (const auto& e : fs::directory_iterator(sources / "videos", ec))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting fixes the job order and which of two clashing
    // recipes is reported.
    std::sort(files.begin(), files.end());

    // Sized once up front because the jobs capture references to the elements; growing the vector
    // later would leave them dangling.
    std::vector<VideoRecipe> recipes(files.size());
    std::vector<MediaJob> jobs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        VideoRecipe& v = recipes[i];
        if (!readVideo(files[i], sounds, v, error)) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (recipes[j].path == v.path) {
                error = v.file + ": path " + v.path + " is made by " + recipes[j].file + " too";
                return false;
            }
        // The key covers every input; the drawing code is covered by the media version in the key.
        std::vector<std::string> inputs = {v.path, v.title, v.music, v.figure.motion, fmt(v.seconds),
                                           std::to_string(v.voice.rate) + "/" + std::to_string(v.voice.pitch)};
        for (const auto& l : v.caption) inputs.push_back(l);
        for (const auto& page : v.narration)
            for (const auto& s : page) inputs.push_back(s);
        // Hashes the clip's bytes and not just its name, so music that is made anew under the same
        // name gives a new key.
        if (!v.music.empty()) inputs.push_back(Sha256::ofBytes({reinterpret_cast<const char*>(sounds.find(v.music)->data()),
                                                                sounds.find(v.music)->size()}));
        inputs.push_back(fmt(v.figure.colour.r) + fmt(v.figure.colour.g) + fmt(v.figure.colour.b));
        jobs.push_back({v.file, mediaKey("video", inputs),
                        [&v, &sounds, &fonts](const ScratchFolder& dir, std::vector<std::uint8_t>& out, std::string& why) {
                            std::vector<Image> cards;
                            if (v.book.empty()) {
                                cards.push_back(drawCard(v.title, v.caption, "", fonts));
                            } else {
                                for (std::size_t p = 0; p < v.narration.size(); ++p) {
                                    std::vector<std::string> lines;
                                    // Each sentence is wrapped by itself and so starts on a new
                                    // line. The footer counts pages from 1, as in "2 / 8".
                                    for (const auto& s : v.narration[p])
                                        for (auto& l : wrap(s, kCharsPerLine)) lines.push_back(l);
                                    cards.push_back(drawCard(v.title, lines,
                                                             std::to_string(p + 1) + " / " + std::to_string(v.narration.size()),
                                                             fonts));
                                }
                            }
                            return makeVideo(v, cards, v.music.empty() ? nullptr : sounds.find(v.music), dir, out, why);
                        },
                        {}});
    }
    // Nothing enters the tree until all jobs have succeeded. Each recipe pushed exactly one job,
    // so index i means the same video in both vectors.
    if (!runMediaJobs(jobs, cache, error)) return false;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!tree.add("Lumitrek/" + recipes[i].path, std::move(jobs[i].result))) {
            error = recipes[i].file + ": " + tree.error();
            return false;
        }
    }
    return true;
}

} // namespace lt::content
