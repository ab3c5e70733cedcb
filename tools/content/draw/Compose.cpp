/*
 * Combines and fills whole RGBA pictures pixel by pixel, working in floating point and rounding
 * back to bytes. composite changes its target in place, while shadowOf and verticalGradient return
 * new pictures, so a shadow can be made from a picture and laid down before the picture itself.
 */
#include "tools/content/draw/Compose.h"

#include "tools/content/draw/Supersample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lt::content {

// Clips per pixel, so any offset is allowed: at x = -4 the source columns 0 to 3 are skipped and
// column 4 lands on column 0.
void composite(Image& dst, const Image& src, int x, int y) {
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < src.width; ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            const std::uint8_t* s = src.at(sx, sy);
            // A fully transparent source pixel leaves the target's bytes exactly as they were,
            // with no round trip through floats.
            if (s[3] == 0) continue;
            std::uint8_t* d = dst.at(dx, dy);
            const Color top{s[0] / 255.f, s[1] / 255.f, s[2] / 255.f, s[3] / 255.f};
            const Color below{d[0] / 255.f, d[1] / 255.f, d[2] / 255.f, d[3] / 255.f};
            const Color out = over(top, below);
            d[0] = toByte(out.r);
            d[1] = toByte(out.g);
            d[2] = toByte(out.b);
            d[3] = toByte(out.a);
        }
    }
}

// The result has the size of `image`, so the blur is cut off at its edges; a shadow that should
// fade out fully needs about 3 * sigma of transparent margin in the input. `sigma` must be above
// zero, as the weights divide by its square.
Image shadowOf(const Image& image, double sigma, const Color& colour, float opacity) {
    const int w = image.width, h = image.height;
    // Beyond three deviations the weights are negligible; sigma 2 gives a reach of 6 and 13
    // weights.
    const int reach = static_cast<int>(std::ceil(3 * sigma));
    std::vector<double> kernel(static_cast<std::size_t>(2 * reach + 1));
    double sum = 0;
    for (int i = -reach; i <= reach; ++i) {
        kernel[static_cast<std::size_t>(i + reach)] = std::exp(-(i * i) / (2 * sigma * sigma));
        sum += kernel[static_cast<std::size_t>(i + reach)];
    }
    // With weights summing to 1, the inside of a large opaque area keeps its alpha.
    for (double& k : kernel) k /= sum;

    std::vector<double> alpha(static_cast<std::size_t>(w) * h), pass(alpha.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y) * w + x] = image.at(x, y)[3] / 255.0;
    const auto blur = [&](const std::vector<double>& in, std::vector<double>& out, bool horizontal) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double acc = 0;
                for (int i = -reach; i <= reach; ++i) {
                    const int sx = horizontal ? x + i : x, sy = horizontal ? y : y + i;
                    // Skipped samples count as zero and the weights are not rescaled, so alpha
                    // falls off towards the picture's edge.
                    if (sx < 0 || sx >= w || sy < 0 || sy >= h) continue;
                    acc += kernel[static_cast<std::size_t>(i + reach)] * in[static_cast<std::size_t>(sy) * w + sx];
                }
                out[static_cast<std::size_t>(y) * w + x] = acc;
            }
        }
    };
    // A Gaussian splits into a row pass and a column pass, costing two short sums per pixel
    // instead of a square one. Each pass needs a separate output because it still reads neighbours
    // of pixels it has already done.
    blur(alpha, pass, true);
    blur(pass, alpha, false);

    Image shadow(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* d = shadow.at(x, y);
            d[0] = toByte(colour.r);
            d[1] = toByte(colour.g);
            d[2] = toByte(colour.b);
            d[3] = toByte(static_cast<float>(alpha[static_cast<std::size_t>(y) * w + x]) * opacity * colour.a);
        }
    }
    return shadow;
}

Image verticalGradient(int width, int height, const Color& top, const Color& bottom) {
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a picture one row high takes
        // `top`.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.f;
        const Color c = lerp(top, bottom, t);
        for (int x = 0; x < width; ++x) {
            // A threshold in (-0.5, 0.5) of one level, so the average over a 4 x 4 block is the true value.
            const float d = (kBayer[y & 3][x & 3] + 0.5f) / 16.f - 0.5f;
            const auto level = [&](float v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255.f + d), 0L, 255L));
            };
            std::uint8_t* p = image.at(x, y);
            p[0] = level(c.r);
            p[1] = level(c.g);
            p[2] = level(c.b);
            p[3] = toByte(c.a);
        }
    }
    return image;
}

} // namespace lt::content
