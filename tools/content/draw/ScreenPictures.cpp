/*
 * Draws the flat interface pictures by handing renderSupersampled a function that colours one
 * sample point. Pictures of one shape apply fillIf to a signed distance; those of several pass
 * distance and colour pairs, made by layer, to topmost in painting order. Geometry is worked out
 * before sampling, and the sampling functions hold it by reference while the render call runs.
 */
#include "tools/content/draw/ScreenPictures.h"

#include "tools/content/draw/Palette.h"
#include "tools/content/draw/Shapes.h"
#include "tools/content/draw/Supersample.h"

#include <algorithm>
#include <cmath>

namespace lt::content {

namespace {

using namespace palette;

// Bottom to top: the last shape that covers a point gives its colour (flat, no blending between them
// except at the anti-aliased edges, which the supersampling averages).
template <typename... Shapes>
Color topmost(double x, double y, const Shapes&... shapes) {
    // The comma fold runs left to right, so argument order is painting order; a point no shape
    // covers stays clear.
    Color out = Color::clear();
    ((out = shapes.first(x, y) < 0 ? over(shapes.second, out) : out), ...);
    return out;
}

template <typename F>
std::pair<F, Color> layer(F distance, const Color& colour) {
    return {distance, colour};
}

Box insetBox(int width, int height, double inset) {
    return {inset, inset, width - 2 * inset, height - 2 * inset};
}

} // namespace

Image drawFlatCard(int width, int height, int radius, const Color& colour) {
    const Box face = insetBox(width, height, kPictureInset);
    // The limit comes from the inset face: a 280 x 120 chip has a face 116 high, so radius 60
    // becomes 58 and the ends are half circles.
    const double r = std::min<double>(radius, std::min(face.width, face.height) / 2);
    return renderSupersampled(width, height, [&](double x, double y) {
        return fillIf(roundedBoxDistance(x, y, face, r), colour);
    });
}

Image drawOutlineButton() {
    constexpr int w = kOutlineButtonWidth, h = kOutlineButtonHeight;
    const Box outer = insetBox(w, h, 0.5);
    // Inset and radius change by the same width, so the corners share a centre (0.5 + 60 = 5.5 +
    // 55) and the rim is 5 pixels all round.
    const Box inner = insetBox(w, h, 0.5 + kOutlineWidth);
    return renderSupersampled(w, h, [&](double x, double y) {
        return topmost(x, y,
                       layer([&](double px, double py) { return roundedBoxDistance(px, py, outer, kOutlineButtonRadius); },
                             kOrange),
                       layer([&](double px, double py) {
                           return roundedBoxDistance(px, py, inner, kOutlineButtonRadius - kOutlineWidth);
                       },
                             kWhite));
    });
}

Image drawRing() {
    // Middle of the band: 48 - 2 - 5 = 41, so the orange runs from radius 36 to 46.
    constexpr double c = kRingSize / 2.0, mid = c - kPictureInset - kRingWidth / 2.0;
    return renderSupersampled(kRingSize, kRingSize, [&](double x, double y) {
        return fillIf(std::abs(circleDistance(x, y, c, c, mid)) - kRingWidth / 2.0, kOrange);
    });
}

Image drawRoundBadge() {
    constexpr double c = kBadgeSize / 2.0, r = c - kPictureInset;
    return renderSupersampled(kBadgeSize, kBadgeSize, [&](double x, double y) {
        return topmost(x, y, layer([&](double px, double py) { return circleDistance(px, py, c, c, r); }, kOrange),
                       layer([&](double px, double py) { return circleDistance(px, py, c, c, r - 7); }, kWhite));
    });
}

Image drawHead(const Color& colour, int size) {
    // Laid out on a 256 grid and scaled, so every size is the same face.
    const double k = size / 256.0;
    const Color cheek = Color::hex(0xFFA98A);
    // Samples are divided by k to enter the 256 grid, and distances are multiplied by k to return
    // to pixels. At size 128, k is 0.5 and sample (46, 54) lands on the eye centre (92, 108).
    const auto at = [k](auto f) { return [=](double x, double y) { return f(x / k, y / k) * k; }; };
    const auto eyes = at([](double x, double y) {
        return std::min(circleDistance(x, y, 92, 108, 15), circleDistance(x, y, 164, 108, 15));
    });
    const auto cheeks = at([](double x, double y) {
        return std::min(ellipseDistance(x, y, 62, 150, 17, 12), ellipseDistance(x, y, 194, 150, 17, 12));
    });
    // An open smile: the lower half of a disc, drawn as a brown rim around a pink mouth.
    const auto halfDisc = [](double x, double y, double r) {
        return std::max(circleDistance(x, y, 128, 144, r), 144 - y);
    };
    const auto mouth = at([=](double x, double y) { return halfDisc(x, y, 50); });
    // Radius 40 against 50 leaves a rim 10 wide along the curve, and 152 against 144 leaves one 8
    // high along the top.
    const auto inside = at([=](double x, double y) { return std::max(halfDisc(x, y, 40), 152 - y); });
    const double c = size / 2.0;
    return renderSupersampled(size, size, [&](double x, double y) {
        return topmost(x, y, layer([&](double px, double py) { return circleDistance(px, py, c, c, c - kPictureInset * k); },
                                   colour),
                       layer(cheeks, cheek), layer(eyes, kDeepBrown), layer(mouth, kDeepBrown),
                       layer(inside, Color::hex(0xFF8F7A)));
    });
}

} // namespace lt::content
