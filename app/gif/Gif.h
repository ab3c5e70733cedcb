#pragma once
// A GIF ready to play: one sprite per frame, each over its own texture, with the frame's delay.
#include "engine/assets/Texture.h"

#include <memory>
#include <string>
#include <vector>

struct GifFrame {
    int DelayInMs = 0;
    lt::SpritePtr Sprite;
};

struct Gif {
    std::string name;
    std::vector<GifFrame> Frames; ///< in playback order
};
using GifPtr = std::shared_ptr<Gif>;
