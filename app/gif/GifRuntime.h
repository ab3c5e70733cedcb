#pragma once
// Turns the bytes of a GIF file into a playable Gif.
#include "app/gif/Gif.h"

#include <cstdint>
#include <string>
#include <vector>

class GifRuntime {
public:
    GifRuntime() = delete;

    /// A Gif named `name` whose frames are composed from the file's bytes as they are shown, as sprites
    /// named "name_i" (Gif::SpriteAt). Bytes that do not decode give a Gif without frames; null (and an error log line) only
    /// when building the frames fails, e.g. when memory runs out.
    static GifPtr GetGif(const std::vector<std::uint8_t>& data, const std::string& name);
};
