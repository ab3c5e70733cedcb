/*
 * Turns JSON recipes into MP3 clips and timed picture-book narrations with sox, espeak-ng and
 * ffmpeg. SoundSet::load checks the recipes and queues a job for each sound, voice line and book,
 * runs the queue through runMediaJobs, then files the results. Queue order matters: clip jobs come
 * first, matched by index to their names, and book jobs follow, matched by index to the stories.
 * Sounds go through synthesise and voice lines through speak, both ending in levelAndEncode, while
 * narrate joins sentences and pauses and does its own levelling. The remaining SoundSet methods
 * only read what load stored.
 */
#include "tools/content/media/SoundRecipes.h"

#include "tools/content/media/MediaJobs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace lt::content {

namespace {

// These constants are not part of any cache key, so a change to one of them must go with a new
// kMediaVersion, or cached media made with the old value are used again.
constexpr double kLeadIn = 0.5;      // seconds of silence before a narration
constexpr double kSentenceGap = 0.6; // after each sentence
constexpr double kPageGap = 1.2;     // after the last sentence of a page
// Shared by the synthesised parts, the speech and the pauses, because sox refuses to join files
// whose sample rates differ.
constexpr int kRate = 44100;

// Three decimals, so seconds are passed on to the millisecond: 0.5 becomes "0.500".
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

// A list of strings; `where` names the field for the message.
bool stringList(const json& j, const std::string& where, std::vector<std::string>& out, std::string& error) {
    if (!j.is_array() || j.empty()) {
        error = where + " must be a non-empty list of strings";
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() && !j[i].is_number()) {
            error = where + "[" + std::to_string(i) + "] must be a string";
            return false;
        }
        // Numbers are allowed for convenience in sox arguments and become their JSON text, so 440
        // turns into "440". Entries are appended; out is not cleared first.
        out.push_back(j[i].is_string() ? j[i].get<std::string>() : j[i].dump());
    }
    return true;
}

// A recipe without a voice keeps the settings passed in, and so does a field that is left out. The
// error string must be empty on entry, because the last line takes any text in it as a failure.
bool readVoice(const json& doc, VoiceSettings& voice, const std::string& file, std::string& error) {
    if (!doc.contains("voice")) return true;
    const json& v = doc["voice"];
    if (!v.is_object()) {
        error = file + ": \"voice\" must be an object with rate and pitch";
        return false;
    }
    for (const auto& [key, value] : v.items()) {
        if ((key != "rate" && key != "pitch") || !value.is_number_integer()) {
            error = file + ": voice." + key + " is not a field (rate: 80..260, pitch: 0..99, whole numbers)";
            return false;
        }
    }
    // The loop above let only whole numbers through, so these reads cannot meet a value of another
    // type and throw.
    voice.rate = v.value("rate", voice.rate);
    voice.pitch = v.value("pitch", voice.pitch);
    if (voice.rate < 80 || voice.rate > 260) error = file + ": voice.rate must be 80..260";
    else if (voice.pitch < 0 || voice.pitch > 99) error = file + ": voice.pitch must be 0..99";
    return error.empty();
}

// One sox layer: parts synthesised from nothing ("synth ...") joined end to end, then its effects.
struct Layer {
    // Each part is the argument list that follows the output file in one sox run, starting with
    // "synth".
    std::vector<std::vector<std::string>> parts;
    std::vector<std::string> effects;
};

// Expects doc to be an object, which load checks first. Unknown fields are refused, so a misspelt
// "effects" is reported instead of being silently left out of the sound.
bool readLayers(const json& doc, const std::string& file, std::vector<Layer>& layers, std::vector<std::string>& effects,
                std::string& error) {
    for (const auto& [key, value] : doc.items()) {
        if (key != "layers" && key != "effects" && key != "about") {
            error = file + ": \"" + key + "\" is not a field (layers, effects, about)";
            return false;
        }
    }
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
        error = file + ": layers must be a non-empty list";
        return false;
    }
    for (std::size_t i = 0; i < doc["layers"].size(); ++i) {
        const json& l = doc["layers"][i];
        const std::string where = file + ": layers[" + std::to_string(i) + "]";
        if (!l.is_object() || !l.contains("parts") || !l["parts"].is_array() || l["parts"].empty()) {
            error = where + ".parts must be a non-empty list";
            return false;
        }
        Layer layer;
        for (std::size_t p = 0; p < l["parts"].size(); ++p) {
            std::vector<std::string> args;
            const std::string pw = where + ".parts[" + std::to_string(p) + "]";
            if (!stringList(l["parts"][p], pw, args, error)) return false;
            // There is a first argument to look at, because stringList has already refused an
            // empty list.
            if (args[0] != "synth") {
                error = pw + " must start with \"synth\"";
                return false;
            }
            layer.parts.push_back(std::move(args));
        }
        if (l.contains("effects") && !stringList(l["effects"], where + ".effects", layer.effects, error)) return false;
        layers.push_back(std::move(layer));
    }
    if (doc.contains("effects") && !stringList(doc["effects"], file + ": effects", effects, error)) return false;
    return true;
}

