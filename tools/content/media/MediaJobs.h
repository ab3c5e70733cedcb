#pragma once
// Media made in parallel (four at a time: the build shares the machine), each taken from the cache when
// its key is there. The first failure is reported; the others still finish so the cache fills.
#include "tools/content/media/MediaTools.h"

#include <functional>
#include <string>
#include <vector>

namespace lt::content {

struct MediaJob {
    std::string label;  ///< for messages: the recipe file
    std::string key;    ///< digest of every input
    /// Makes the bytes in its own scratch folder; false with the reason.
    std::function<bool(const ScratchFolder&, std::vector<std::uint8_t>&, std::string&)> make;
    std::vector<std::uint8_t> result;
};

bool runMediaJobs(std::vector<MediaJob>& jobs, const MediaCache& cache, std::string& error, int workers = 4);

/// The cache key of a recipe: kind, tool versions, the tool's own media version and the inputs.
std::string mediaKey(const std::string& kind, const std::vector<std::string>& inputs);

} // namespace lt::content
