#pragma once
// Decodes animated GIF files into full frames as a web browser composes them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/Image.h"
#include "engine/media/GifAnimation.h"

namespace lt {

/// Turns GIF bytes into composed RGBA frames: frame rectangles are drawn at their offsets onto a logical screen
/// that starts fully transparent, clipped to it, with transparency, interlacing, local or global colour tables
/// and the three disposal methods (keep, clear the rectangle to transparent, restore what was under it).
/// Outside data never crashes it: anything wrong yields no frames and an error text. Stateless and thread-safe.
class GifDecoder {
public:
    /// Bounds that keep a hostile file from asking for unbounded memory or output.
    struct Limits {
        /// Largest logical screen, and largest single frame rectangle, in pixels.
        std::size_t maxPixels = std::size_t{1} << 25;
        /// Largest sum of all composed frames in bytes (width x height x 4 per frame).
        std::size_t maxOutputBytes = std::size_t{1} << 30;
    };

    /// Receives each composed frame; `canvas` is only valid during the call. Return false to stop decoding.
    using FrameSink = std::function<bool(const Image& canvas, int delayMs)>;

    GifDecoder() = default;
    explicit GifDecoder(Limits limits) : limits_(limits) {}

    /// Decodes every frame; on any failure the result has no frames and `error` says why.
    GifAnimation decode(const std::uint8_t* data, std::size_t size) const;
    /// Reads the file and decodes it as decode() does; a file that cannot be read is an error too.
    GifAnimation decodeFile(const std::string& path) const;

    /// Streams the frames to `sink` one by one without keeping them. Returns the error text, empty on success.
    /// Frames already delivered stay delivered when a later part of the file turns out broken: callers that
    /// need all-or-nothing (decode() does) discard them on error. A sink returning false ends with an error.
    std::string decodeFrames(const std::uint8_t* data, std::size_t size, const FrameSink& sink) const;

    const Limits& limits() const { return limits_; }

private:
    Limits limits_;
};

} // namespace lt
