#pragma once
// The result of decoding a whole GIF file.
#include <string>
#include <vector>

#include "engine/media/GifFrame.h"

namespace lt {

/// Every frame of a GIF in playback order, or no frames and the reason.
struct GifAnimation {
    int width = 0;  ///< logical screen width
    int height = 0; ///< logical screen height
    std::vector<GifFrame> frames;
    std::string error; ///< empty when the file decoded completely

    bool ok() const { return error.empty(); }
};

} // namespace lt