// Works in three stages: each part becomes a file, the parts of a layer are joined and given its
// effects, and the layers are mixed and given the common effects. Files are numbered by position,
// so the second part of the first layer is l0p1.wav and that layer is l0.wav. The first failing
// run ends the work with its message in error.
bool synthesise(const std::vector<Layer>& layers, const std::vector<std::string>& effects, const ScratchFolder& dir,
                const std::string& out, std::string& error) {
    std::vector<std::string> layerFiles;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        std::vector<std::string> parts;
        for (std::size_t p = 0; p < layers[i].parts.size(); ++p) {
            const std::string f = dir.file("l" + std::to_string(i) + "p" + std::to_string(p) + ".wav");
            // The null input -n supplies no sound, so the synth arguments after the output file
            // create it. -R makes sox's random numbers repeatable, so noise comes out the same on
            // each run. Rate, channels and sample size are fixed so that the parts can be joined.
            std::vector<std::string> argv = {"sox", "-R", "-n", "-r", std::to_string(kRate), "-c", "1", "-b", "16", f};
            argv.insert(argv.end(), layers[i].parts[p].begin(), layers[i].parts[p].end());
            if (!runTool(argv, error)) return false;
            parts.push_back(f);
        }
        const std::string f = dir.file("l" + std::to_string(i) + ".wav");
        std::vector<std::string> argv = {"sox", "-R"};
        // With several inputs and no combining option, sox plays them one after another. Effects
        // have to come after the output file.
        argv.insert(argv.end(), parts.begin(), parts.end());
        argv.push_back(f);
        argv.insert(argv.end(), layers[i].effects.begin(), layers[i].effects.end());
        if (!runTool(argv, error)) return false;
        layerFiles.push_back(f);
    }
    std::vector<std::string> argv = {"sox", "-R"};
    // Mixing needs at least two inputs, so a single layer is passed through without -m. When it
    // mixes, sox lowers each input to make room for the others; the levelling afterwards evens
    // that out.
    if (layerFiles.size() > 1) argv.push_back("-m");
    argv.insert(argv.end(), layerFiles.begin(), layerFiles.end());
    argv.push_back(out);
    argv.insert(argv.end(), effects.begin(), effects.end());
    return runTool(argv, error);
}

// espeak-ng reads the text from a file, so no text is ever taken for an option; leading and trailing
// silence is trimmed so a clip's length is what is heard.
bool speak(const std::string& text, const VoiceSettings& voice, const std::string& dir, const std::string& stem,
           const std::string& out, std::string& error) {
    const std::string txt = dir + "/" + stem + ".txt";
    const std::string raw = dir + "/" + stem + ".raw.wav";
    if (!writeText(txt, text)) {
        error = "cannot write " + txt;
        return false;
    }
    if (!runTool({"espeak-ng", "-v", "cmn", "-s", std::to_string(voice.rate), "-p", std::to_string(voice.pitch), "-w",
                  raw, "-f", txt},
                 error))
        return false;
    // The silence effect as used here trims only the start of a clip. The clip is therefore
    // trimmed, reversed so that its end comes first, trimmed again and reversed back. The same run
    // converts the speech to the common rate and to one channel, as narrate needs for joining.
    return runTool({"sox", "-R", raw, "-r", std::to_string(kRate), "-c", "1", "-b", "16", out, "silence", "1", "0.02",
                    "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"},
                   error);
}

