#pragma once
// Reading a tour's screenshot: where the ink of a black-on-white stimulus lies, and which colours a region
// holds.
#include "engine/assets/Image.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace lt::test {

/// A box of pixels, edges inclusive.
struct Box {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
};

/// The bounding box of the near-black pixels (an optotype's ink) in rows and columns of the picture.
inline Box inkBox(const lt::Image& img) {
    Box b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.at(x, y);
            if (p[0] < 40 && p[1] < 40 && p[2] < 40) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
        }
    return b;
}

/// How many pixels of each opaque RGB colour (0xRRGGBB) rows top..bottom hold (inclusive).
inline std::map<std::uint32_t, std::size_t> coloursInRows(const lt::Image& img, int top, int bottom) {
    std::map<std::uint32_t, std::size_t> n;
    for (int y = std::max(0, top); y <= std::min(img.height - 1, bottom); ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = img.at(x, y);
            ++n[(std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]];
        }
    return n;
}

} // namespace lt::test
