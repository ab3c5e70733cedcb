#include "tools/content/draw/BandPattern.h"

#include "tools/content/draw/Supersample.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace lt::content {

namespace {

// Blades and wedges come in a multiple of the colour count, so the colours also meet without a seam
// where the angle wraps round.
int wedgeCount(BandShape shape, int colourCount) {
    const int base = shape == BandShape::Windmill ? 12 : shape == BandShape::Sector ? 8 : 2;
    return base % colourCount == 0 ? base : base / 2 * colourCount;
}

long floorToLong(double v) { return static_cast<long>(std::floor(v)); }

} // namespace

bool isRadial(BandShape shape) {
    return shape == BandShape::Windmill || shape == BandShape::Spiral || shape == BandShape::Sector;
}

int bandPictureSize(BandShape shape, int colourCount) {
    if (isRadial(shape)) return kRadialSize;
    return 2 * colourCount * kBandWidth;
}

long bandIndexAt(BandShape shape, int colourCount, double x, double y, int size) {
    const double c = size / 2.0;
    const double dx = x - c, dy = y - c;
    const auto radius = [&] { return std::sqrt(dx * dx + dy * dy); };
    const auto turn = [&] { return (std::atan2(dy, dx) + std::numbers::pi) / (2 * std::numbers::pi); }; // 0..1
    switch (shape) {
    case BandShape::VerticalStripes:
        return floorToLong(x / kBandWidth);
    case BandShape::HorizontalStripes:
        return floorToLong(y / kBandWidth);
    case BandShape::Oblique:
        // Bands of x + y: a tile shift moves x + y by the tile size, a whole number of cycles.
        return floorToLong((x + y) / kBandWidth);
    case BandShape::Checkerboard:
        return floorToLong(x / kBandWidth) + floorToLong(y / kBandWidth);
    case BandShape::Rings: {
        // Rings about the centre of the tile the point falls in; symmetric about that centre, so opposite
        // edges of a tile agree and the copies join without a seam.
        const double fx = x - size * std::floor(x / size) - c, fy = y - size * std::floor(y / size) - c;
        return floorToLong(std::sqrt(fx * fx + fy * fy) / (kBandWidth / 2.0));
    }
    case BandShape::Windmill: {
        const double curl = 0.08 * std::sqrt(radius() / c);
        return floorToLong((turn() + curl) * wedgeCount(shape, colourCount));
    }
    case BandShape::Spiral:
        return floorToLong(turn() * wedgeCount(shape, colourCount) + radius() / (2.0 * kBandWidth));
    case BandShape::Sector:
        return floorToLong(turn() * wedgeCount(shape, colourCount));
    }
    return 0;
}

Shader bandShader(BandShape shape, std::vector<Color> colours, int phase) {
    assert(!colours.empty() && "bandShader(): no colours");
    const int n = static_cast<int>(colours.size());
    const int size = bandPictureSize(shape, n);
    return [=, colours = std::move(colours)](double x, double y) {
        long band = (bandIndexAt(shape, n, x, y, size) + phase) % n;
        if (band < 0) band += n;
        return colours[static_cast<std::size_t>(band)];
    };
}

Image drawBandPattern(BandShape shape, const std::vector<Color>& colours, int phase) {
    const int size = bandPictureSize(shape, static_cast<int>(colours.size()));
    return renderSupersampled(size, size, bandShader(shape, colours, phase));
}

} // namespace lt::content
