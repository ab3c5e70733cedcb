/*
 * Keeps layer names and numbers in two tables: one from each name to its number, the other from
 * each number to the first name given to it. Several names may share a number, but a name never
 * moves to another. Masks are built by looking up each name and combining the bits.
 */
#include "engine/core/Layers.h"

#include <stdexcept>

namespace lt {

LayerTable::LayerTable() {
    define("Default", kDefault);
    define("TransparentFX", kTransparentFX);
    define("Ignore Raycast", kIgnoreRaycast);
    define("Water", kWater);
    define("UI", kUI);
}

bool LayerTable::define(const std::string& name, int number, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // An empty string in `firstName_` marks a number without a name, so an empty name cannot be
    // accepted.
    if (name.empty()) return fail("a layer needs a name");
    if (number < 0 || number >= kCount)
        return fail("layer \"" + name + "\": " + std::to_string(number) + " is not a layer number (0..31)");
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Repeating an identical definition succeeds and changes nothing.
        if (it->second == number) return true;
        return fail("layer \"" + name + "\" is already layer " + std::to_string(it->second));
    }
    byName_.emplace(name, number);
    if (firstName_[std::size_t(number)].empty()) firstName_[std::size_t(number)] = name;
    return true;
}

std::optional<int> LayerTable::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

int LayerTable::number(std::string_view name) const {
    if (auto n = find(name)) return *n;
    throw std::invalid_argument("unknown layer \"" + std::string(name) + "\"");
}

std::string LayerTable::name(int number) const {
    if (number < 0 || number >= kCount) return {};
    return firstName_[std::size_t(number)];
}

// Throws through number() on an unknown name; an empty list gives 0, and duplicates have no
// effect.
std::uint32_t LayerTable::mask(std::initializer_list<std::string_view> names) const {
    std::uint32_t m = 0;
    for (std::string_view n : names) m |= bit(number(n));
    return m;
}

std::uint32_t LayerTable::mask(const std::vector<std::string>& names) const {
    std::uint32_t m = 0;
    for (const std::string& n : names) m |= bit(number(n));
    return m;
}

} // namespace lt
