#pragma once
// Band patterns: pictures made of a few flat colours repeating in bands (stripes, checks, rings, sectors,
// spirals). A band index at every point picks the colour; the colours repeat in the order given.
//
// Tiled shapes are tiles that repeat without a seam: every period divides the tile size, and a tile holds
// a whole number of colour cycles. Radial shapes are one centred picture for the rotating layer.
#include "engine/assets/Image.h"
#include "engine/core/Math.h"
#include "tools/content/draw/Supersample.h"

#include <vector>

namespace lt::content {

enum class BandShape {
    VerticalStripes,   // bars running top to bottom: they show horizontal motion
    HorizontalStripes, // bars running left to right: they show vertical motion
    Oblique,           // bars at 45 degrees: they show motion along either axis
    Checkerboard,
    Rings,             // concentric about the tile centre
    Windmill,          // twelve slightly curled blades about the picture centre
    Spiral,            // arms winding out from the centre
    Sector,            // plain wedges about the centre
};

/// Width of one band of a tiled shape, in pixels (a bar, a check, twice a ring).
inline constexpr int kBandWidth = 64;
/// Side of a radial picture, in pixels.
inline constexpr int kRadialSize = 1024;

bool isRadial(BandShape shape);

/// Side of the square picture: tiled shapes hold two colour cycles across (256 pixels for two colours,
/// 384 for three), radial shapes kRadialSize.
int bandPictureSize(BandShape shape, int colourCount);

/// The band index at (x, y) of a picture of side `size` (not reduced modulo the colour count).
long bandIndexAt(BandShape shape, int colourCount, double x, double y, int size);

/// The colour of the shape at a point: what drawBandPattern samples.
Shader bandShader(BandShape shape, std::vector<Color> colours, int phase = 0);

/// Draws the shape in `colours` (at least one), anti-aliased; `phase` shifts every band by that many
/// colours, so phase 1 of a two-colour pattern is its reversal.
Image drawBandPattern(BandShape shape, const std::vector<Color>& colours, int phase = 0);

} // namespace lt::content
