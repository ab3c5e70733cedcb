#pragma once
// The spatial period of a grating picture as the content tool draws it: one colour cycle of its bands, in
// picture pixels measured across the bands. Bars and checks are 64 pixels wide, rings 32, oblique bars 64
// along x + y (64 / sqrt 2 across), and outer-glow balls sit 128 pixels apart. Radial pictures (windmill,
// spiral, sector) have no single period.
#include <optional>
#include <string_view>

class RasterPicturePeriod {
public:
    RasterPicturePeriod() = delete;

    static constexpr float kBandPixels = 64;
    static constexpr float kBallPixels = 128;

    /// The period of picture `name` (a fetched picture name, its prefixes already removed); nullopt for a
    /// radial picture or a name outside the drawing's families.
    static std::optional<float> Pixels(std::string_view name);
};