// Written in the same format as the clips from speak, so that both can stand in one join.
bool silence(double seconds, const std::string& out, std::string& error) {
    return runTool({"sox", "-R", "-n", "-r", std::to_string(kRate), "-c", "1", "-b", "16", out, "trim", "0", fmt(seconds)},
                   error);
}

// Failure shows only in error, not in the returned bytes. Callers test whether it is empty, so it
// must be empty before the call.
std::vector<std::uint8_t> fileBytes(const std::string& path, std::string& error) {
    bool ok = false;
    auto bytes = readFileBytes(path, &ok);
    if (!ok) error = "cannot read " + path;
    return bytes;
}

// A missing folder gives an empty list, not an error, so each kind of recipe is optional. The
// search does not go into subfolders, which keeps the books in voices/PictureBook out of the voice
// lines.
std::vector<fs::path> recipeFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory order is unspecified; sorting gives the same job order, and so the same message
    // for a duplicate name, on each machine.
    std::sort(out.begin(), out.end());
    return out;
}

// A clip name becomes a file name in bundles: keep it to one plain path element.
bool plainName(const std::string& n) {
    return !n.empty() && n.size() <= 64 && n != "." && n != ".." && n.find_first_of("/\\*:") == std::string::npos &&
           n[0] != '.';
}

} // namespace

// Returns the message, or an empty string on success. The text is tested with accept, which does
// not throw, so callers can parse it afterwards without catching a syntax error.
std::string readRecipe(const fs::path& file, std::string& text) {
    bool ok = false;
    const auto bytes = readFileBytes(file, &ok);
    if (!ok) return file.string() + ": cannot read it";
    text.assign(bytes.begin(), bytes.end());
    if (!json::accept(text)) return file.string() + ": not JSON";
    return {};
}

// Takes two steps: measure the file, then apply one fixed gain to all of it. Loudness changes, but
// the dynamics inside the clip do not. The levelled copy is written beside the input.
bool levelAndEncode(const std::string& wav, const std::string& mp3, std::string& error) {
    Levels l;
    if (!measureLevels(wav, l, error)) return false;
    // Catches the -200 that measureLevels gives for digital silence; without this test the gain
    // worked out below would be huge.
    if (l.rms <= -120) {
        error = "the sound is silent";
        return false;
    }
    // The smaller of two gains wins: the one that reaches the target RMS and the one that brings
    // the peak to its limit. If the target asks for 8 dB and the peak leaves room for 5, the gain
    // is 5.
    double gain = kTargetRms - l.rms;
    gain = std::min(gain, kMaxPeak - l.peak); // a very peaky sound stays a little under the target
    const std::string levelled = wav + ".level.wav";
    if (!runTool({"sox", "-R", "-D", wav, levelled, "gain", fmt(gain)}, error)) return false;
    // The bitexact flags and the dropped metadata and ID3 header keep version strings and tags out
    // of the MP3, so the same samples encoded by the same ffmpeg give the same bytes.
    return runTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", levelled, "-ar", std::to_string(kRate), "-c:a",
                    "libmp3lame", "-b:a", "96k", "-fflags", "+bitexact", "-flags:a", "+bitexact", "-map_metadata", "-1",
                    "-id3v2_version", "0", mp3},
                   error);
}

