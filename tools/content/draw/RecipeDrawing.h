#pragma once
// The drawing routines that picture recipes name. Each takes one picture's recipe object and draws it; a
// field that is missing or wrong fails with the field's name in `error`.
//
//   "shapes"   : flat layers, bottom to top, in a view 100 units wide (see the tool's README)
//   "optotype" : a tumbling E, a Landolt C or a concave square in one of four orientations, filling the
//                picture: five stroke widths across, so the stroke is exactly size / 5 pixels
#include "engine/assets/Image.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace lt::content {

class TextRaster;

struct RecipeContext {
    TextRaster* bold = nullptr;
    TextRaster* regular = nullptr;
    /// The recipe object of another picture of the same family (for "base"); null when unknown.
    std::function<const nlohmann::json*(const std::string&)> picture;
};

/// True when `routine` is one the tool knows.
bool isRecipeRoutine(const std::string& routine);

/// Draws the picture described by `recipe` with `routine`; false with "<field>: <reason>" in `error`.
bool drawRecipe(const std::string& routine, const nlohmann::json& recipe, const RecipeContext& context,
                Image& out, std::string& error);

enum class OptotypeShape { E, C, Concave };
enum class Orientation { Right, Down, Left, Up };

/// The optotype `size` pixels square, black on white, its opening towards `orientation`.
Image drawOptotype(OptotypeShape shape, Orientation orientation, int size);

} // namespace lt::content
