/*
 * Draws the interface pictures from code, mostly as stacks of flat layers. For a sample point,
 * shadeLayers lays the colours whose distance is negative over one another, and renderLayers
 * averages the samples into pixels. Only the sign counts, so shapes combine with plain arithmetic:
 * min joins two, max with a negated distance cuts a hole, and abs minus a half-width leaves an
 * outline. The panel and the splash screen go further and composite several finished images, where
 * the order matters.
 */
#include "tools/content/draw/UiPictures.h"

#include "tools/content/draw/Compose.h"
#include "tools/content/draw/Palette.h"
#include "tools/content/draw/Shapes.h"
#include "tools/content/draw/Supersample.h"
#include "tools/content/draw/TextRaster.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace lt::content {

namespace {

using namespace palette;

// A picture as layers listed bottom to top, each a signed distance and a colour.
struct Layer {
    std::function<double(double, double)> distance;
    Color colour;
};

Color shadeLayers(const std::vector<Layer>& layers, double x, double y) {
    Color out = Color::clear();
    for (const Layer& l : layers) {
        if (l.distance(x, y) < 0) out = over(l.colour, out);
    }
    return out;
}

Image renderLayers(int w, int h, const std::vector<Layer>& layers) {
    // Capturing by reference is enough because the shader is used up before renderSupersampled
    // returns.
    return renderSupersampled(w, h, [&](double x, double y) { return shadeLayers(layers, x, y); });
}

// The arc of a circle between two angles (radians, y down, 0 pointing right), with round ends.
double arcDistance(double x, double y, double cx, double cy, double r, double a0, double a1, double halfWidth) {
    // Beyond the sweep the clamped angle selects an end point, which gives the round caps. atan2
    // returns -pi to pi, so a0 <= a1 must lie in that range, and a cap that crosses the leftward
    // direction would be cut there.
    const double a = std::clamp(std::atan2(y - cy, x - cx), a0, a1);
    return std::hypot(x - (cx + r * std::cos(a)), y - (cy + r * std::sin(a))) - halfWidth;
}

double unionOf(double a, double b) { return std::min(a, b); }

std::vector<Layer> glyphLayers(IconGlyph glyph, const Color& face) {
    constexpr double c = kIconSize / 2.0;
    const Color white = kWhite;
    std::vector<Layer> layers;
    const auto capsule = [](double ax, double ay, double bx, double by, double hw) {
        // Copies the coordinates, since the returned function lives on in a Layer after this call.
        return [=](double x, double y) { return capsuleDistance(x, y, ax, ay, bx, by, hw); };
    };
    switch (glyph) {
    case IconGlyph::Back:
        layers.push_back({[=](double x, double y) {
                              return unionOf(capsuleDistance(x, y, c + 12, c - 34, c - 22, c, 10),
                                             capsuleDistance(x, y, c - 22, c, c + 12, c + 34, 10));
                          },
                          white});
        break;
    case IconGlyph::Close:
        layers.push_back({[=](double x, double y) {
                              return unionOf(capsuleDistance(x, y, c - 26, c - 26, c + 26, c + 26, 10),
                                             capsuleDistance(x, y, c + 26, c - 26, c - 26, c + 26, 10));
                          },
                          white});
        break;
    case IconGlyph::MusicOn:
    case IconGlyph::MusicOff: {
        // Two beamed quavers.
        const auto note = [=](double x, double y) {
            double d = ellipseDistance(x, y, c - 22, c + 28, 17, 13);
            d = unionOf(d, ellipseDistance(x, y, c + 20, c + 20, 17, 13));
            d = unionOf(d, capsuleDistance(x, y, c - 8, c + 26, c - 8, c - 28, 5));
            d = unionOf(d, capsuleDistance(x, y, c + 34, c + 18, c + 34, c - 38, 5));
            return unionOf(d, capsuleDistance(x, y, c - 8, c - 30, c + 34, c - 40, 8));
        };
        layers.push_back({note, white});
        if (glyph == IconGlyph::MusicOff) {
            // The slash is cut out of the note with a band of the face colour, then drawn in white.
            layers.push_back({capsule(c - 40, c - 40, c + 40, c + 40, 12), face});
            // Half-width 6 inside the band of 12 leaves a gap of 6 on each side. The band blends
            // into the button only if face is the colour the glyph is drawn on.
            layers.push_back({capsule(c - 40, c - 40, c + 40, c + 40, 6), white});
        }
        break;
    }
    case IconGlyph::Settings: {
        const auto gear = [=](double x, double y) {
            double d = circleDistance(x, y, c, c, 30);
            for (int k = 0; k < 8; ++k) {
                const double a = k * std::numbers::pi / 4;
                // The point in the frame of tooth k, which points along +x.
                const double dx = x - c, dy = y - c;
                const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
                // The box spans u from 24 to 46 and starts inside the disc of radius 30, so no gap
                // opens at its root. For k = 2, a point 40 below the centre has u = 40, v = 0 and
                // falls in that tooth.
                d = unionOf(d, roundedBoxDistance(u, v, {24, -11, 22, 22}, 4));
            }
            // Keeps what is in the gear and outside the circle of 13. At the centre d is -30 but
            // the second term is 13, so the hole stays open and shows the button face.
            return std::max(d, -circleDistance(x, y, c, c, 13));
        };
        layers.push_back({gear, white});
        break;
    }
    }
    return layers;
}

} // namespace

