#pragma once
// The colour words of grating picture names. Stimulus colours are exact primaries: they are never themed.
#include "engine/core/Math.h"

#include <optional>
#include <string_view>
#include <vector>

namespace lt::content {

/// "black", "white", "red" (1,0,0), "green" (0,1,0), "blue" (0,0,1), "yellow" (1,1,0); none otherwise.
std::optional<Color> namedColour(std::string_view word);

/// Colours of a word such as "redandwhiteandblue", in order; none when any part is not a colour word.
std::optional<std::vector<Color>> parseColourWords(std::string_view words);

} // namespace lt::content
