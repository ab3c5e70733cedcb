#pragma once
// The generated sounds: effects and music loops synthesised with sox from content/sounds/<name>.json,
// voice lines spoken by espeak-ng from content/voices/<group>.json, and the picture-book narrations of
// content/voices/PictureBook/<story>.json with the page timings the books use. Every clip is levelled to
// one loudness (kTargetRms) and encoded as MP3; packages ask for them by name ("sounds" in assets.json)
// and get "Sounds/<name>.mp3".
#include "tools/content/GeneratedAssets.h"
#include "tools/content/OutputTree.h"
#include "tools/content/media/MediaTools.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lt::content {

/// RMS level (dBFS, as sox stats measures it) every clip is brought to; peaks stay at or under kMaxPeak.
inline constexpr double kTargetRms = -20.0;
inline constexpr double kMaxPeak = -1.0;

struct VoiceSettings {
    int rate = 200;  ///< espeak-ng -s (it counts each Chinese syllable as a word: 200 is about 3 a second)
    int pitch = 55;  ///< 0..99 (espeak-ng -p)
};

/// A spoken text of several pages: the page and sentence start times in seconds from the start.
struct NarrationTimes {
    double length = 0;
    std::vector<double> pages;
    std::vector<std::vector<double>> sentences;
};

/// Speaks `pages` (sentences grouped by page) into the levelled WAV `out`: a short lead-in, a pause
/// after each sentence and a longer one between pages. The times come from the real lengths of the
/// spoken sentences.
bool narrate(const std::vector<std::vector<std::string>>& pages, const VoiceSettings& voice, const std::string& out,
             NarrationTimes& times, std::string& error);

struct PictureBookStory {
    std::string name;  ///< the story's name: its file stem
    std::string title;
    VoiceSettings voice;
    std::vector<std::vector<std::string>> pages;
    std::string source; ///< the recipe's text (for cache keys)
};

class SoundSet : public AssetGenerator {
public:
    /// Reads every recipe below `sources` (sounds/, voices/) and makes the clips, taking what `cache`
    /// already holds. False with the file and field at fault, or the tool's complaint, in `error`.
    bool load(const std::filesystem::path& sources, const MediaCache& cache, std::string& error);

    std::vector<std::string> names() const override;
    bool addTo(const std::string& name, AssetBundleWriter& bundle, std::string& error) const override;

    /// The MP3 bytes of a clip, or nullptr.
    const std::vector<std::uint8_t>* find(const std::string& name) const;
    const std::vector<PictureBookStory>& stories() const { return stories_; }
    /// The narrations: AudioPlayer/PictureBook/<story>.mp3 and the page timings beside them as
    /// <story>.json, below `prefix`.
    bool addNarrations(OutputTree& tree, const std::string& prefix, std::string& error) const;

private:
    std::map<std::string, std::vector<std::uint8_t>> clips_;
    std::vector<PictureBookStory> stories_;
    std::map<std::string, std::vector<std::uint8_t>> narrations_; // story -> mp3
    std::map<std::string, std::string> timings_;                   // story -> json
};

/// Brings a WAV to the target loudness and encodes it as MP3 (mono or stereo as it is).
bool levelAndEncode(const std::string& wav, const std::string& mp3, std::string& error);

/// Reads a JSON recipe; "" on success, else "<file>: <why>".
std::string readRecipe(const std::filesystem::path& file, std::string& text);

} // namespace lt::content
