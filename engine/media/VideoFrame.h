#pragma once
// What a video decoder hands over: the clip's description, and each decoded picture or the end.
#include "engine/assets/Image.h"

#include <string>

namespace lt {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0; ///< pictures per second; 0 when the file does not say
    double length = 0;    ///< seconds; 0 until known for streams that do not say
    bool hasSound = false; ///< a sound track is being decoded for the player
};

struct VideoFrame {
    enum class Kind { Picture, End, Error };
    Kind kind = Kind::Picture;
    Image image;       ///< RGBA, top row first (Picture)
    double time = 0;   ///< seconds from the clip's start: when to show it (Picture), when the clip ends (End)
    std::string error; ///< (Error)
};

} // namespace lt
