// Picture decoding and PNG encoding on stb. Debian's libstb carries the stb_image and
// stb_image_write implementations, so this file only includes their declarations.
#include "engine/assets/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace lt {

namespace {

// Pictures larger than this are refused from their header, before decoding: a tiny file can claim a huge
// picture and the decoder allocates the whole output first. 8192 on a side (256 MB of RGBA) is above
// every texture we draw and at or above what mobile GPUs take.
constexpr int kMaxSide = 8192;

bool validImage(const Image& image) {
    return !image.empty() && image.width <= kMaxSide && image.height <= kMaxSide &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

Image decodeImage(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
    const int len = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(data, len, &w, &h, &channels) == 0) return {};
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};

    // stb's vertical-flip switch is process-wide; nothing in the engine sets it, so rows come top first.
    stbi_uc* decoded = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (decoded == nullptr) return {};
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    return image;
}

Image loadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(bytes.data(), bytes.size());
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (!validImage(image)) return out;
    if (stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        out.clear();
    }
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) {
    std::vector<std::uint8_t> out;
    if (!validImage(image) || quality < 1 || quality > 100) return out;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        const std::uint8_t* p = &image.pixels[i * 4];
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<std::uint8_t>((p[c] * p[3] + 255 * (255 - p[3]) + 127) / 255);
    }
    if (stbi_write_jpg_to_func(appendBytes, &out, image.width, image.height, 3, rgb.data(), quality) == 0) out.clear();
    return out;
}

bool savePng(const Image& image, const std::string& path) {
    const auto png = encodePng(image);
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out.flush());
}

} // namespace lt
