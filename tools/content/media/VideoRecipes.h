#pragma once
// The generated videos of content/videos/<name>.json: course tutorials, relaxation videos, the grating
// guidance video and the picture-book videos. The tool draws the frames' parts (title and page cards in
// the app's palette, a friendly moving figure); ffmpeg moves the figure over them, lays the spoken
// narration over a music loop and writes H.264 + AAC in MP4 at a portrait phone size.
#include "tools/content/OutputTree.h"
#include "tools/content/PictureRecipes.h"
#include "tools/content/media/MediaTools.h"
#include "tools/content/media/SoundRecipes.h"

#include <filesystem>
#include <string>

namespace lt::content {

inline constexpr int kVideoWidth = 540;
inline constexpr int kVideoHeight = 1170;
inline constexpr int kVideoFps = 15;

/// Makes every video recipe below `sources`/videos into `tree` (at "Lumitrek/" + its "path"). Music
/// and stories come from `sounds`. False with the file and field at fault, or the tool's complaint.
bool addVideos(const std::filesystem::path& sources, const SoundSet& sounds, const PictureFonts& fonts,
               const MediaCache& cache, OutputTree& tree, std::string& error);

} // namespace lt::content
