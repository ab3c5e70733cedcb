#include "tools/content/draw/Supersample.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace lt::content {

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

Color over(const Color& src, const Color& dst) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return Color::clear();
    const auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

Image renderSupersampled(int width, int height, const Shader& shade, int samples) {
    assert(width > 0 && height > 0 && samples > 0 && "renderSupersampled(): empty picture or no samples");
    Image image(width, height);
    const double step = 1.0 / samples;
    const double count = static_cast<double>(samples) * samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Flat pixels (the bulk of every picture) are settled by five probes; only pixels that an edge
            // or a gradient crosses pay for the full grid. Our pictures have no detail finer than a pixel
            // that could hide between the probes.
            const double x0 = x + 0.5 * step, x1 = x + 1 - 0.5 * step;
            const double y0 = y + 0.5 * step, y1 = y + 1 - 0.5 * step;
            const Color probe = shade(x0, y0);
            if (samples > 1 && shade(x1, y0) == probe && shade(x0, y1) == probe && shade(x1, y1) == probe &&
                shade(x + 0.5, y + 0.5) == probe) {
                std::uint8_t* px = image.at(x, y);
                const bool clear = probe.a <= 0;
                px[0] = clear ? 0 : toByte(probe.r);
                px[1] = clear ? 0 : toByte(probe.g);
                px[2] = clear ? 0 : toByte(probe.b);
                px[3] = toByte(probe.a);
                continue;
            }
            // Premultiplied sums, so transparent samples do not darken the colour of the covered part.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Color c = shade(x + (sx + 0.5) * step, y + (sy + 0.5) * step);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            std::uint8_t* px = image.at(x, y);
            if (a <= 0) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            px[0] = toByte(static_cast<float>(r / a));
            px[1] = toByte(static_cast<float>(g / a));
            px[2] = toByte(static_cast<float>(b / a));
            px[3] = toByte(static_cast<float>(a / count));
        }
    }
    return image;
}

} // namespace lt::content