Image drawButton(const Color& colour) {
    constexpr double s = kButtonSize;
    // Both boxes have the same height; the lip starts kButtonLip lower and ends at the bottom
    // edge, so the face painted over it leaves only its lower rim visible.
    const Box lip{0, kButtonLip, s, s - kButtonLip};
    const Box face{0, 0, s, s - kButtonLip};
    return renderLayers(kButtonSize, kButtonSize,
                        {{[=](double x, double y) { return roundedBoxDistance(x, y, lip, kButtonRadius); },
                          darker(colour, 0.14f)},
                         {[=](double x, double y) { return roundedBoxDistance(x, y, face, kButtonRadius); }, colour}});
}

Image drawPanel() {
    constexpr double m = kPanelMargin;
    const Box face{m, m, kPanelSize - 2 * m, kPanelSize - 2 * m};
    // Opaque black, so its alpha is the plain coverage of the face; it serves both as the shadow's
    // source and as the cut-out below.
    const Image mask = renderLayers(
        kPanelSize, kPanelSize, {{[=](double x, double y) { return roundedBoxDistance(x, y, face, kPanelRadius); },
                                  Color::black()}});
    // Shadow: the face blurred (24 units of blur is a Gaussian of about 12) and moved 8 down.
    Image shadow = shadowOf(mask, 12, Color::black(), 0.12f);
    // Only what shows beside the face: under it the shadow would grey the see-through face.
    Image picture(kPanelSize, kPanelSize);
    composite(picture, shadow, 0, 8);
    for (int y = 0; y < kPanelSize; ++y)
        for (int x = 0; x < kPanelSize; ++x) {
            std::uint8_t* p = picture.at(x, y);
            // Scales the shadow by the uncovered part of the pixel: alpha 30 becomes 0 under the
            // full face and 30 * 127 / 255 = 14 at an edge with mask 128. This has to follow the
            // shift and precede the face.
            p[3] = static_cast<std::uint8_t>(p[3] * (255 - mask.at(x, y)[3]) / 255);
        }
    composite(picture,
              renderLayers(kPanelSize, kPanelSize,
                           {{[=](double x, double y) { return roundedBoxDistance(x, y, face, kPanelRadius); }, kPanel}}));
    return picture;
}

Image drawInputField() {
    constexpr double s = kFieldSize;
    const Box outer{0, 0, s, s};
    // Inset by 3 with the radius also 3 less, so both corners share a centre and the line stays 3
    // wide around the bend.
    const Box inner{3, 3, s - 6, s - 6};
    return renderLayers(kFieldSize, kFieldSize,
                        {{[=](double x, double y) { return roundedBoxDistance(x, y, outer, kFieldRadius); }, kFieldLine},
                         {[=](double x, double y) { return roundedBoxDistance(x, y, inner, kFieldRadius - 3); }, kWhite}});
}

Image drawIconButton(IconGlyph glyph, const Color& colour) {
    // The radius gives up half the lip, so discs moved half a lip up and down still fit: the upper
    // one touches 0 and the lower one kIconSize.
    constexpr double c = kIconSize / 2.0, r = kIconSize / 2.0 - kButtonLip / 2.0;
    std::vector<Layer> layers = {
        {[=](double x, double y) { return circleDistance(x, y, c, c + kButtonLip / 2.0, r); }, darker(colour, 0.14f)},
        {[=](double x, double y) { return circleDistance(x, y, c, c - kButtonLip / 2.0, r); }, colour},
    };
    // The glyph sits on the face, which is raised by half the lip.
    for (Layer& l : glyphLayers(glyph, colour)) {
        // Adding to y samples further down, which moves the drawing up. The distance is copied
        // because the glyph's own layers are gone after the loop.
        layers.push_back({[d = l.distance](double x, double y) { return d(x, y + kButtonLip / 2.0); }, l.colour});
    }
    return renderLayers(kIconSize, kIconSize, layers);
}

Image drawToggle(bool on) {
    constexpr double c = kToggleSize / 2.0;
    if (!on) {
        // A ring from radius c - 8.5 to c - 1.5 with a clear middle; its outer edge matches the
        // filled disc used when on.
        return renderLayers(kToggleSize, kToggleSize,
                            {{[=](double x, double y) { return std::abs(circleDistance(x, y, c, c, c - 5)) - 3.5; },
                              Color::hex(0xC9B6A6)}});
    }
    return renderLayers(
        kToggleSize, kToggleSize,
        {{[=](double x, double y) { return circleDistance(x, y, c, c, c - 1.5); }, kOrange},
         {[=](double x, double y) {
              return unionOf(capsuleDistance(x, y, c - 15, c + 1, c - 4, c + 12, 5),
                             capsuleDistance(x, y, c - 4, c + 12, c + 16, c - 12, 5));
          },
          kWhite}});
}

