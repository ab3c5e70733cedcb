#pragma once
// Outer-glow balls: a grid of flat discs, each with a soft halo of its own colour, on a flat ground or on
// a transparent one (the overlays of a picture switch, laid over a base of the same grid). The tile holds
// whole cells and every halo ends inside its cell, so tiles join without a seam.
#include "engine/assets/Image.h"
#include "engine/core/Math.h"
#include "tools/content/draw/Supersample.h"

#include <vector>

namespace lt::content {

inline constexpr int kBallCell = 128;        ///< pixels between ball centres
inline constexpr double kBallRadius = 36;    ///< disc radius in pixels
inline constexpr double kGlowWidth = 24;     ///< halo width beyond the disc, in pixels
inline constexpr float kGlowOpacity = 0.75f; ///< halo opacity next to the disc; it falls to 0 at its end

struct GlowBallStyle {
    Color ground = Color::clear();  ///< alpha 0 for an overlay
    std::vector<Color> balls;       ///< ball colours, alternating along the grid's diagonals
    int phase = 0;                  ///< shifts which ball gets which colour (1 swaps two colours)
};

/// Side of the tile: two cells across for one or two ball colours, three for three.
int glowBallPictureSize(int ballColourCount);

/// The colour of the tile at a point (the grid repeats beyond it): what drawGlowBalls samples.
Shader glowBallShader(GlowBallStyle style);

/// Draws the tile, anti-aliased.
Image drawGlowBalls(const GlowBallStyle& style);

} // namespace lt::content
