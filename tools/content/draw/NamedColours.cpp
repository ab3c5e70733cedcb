/*
 * Matches colour words exactly, case included, and splits a joined name into its colours, giving
 * up at the first part that does not match.
 */
#include "tools/content/draw/NamedColours.h"

#include <array>
#include <utility>

namespace lt::content {

std::optional<Color> namedColour(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, Color>, 6> kColours = {{
        {"black", Color::black()},
        {"white", Color::white()},
        {"red", Color::red()},
        {"green", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color{1, 1, 0, 1}},
    }};
    for (const auto& [name, colour] : kColours) {
        if (name == word) return colour;
    }
    return std::nullopt;
}

std::optional<std::vector<Color>> parseColourWords(std::string_view words) {
    // No colour word contains "and", so splitting at every "and" is unambiguous.
    std::vector<Color> colours;
    for (;;) {
        // Without a further "and", cut is npos and substr takes all that is left. An empty part
        // matches no word, so "redand" yields none, and a returned list has at least one colour.
        const std::size_t cut = words.find("and");
        auto colour = namedColour(words.substr(0, cut));
        if (!colour) return std::nullopt;
        colours.push_back(*colour);
        if (cut == std::string_view::npos) return colours;
        words.remove_prefix(cut + 3);
    }
}

} // namespace lt::content
