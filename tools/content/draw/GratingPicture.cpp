/*
 * Turns a picture name into a GratingPictureSpec, and a spec into a size, a colour function and
 * finally pixels. Parsing strips the overlay suffix first, then splits the rest at its last
 * underscore into a shape word and colour words, and the shape word decides how the colours are
 * shared out. Size and shader then branch on spec.kind and hand over to the glow-ball or the band
 * code. Nothing is kept between calls.
 */
#include "tools/content/draw/GratingPicture.h"

#include "tools/content/draw/GlowBalls.h"
#include "tools/content/draw/NamedColours.h"

#include <array>
#include <utility>

namespace lt::content {

namespace {

constexpr std::string_view kGlowBall = "outerglowball";
constexpr std::string_view kBallsOnly = "outerglowball_balls";

// Lets each rejection in the parser be a single return; the message is dropped when the caller
// passed no error string.
std::optional<GratingPictureSpec> fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

std::optional<BandShape> shapeNamed(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, BandShape>, 8> kShapes = {{
        {"stripe", BandShape::VerticalStripes},
        {"horizontalstripe", BandShape::HorizontalStripes},
        {"oblique", BandShape::Oblique},
        {"checkerboard", BandShape::Checkerboard},
        {"ring", BandShape::Rings},
        {"windmill", BandShape::Windmill},
        {"spiral", BandShape::Spiral},
        {"sector", BandShape::Sector},
    }};
    for (const auto& [name, shape] : kShapes) {
        if (name == word) return shape;
    }
    return std::nullopt;
}

} // namespace

std::optional<GratingPictureSpec> parseGratingPicture(std::string_view name, std::string* error) {
    // The suffix is cut off the view below, so errors quote this copy of the full name.
    const std::string whole(name);
    GratingPictureSpec spec;
    // A name carries at most one overlay suffix.
    static constexpr std::array<std::pair<std::string_view, int>, 3> kSuffixes = {
        {{"_switch1", 1}, {"_switch2", 2}, {"_switch", 1}}};
    for (const auto& [suffix, phase] : kSuffixes) {
        if (name.ends_with(suffix)) {
            name.remove_suffix(suffix.size());
            spec.phase = phase;
            break;
        }
    }

    // The last underscore is the split because the balls-only shape word contains one itself:
    // "outerglowball_balls_redandgreen" gives "outerglowball_balls" and "redandgreen".
    const std::size_t cut = name.rfind('_');
    if (cut == std::string_view::npos) return fail(error, "no colours in picture name \"" + whole + "\"");
    const std::string_view shapeWord = name.substr(0, cut);
    auto colours = parseColourWords(name.substr(cut + 1));
    if (!colours) return fail(error, "unknown colour in picture name \"" + whole + "\"");

    if (shapeWord == kBallsOnly) {
        if (colours->size() > 3) return fail(error, "too many ball colours in \"" + whole + "\"");
        spec.kind = GratingPictureSpec::Kind::GlowBalls;
        spec.colours = std::move(*colours);
        // One step past the base's balls: no suffix gives phase 1 against the base's 0, and
        // "_switch" gives 2 against 1. The ground stays clear.
        spec.phase += 1;
        return spec;
    }
    if (shapeWord == kGlowBall) {
        if (colours->size() < 2 || colours->size() > 4)
            return fail(error, "a glow-ball picture needs a ground and one to three ball colours: \"" + whole + "\"");
        spec.kind = GratingPictureSpec::Kind::GlowBalls;
        // The first colour leaves the list, so spec.colours holds balls only:
        // "blackandredandgreen" gives ground black and balls red, green. The size check above
        // guarantees at least one ball.
        spec.ground = colours->front();
        spec.colours.assign(colours->begin() + 1, colours->end());
        return spec;
    }
    auto shape = shapeNamed(shapeWord);
    if (!shape) return fail(error, "unknown shape \"" + std::string(shapeWord) + "\" in \"" + whole + "\"");
    if (colours->size() < 2 || colours->size() > 3)
        return fail(error, "a band picture needs two or three colours: \"" + whole + "\"");
    spec.shape = *shape;
    spec.colours = std::move(*colours);
    return spec;
}

int gratingPictureSize(const GratingPictureSpec& spec) {
    const int n = static_cast<int>(spec.colours.size());
    return spec.kind == GratingPictureSpec::Kind::GlowBalls ? glowBallPictureSize(n) : bandPictureSize(spec.shape, n);
}

Shader gratingShader(const GratingPictureSpec& spec) {
    if (spec.kind == GratingPictureSpec::Kind::GlowBalls) return glowBallShader({spec.ground, spec.colours, spec.phase});
    return bandShader(spec.shape, spec.colours, spec.phase);
}

Image drawGratingPicture(const GratingPictureSpec& spec) {
    const int size = gratingPictureSize(spec);
    return renderSupersampled(size, size, gratingShader(spec));
}

bool isTiledPicture(const GratingPictureSpec& spec) {
    return spec.kind == GratingPictureSpec::Kind::GlowBalls || !isRadial(spec.shape);
}

} // namespace lt::content
