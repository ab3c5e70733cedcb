#pragma once
// A GIF ready to play: the frames' delays, and for each frame a sprite of its own or one composed when it is
// shown from the compressed file (a long animation then holds the file and a few frames, not every frame).
#include "engine/assets/Texture.h"

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lt {
class GifStream;
}

struct GifFrame {
    int DelayInMs = 0;
    lt::SpritePtr Sprite; ///< null for a frame composed from the stream when shown
};

struct Gif {
    std::string name;
    std::vector<GifFrame> Frames; ///< in playback order
    std::shared_ptr<lt::GifStream> Stream;

    /// Frame `i`'s sprite "name_i" (pivot at the bottom-left, covering the whole frame): the frame's own, or
    /// composed from the stream; the last few composed stay, so players at nearby frames share them.
    lt::SpritePtr SpriteAt(std::size_t i);

private:
    static constexpr std::size_t kKeptFrames = 3;
    std::vector<std::pair<std::size_t, lt::SpritePtr>> kept_; // most recent last
};
using GifPtr = std::shared_ptr<Gif>;