// Speaks each sentence into its own file, measures it, and joins all the files with pauses into
// one WAV, noting the start times on the way. The pieces have fixed names in the folder of out, so
// two narrations must not share a folder. Each page needs at least one sentence: after an empty
// first page, the second would start at 0.5 - 0.6 = -0.1 seconds.
bool narrate(const std::vector<std::vector<std::string>>& pages, const VoiceSettings& voice, const std::string& out,
             NarrationTimes& times, std::string& error) {
    const std::string dir = fs::path(out).parent_path().string();
    std::vector<std::string> pieces;
    const std::string lead = dir + "/lead.wav", shortGap = dir + "/gap.wav", longGap = dir + "/pagegap.wav";
    if (!silence(kLeadIn, lead, error) || !silence(kSentenceGap, shortGap, error) || !silence(kPageGap, longGap, error))
        return false;
    pieces.push_back(lead);
    // The running clock: the length of all pieces pushed so far. A piece added without moving t
    // would put each later timer out of step with the sound.
    double t = kLeadIn;
    times = {};
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // A page shows from the middle of the pause before its first sentence.
        times.pages.push_back(p == 0 ? 0.0 : t - kPageGap / 2);
        times.sentences.emplace_back();
        for (std::size_t s = 0; s < pages[p].size(); ++s) {
            const std::string stem = "s" + std::to_string(p) + "_" + std::to_string(s);
            const std::string wav = dir + "/" + stem + ".wav";
            if (!speak(pages[p][s], voice, dir, stem, wav, error)) return false;
            const double d = wavSeconds(wav);
            // wavSeconds also gives 0 for a file sox cannot read, so this covers both a failed
            // measurement and a text that left no sound after trimming.
            if (d <= 0) {
                error = "nothing was spoken for \"" + pages[p][s] + "\"";
                return false;
            }
            times.sentences.back().push_back(t);
            pieces.push_back(wav);
            t += d;
            const bool lastOfPage = s + 1 == pages[p].size();
            pieces.push_back(lastOfPage ? longGap : shortGap);
            // With a first page of one sentence lasting 2 seconds, that sentence starts at 0.5 and
            // t ends at 0.5 + 2 + 1.2 = 3.7. The second page then shows at 3.7 - 0.6 = 3.1, and
            // its first sentence starts at 3.7.
            t += lastOfPage ? kPageGap : kSentenceGap;
        }
    }
    const std::string joined = dir + "/joined.wav";
    std::vector<std::string> argv = {"sox", "-R"};
    argv.insert(argv.end(), pieces.begin(), pieces.end());
    argv.push_back(joined);
    if (!runTool(argv, error)) return false;
    // Measured on the joined file, so it includes the lead-in and the last pause. The gain applied
    // later does not alter the length.
    times.length = wavSeconds(joined);
    // Level the whole narration as one, so its sentences keep their balance.
    Levels l;
    if (!measureLevels(joined, l, error)) return false;
    const double gain = std::min(kTargetRms - l.rms, kMaxPeak - l.peak);
    return runTool({"sox", "-R", "-D", joined, out, "gain", fmt(gain)}, error);
}

