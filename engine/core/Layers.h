#pragma once
// Named layers: a table of names -> layer numbers (0..31) for objects' layers, camera culling masks,
// physics cast masks and layer collision rules. The engine starts with the built-in names below; the app,
// a game or a scene document ("layers": {"Dog": 9}) adds its own. A name stands for one number for the
// life of the engine; one number may carry several names (two games may use layer 8 under their own
// names). Lookups of unknown names fail loudly instead of giving an empty mask.
//
//   engine.layers().define("Bee", 10);
//   world.raycast(p, dir, 5, engine.layers().mask({"Dog", "Bee"}));
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kTransparentFX = 1;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kUI = 5;

    /// The built-in names: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5.
    LayerTable();

    /// Gives layer `number` the name `name`. Defining a name again with the same number is fine; false
    /// (with `error` filled when given) for an empty name, a number outside 0..31, or a name that already
    /// stands for another number.
    bool define(const std::string& name, int number, std::string* error = nullptr);
    /// The number of `name`, or nothing when no layer has that name.
    std::optional<int> find(std::string_view name) const;
    /// The number of `name`; throws std::invalid_argument naming it when unknown.
    int number(std::string_view name) const;
    /// The first name given to `number` (built-in names first); "" when it has none or is out of range.
    std::string name(int number) const;
    /// The bit mask of the named layers; throws std::invalid_argument naming the first unknown name.
    std::uint32_t mask(std::initializer_list<std::string_view> names) const;
    std::uint32_t mask(const std::vector<std::string>& names) const;
    /// The bit of one layer number (0 when out of range).
    static std::uint32_t bit(int number) {
        return number >= 0 && number < kCount ? std::uint32_t(1) << number : 0u;
    }
    /// Every name with its number, by name.
    const std::map<std::string, int, std::less<>>& names() const { return byName_; }

private:
    std::map<std::string, int, std::less<>> byName_;
    std::vector<std::string> firstName_ = std::vector<std::string>(kCount);
};

} // namespace lt
