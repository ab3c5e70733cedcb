#pragma once
// The raw side of GIF support: the bytes of a file to plain RGBA frames with their delays.
#include <cstdint>
#include <vector>

class RuntimeCore {
public:
    RuntimeCore() = delete;

    /// One decoded frame: 4 bytes per pixel (R, G, B, A), top row first, and the delay stored in the file.
    struct Frame {
        std::vector<std::uint8_t> Data;
        int Width = 0;
        int Height = 0;
        int DelayInMs = 0;
    };

    /// Every frame of the file in order; none for bytes that are not a whole GIF, in which case the
    /// decoder's reason is written to standard output after "gif is corrupted:". Never throws for bad data.
    static std::vector<Frame> GetFrames(const std::vector<std::uint8_t>& rawData);
};
