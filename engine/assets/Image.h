#pragma once
// CPU-side RGBA8 picture: what decoders produce and textures upload.
#include <cstdint>
#include <string>
#include <vector>

namespace lt {

/// Row-major, top row first, 4 bytes per pixel (R, G, B, A; straight alpha).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

/// Decodes PNG, JPEG, BMP, TGA or GIF (first frame) bytes; an empty image when the data is not a picture
/// or claims more than 8192 pixels on a side.
Image decodeImage(const std::uint8_t* data, std::size_t size);
/// Reads and decodes a picture file; an empty image when it cannot.
Image loadImageFile(const std::string& path);
/// Writes a PNG file; false when it cannot.
bool savePng(const Image& image, const std::string& path);
/// Encodes a PNG into memory.
std::vector<std::uint8_t> encodePng(const Image& image);
/// Encodes a baseline JPEG (quality 1..100) into memory, the picture flattened onto white first (JPEG
/// has no alpha); empty when it cannot. The same picture always gives the same bytes.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality = 90);

} // namespace lt
