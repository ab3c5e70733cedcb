/*
 * Derives a picture's period from its name alone: one switch suffix is dropped, a family prefix
 * picks the band width, and the colours counted in the rest multiply it.
 */
#include "app/training/raster/RasterPicturePeriod.h"

#include <cmath>

namespace {

// Colour words of `<c>`: "redandblue" holds two, "redandwhiteandblue" three.
int ColourCount(std::string_view colours) {
    if (colours.empty()) return 0;
    int n = 1;
    for (std::size_t at = colours.find("and"); at != std::string_view::npos; at = colours.find("and", at + 3)) ++n;
    return n;
}

// substr clamps to the length of s, so a name shorter than the prefix compares unequal instead of
// throwing.
bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

} // namespace

std::optional<float> RasterPicturePeriod::Pixels(std::string_view name) {
    // Switch overlays share their base picture's geometry.
    for (std::string_view suffix : {"_switch1", "_switch2", "_switch"})
        if (name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix) {
            name.remove_suffix(suffix.size());
            break;
        }
    // Balls have a fixed spacing, so this returns before any colour is counted.
    if (StartsWith(name, "outerglowball")) return kBallPixels;
    struct Family {
        std::string_view prefix;
        float bandPixels;
    };
    static constexpr Family kFamilies[] = {
        {"horizontalstripe_", kBandPixels}, {"stripe_", kBandPixels}, {"checkerboard_", kBandPixels},
        {"ring_", kBandPixels / 2}, {"oblique_", kBandPixels / 1.41421356f},
    };
    for (const Family& f : kFamilies)
        if (StartsWith(name, f.prefix)) {
            // "ring_redandwhiteandblue" leaves "redandwhiteandblue": 3 colours of 32 pixels give
            // 96.
            const int colours = ColourCount(name.substr(f.prefix.size()));
            // A single colour, or nothing after the prefix, forms no cycle.
            if (colours < 2) return std::nullopt;
            return f.bandPixels * float(colours);
        }
    return std::nullopt;
}