// Reads all recipes before making any media, so a mistake in the last file is reported before time
// is spent on the first. The set must be fresh, because stories_ is appended to and later indexed
// from 0.
bool SoundSet::load(const fs::path& sources, const MediaCache& cache, std::string& error) {
    std::vector<MediaJob> jobs;
    std::vector<std::string> jobNames;

    // Effects and music.
    for (const fs::path& file : recipeFiles(sources / "sounds")) {
        std::string text;
        if (error = readRecipe(file, text); !error.empty()) return false;
        const json doc = json::parse(text);
        const std::string name = file.stem().string();
        if (!doc.is_object()) {
            error = file.string() + ": must be an object";
            return false;
        }
        if (!plainName(name)) {
            error = file.string() + ": the file name is not a usable clip name";
            return false;
        }
        std::vector<Layer> layers;
        std::vector<std::string> effects;
        if (!readLayers(doc, file.string(), layers, effects, error)) return false;
        // The key uses the parsed document written out again, so new indentation in the recipe
        // does not remake the sound, but any changed value does, even in "about". The lambda holds
        // copies of the layers and effects, because the job runs after this loop's variables are
        // gone.
        jobs.push_back({file.string(), mediaKey("sound", {doc.dump()}),
                        [layers, effects](const ScratchFolder& dir, std::vector<std::uint8_t>& out, std::string& why) {
                            const std::string wav = dir.file("sound.wav"), mp3 = dir.file("sound.mp3");
                            if (!synthesise(layers, effects, dir, wav, why) || !levelAndEncode(wav, mp3, why)) return false;
                            out = fileBytes(mp3, why);
                            return why.empty();
                        },
                        {}});
        jobNames.push_back(name);
    }

    // Voice lines: name -> text, a file per group of lines.
    for (const fs::path& file : recipeFiles(sources / "voices")) {
        std::string text;
        if (error = readRecipe(file, text); !error.empty()) return false;
        const json doc = json::parse(text);
        if (!doc.is_object()) {
            error = file.string() + ": must be an object";
            return false;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key != "voice" && key != "lines" && key != "about") {
                error = file.string() + ": \"" + key + "\" is not a field (voice, lines, about)";
                return false;
            }
        }
        // Starts from the defaults for each file, so one file's voice does not carry over to the
        // next.
        VoiceSettings voice;
        if (!readVoice(doc, voice, file.string(), error)) return false;
        if (!doc.contains("lines") || !doc["lines"].is_object() || doc["lines"].empty()) {
            error = file.string() + ": lines must be an object of clip name -> text";
            return false;
        }
        for (const auto& [name, line] : doc["lines"].items()) {
            if (!plainName(name) || !line.is_string() || line.get<std::string>().empty()) {
                error = file.string() + ": lines." + name + " must be a plain clip name with a text to speak";
                return false;
            }
            // Copied out of the document, which no longer exists when the job runs.
            const std::string said = line.get<std::string>();
            // The clip name is left out of the key, so renaming a line does not make it again, and
            // two lines with the same text and voice share one cached file.
            jobs.push_back({file.string() + ": lines." + name,
                            mediaKey("voice", {said, std::to_string(voice.rate), std::to_string(voice.pitch)}),
                            [said, voice](const ScratchFolder& dir, std::vector<std::uint8_t>& out, std::string& why) {
                                const std::string wav = dir.file("line.wav"), mp3 = dir.file("line.mp3");
                                if (!speak(said, voice, dir.path().string(), "line", wav, why) ||
                                    !levelAndEncode(wav, mp3, why))
                                    return false;
                                out = fileBytes(mp3, why);
                                return why.empty();
                            },
                            {}});
            jobNames.push_back(name);
        }
    }
    // Sounds and voice lines share one set of names, and clips_ would keep only the later result
    // of a pair. At this point jobs and jobNames have equal length, so one index serves both.
    // Stories are queued afterwards and may share a name with a clip.
    for (std::size_t i = 0; i < jobNames.size(); ++i) {
        if (std::count(jobNames.begin(), jobNames.end(), jobNames[i]) > 1) {
            error = jobs[i].label + ": the clip name \"" + jobNames[i] + "\" is made twice";
            return false;
        }
    }

    // Picture-book narrations: the MP3 and its timings are one job (a JSON document then the MP3).
    const std::size_t firstBook = jobs.size();
    for (const fs::path& file : recipeFiles(sources / "voices" / "PictureBook")) {
        std::string text;
        if (error = readRecipe(file, text); !error.empty()) return false;
        const json doc = json::parse(text);
        PictureBookStory story;
        story.name = file.stem().string();
        // The whole document is the cache input for this book, so a change to the title also
        // remakes the result, which has the title in its timings.
        story.source = doc.dump();
        const std::string f = file.string();
        if (!doc.is_object()) {
            error = f + ": must be an object";
            return false;
        }
        for (const auto& [key, value] : doc.items()) {
            if (key != "voice" && key != "title" && key != "pages" && key != "about") {
                error = f + ": \"" + key + "\" is not a field (title, voice, pages, about)";
                return false;
            }
        }
        if (!plainName(story.name)) {
            error = f + ": the file name is not a usable story name";
            return false;
        }
        if (!doc.contains("title") || !doc["title"].is_string()) {
            error = f + ": title must be a string";
            return false;
        }
        story.title = doc["title"].get<std::string>();
        if (!readVoice(doc, story.voice, f, error)) return false;
        if (!doc.contains("pages") || !doc["pages"].is_array() || doc["pages"].empty()) {
            error = f + ": pages must be a non-empty list of pages, each a list of sentences";
            return false;
        }
        // An empty page is refused by stringList, which gives narrate the sentence it needs on
        // each page.
        for (std::size_t p = 0; p < doc["pages"].size(); ++p) {
            story.pages.emplace_back();
            if (!stringList(doc["pages"][p], f + ": pages[" + std::to_string(p) + "]", story.pages.back(), error)) return false;
        }
        jobs.push_back({f, mediaKey("narration", {story.source}),
                        [story](const ScratchFolder& dir, std::vector<std::uint8_t>& out, std::string& why) {
                            NarrationTimes times;
                            const std::string wav = dir.file("narration.wav"), mp3 = dir.file("narration.mp3");
                            if (!narrate(story.pages, story.voice, wav, times, why)) return false;
                            // Encoded directly, because narrate has already levelled the WAV.
                            if (!runTool({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, "-c:a", "libmp3lame",
                                          "-b:a", "96k", "-fflags", "+bitexact", "-flags:a", "+bitexact",
                                          "-map_metadata", "-1", "-id3v2_version", "0", mp3},
                                         why))
                                return false;
                            json t = json::object();
                            t["story"] = story.name;
                            t["title"] = story.title;
                            // Rounded to whole milliseconds, so 3.70049 is stored as 3.7.
                            t["length"] = std::round(times.length * 1000) / 1000;
                            t["pages"] = json::array();
                            for (std::size_t p = 0; p < story.pages.size(); ++p) {
                                json page = {{"page", p}, {"timer", std::round(times.pages[p] * 1000) / 1000}};
                                page["sentences"] = json::array();
                                for (std::size_t s = 0; s < story.pages[p].size(); ++s)
                                    page["sentences"].push_back(
                                        {{"timer", std::round(times.sentences[p][s] * 1000) / 1000},
                                         {"text", story.pages[p][s]}});
                                t["pages"].push_back(page);
                            }
                            const std::string timings = t.dump(2) + "\n";
                            // The timings and the audio come from the same run and are cached as
                            // one result, so they cannot drift apart.
                            const auto audio = fileBytes(mp3, why);
                            if (!why.empty()) return false;
                            // Stored together: the length of the timings, the timings, the MP3.
                            const std::string head = std::to_string(timings.size()) + "\n" + timings;
                            out.assign(head.begin(), head.end());
                            out.insert(out.end(), audio.begin(), audio.end());
                            return true;
                        },
                        {}});
        // Moving the story is harmless, since the job has its own copy. It must be pushed once per
        // book job and in the same order, because the results are matched to stories by index.
        stories_.push_back(std::move(story));
    }

    // Clips and narrations are filled only after all jobs have succeeded.
    if (!runMediaJobs(jobs, cache, error)) return false;
    for (std::size_t i = 0; i < firstBook; ++i) clips_[jobNames[i]] = std::move(jobs[i].result);
    for (std::size_t i = firstBook; i < jobs.size(); ++i) {
        const auto& bytes = jobs[i].result;
        // Splits the stored form again. For 120 bytes of timings the data start with "120" and a
        // newline: nl is at 3, start is 4, the timings take bytes 4 to 123 and the MP3 begins at
        // 124.
        const auto nl = std::find(bytes.begin(), bytes.end(), std::uint8_t('\n'));
        const std::size_t size = std::size_t(std::atoll(std::string(bytes.begin(), nl).c_str()));
        const std::size_t start = std::size_t(nl - bytes.begin()) + 1;
        // Must come before the slices below, which would run past the end if the newline were
        // missing or the data were cut short. The bytes may come from a cache file, so the layout
        // is not taken for granted.
        if (nl == bytes.end() || start + size > bytes.size()) {
            error = jobs[i].label + ": the cached narration is damaged";
            return false;
        }
        const std::string& story = stories_[i - firstBook].name;
        timings_[story] = std::string(bytes.begin() + long(start), bytes.begin() + long(start + size));
        narrations_[story].assign(bytes.begin() + long(start + size), bytes.end());
    }
    return true;
}

