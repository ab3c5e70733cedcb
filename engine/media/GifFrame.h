#pragma once
// One composed picture of an animated GIF.
#include "engine/assets/Image.h"

namespace lt {

/// What a viewer shows for one frame: the whole logical screen, and for how long.
struct GifFrame {
    Image image;     ///< logical-screen size, RGBA, top row first
    int delayMs = 0; ///< the file's delay (hundredths of a second) in milliseconds, unclamped: 0 stays 0
};

} // namespace lt