Image drawBackground(int width, int height) { return verticalGradient(width, height, kCreamTop, kCreamBottom); }

Image drawMascot(int size) {
    const double k = size / 512.0; // the drawing is laid out on a 512 grid
    const auto at = [k](auto f) {
        // Maps a picture pixel to the grid and the distance back to pixels. At size 256, k is 0.5
        // and pixel 128 reads grid 256. size must be positive.
        return [=](double x, double y) { return f(x / k, y / k) * k; };
    };
    const Color bodyShade = darker(kSunYellow, 0.08f);
    const Color cheek{kOrange.r, kOrange.g, kOrange.b, 0.45f};
    // Order does the hiding: feet, arms and stem come before the body disc, which covers their
    // inner ends, while eyes, cheeks and mouth are laid over it. The cheeks are translucent and
    // tint what lies beneath.
    std::vector<Layer> layers = {
        {at([](double x, double y) { return ellipseDistance(x, y, 256, 478, 150, 20); }), Color{0, 0, 0, 0.10f}},
        {at([](double x, double y) {
             return unionOf(ellipseDistance(x, y, 192, 452, 48, 26), ellipseDistance(x, y, 320, 452, 48, 26));
         }),
         kOrange},
        {at([](double x, double y) {
             return unionOf(ellipseDistance(x, y, 88, 312, 32, 48), ellipseDistance(x, y, 424, 312, 32, 48));
         }),
         bodyShade},
        {at([](double x, double y) { return capsuleDistance(x, y, 256, 112, 256, 74, 7); }), darker(kLeafGreen, 0.2f)},
        {at([](double x, double y) {
             return unionOf(ellipseDistance(x, y, 222, 70, 34, 17), ellipseDistance(x, y, 290, 70, 34, 17));
         }),
         kLeafGreen},
        {at([](double x, double y) { return circleDistance(x, y, 256, 290, 180); }), kSunYellow},
        {at([](double x, double y) { return ellipseDistance(x, y, 256, 372, 112, 74); }), Color::hex(0xFFDB7A)},
        // Round glasses: a friendly nod to what the app trains.
        {at([](double x, double y) {
             double d = std::abs(circleDistance(x, y, 190, 250, 62)) - 8;
             d = unionOf(d, std::abs(circleDistance(x, y, 322, 250, 62)) - 8);
             return unionOf(d, capsuleDistance(x, y, 244, 236, 268, 236, 7));
         }),
         kSkyBlue},
        {at([](double x, double y) {
             return unionOf(circleDistance(x, y, 190, 250, 46), circleDistance(x, y, 322, 250, 46));
         }),
         kWhite},
        {at([](double x, double y) {
             return unionOf(circleDistance(x, y, 198, 258, 26), circleDistance(x, y, 330, 258, 26));
         }),
         kDeepBrown},
        {at([](double x, double y) {
             return unionOf(circleDistance(x, y, 208, 246, 9), circleDistance(x, y, 340, 246, 9));
         }),
         kWhite},
        {at([](double x, double y) {
             return unionOf(ellipseDistance(x, y, 132, 336, 30, 19), ellipseDistance(x, y, 380, 336, 30, 19));
         }),
         cheek},
        {at([](double x, double y) {
             return arcDistance(x, y, 256, 318, 54, std::numbers::pi * 0.18, std::numbers::pi * 0.82, 8);
         }),
         kDeepBrown},
    };
    return renderLayers(size, size, layers);
}

Image drawSplash(int width, int height, TextRaster& bold) {
    Image picture = drawBackground(width, height);
    // Soft sun discs behind the mascot give the screen some depth without a second style.
    const double cx = width / 2.0, cy = height * 0.36;
    // The inner disc lies over the outer one, so white there reaches 0.55 + 0.45 * 0.45 = 0.75
    // alpha, against 0.45 in the outer band.
    composite(picture, renderLayers(width, height,
                                    {{[=](double x, double y) { return circleDistance(x, y, cx, cy, width * 0.42); },
                                      Color{1, 1, 1, 0.45f}},
                                     {[=](double x, double y) { return circleDistance(x, y, cx, cy, width * 0.33); },
                                      Color{1, 1, 1, 0.55f}}}));
    const int mascot = width * 3 / 5;
    composite(picture, drawMascot(mascot), (width - mascot) / 2, static_cast<int>(cy) - mascot / 2);

    const Image title = bold.render("Lumitrek", width / 7, kDeepBrown);
    // 3/10 of the width is half the mascot, so the title starts height / 20 below its square. At
    // 1000 x 2000, cy is 720, the mascot ends at 1020 and the title starts at 1120.
    const int titleTop = static_cast<int>(cy) + width * 3 / 10 + height / 20;
    composite(picture, title, (width - title.width) / 2, titleTop);
    const Image line = bold.render("视觉训练 · 快乐成长", width / 18, kSecondaryText);
    composite(picture, line, (width - line.width) / 2, titleTop + title.height + height / 80);
    return picture;
}

} // namespace lt::content
