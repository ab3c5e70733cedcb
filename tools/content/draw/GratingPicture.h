#pragma once
// Grating pictures by name. A picture name (as the player fetches it, grade and switch prefixes already
// removed) is "<shape>_<colours>" with an optional overlay suffix:
//   shapes   stripe (vertical bars), horizontalstripe, oblique, checkerboard, ring (tiles);
//            windmill, spiral, sector (radial pictures);
//            outerglowball: "outerglowball_<ground>and<ball colours>" (first colour is the ground);
//            "outerglowball_balls_<ball colours>": the balls alone on a transparent ground;
//   colours  colour words joined by "and" (NamedColours.h);
//   suffix   "_switch" and "_switch1" shift every band by one colour, "_switch2" by two, so a switch
//            overlay is the reversal (two colours) or the next steps of the colour cycle (three).
// A balls-only overlay takes the opposite phase to the base's balls, so laying it over the base swaps
// the ball colours (with one colour it recolours every ball).
#include "engine/assets/Image.h"
#include "engine/core/Math.h"
#include "tools/content/draw/BandPattern.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt::content {

struct GratingPictureSpec {
    enum class Kind { Bands, GlowBalls };
    Kind kind = Kind::Bands;
    BandShape shape = BandShape::VerticalStripes; ///< Bands only
    std::vector<Color> colours;                   ///< band colours, or ball colours
    Color ground = Color::clear();                ///< GlowBalls only; clear for an overlay
    int phase = 0;
};

/// Reads a picture name; none (with `error` set) when it is not one the grammar above describes.
std::optional<GratingPictureSpec> parseGratingPicture(std::string_view name, std::string* error = nullptr);

/// Side of the square picture in pixels.
int gratingPictureSize(const GratingPictureSpec& spec);
/// The colour at a point of the picture plane; tiled pictures repeat it beyond the picture.
Shader gratingShader(const GratingPictureSpec& spec);

/// Draws a picture described by parseGratingPicture.
Image drawGratingPicture(const GratingPictureSpec& spec);

/// True for pictures meant to be drawn tiled (repeat wrap); radial pictures are drawn whole.
bool isTiledPicture(const GratingPictureSpec& spec);

} // namespace lt::content