// Lists sounds and voice lines; narrations are kept apart under their story names.
std::vector<std::string> SoundSet::names() const {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : clips_) out.push_back(name);
    return out;
}

bool SoundSet::addTo(const std::string& name, AssetBundleWriter& bundle, std::string& error) const {
    const auto* bytes = find(name);
    if (!bytes) {
        error = "no sound named \"" + name + "\"";
        return false;
    }
    const std::string path = "Sounds/" + name + ".mp3";
    if (!bundle.addAudio(path, *bytes)) {
        error = bundle.error();
        return false;
    }
    return true;
}

// The pointer leads into clips_, so it must not be used after the set is gone.
const std::vector<std::uint8_t>* SoundSet::find(const std::string& name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

// The prefix is put in front as it stands, so a folder needs its own trailing slash. The lookup
// with at finds an entry for each story, because load fills both maps together.
bool SoundSet::addNarrations(OutputTree& tree, const std::string& prefix, std::string& error) const {
    for (const auto& [story, mp3] : narrations_) {
        const std::string base = prefix + "AudioPlayer/PictureBook/" + story;
        if (!tree.add(base + ".mp3", mp3) || !tree.addText(base + ".json", timings_.at(story))) {
            error = tree.error();
            return false;
        }
    }
    return true;
}

} // namespace lt::content
