#pragma once
// Names for the values of an enumeration, so scene documents can write "ScaleWithScreenSize" instead of 1.
// Declared once after the enumeration, in its namespace:
//
//   enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
//   LT_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
//
// Every enumeration used as a serialisable field needs one (a compile error otherwise): the table is also
// what tells a document's out-of-range number from a real value.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lt {

class EnumTable {
public:
    /// `names` is the comma-separated list of the values' names, in the order of `values`.
    EnumTable(std::string_view names, const long long* values, std::size_t count);

    /// The value named `name`, or nullptr.
    const long long* find(std::string_view name) const;
    /// The name of `value`, or nullptr when no name has that value.
    const std::string* nameOf(long long value) const;
    /// "A, B, C" for error texts.
    std::string list() const;
    const std::vector<std::pair<std::string, long long>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, long long>> entries_;
};

inline EnumTable::EnumTable(std::string_view names, const long long* values, std::size_t count) {
    std::size_t i = 0;
    while (!names.empty() && i < count) {
        const auto comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && (name.front() == ' ' || name.front() == '\n')) name.remove_prefix(1);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\n')) name.remove_suffix(1);
        entries_.emplace_back(std::string(name), values[i++]);
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
}

inline const long long* EnumTable::find(std::string_view name) const {
    for (const auto& [n, v] : entries_)
        if (n == name) return &v;
    return nullptr;
}

inline const std::string* EnumTable::nameOf(long long value) const {
    for (const auto& [n, v] : entries_)
        if (v == value) return &n;
    return nullptr;
}

inline std::string EnumTable::list() const {
    std::string out;
    for (const auto& [n, v] : entries_) out += (out.empty() ? "" : ", ") + n;
    return out;
}

template <class E, std::size_t N>
EnumTable makeEnumTable(std::string_view names, const E (&values)[N]) {
    long long numbers[N];
    for (std::size_t i = 0; i < N; ++i) numbers[i] = static_cast<long long>(values[i]);
    return EnumTable(names, numbers, N);
}

namespace detail {
template <class E>
concept HasEnumNames = requires(E e) { ltEnumTable(e); };
} // namespace detail

/// The names of E's values (E must have an LT_ENUM_NAMES declaration).
template <class E>
const EnumTable& enumTable() {
    return ltEnumTable(E{});
}

} // namespace lt

#define LT_ENUM_NAMES(E, ...)                                                                                   \
    [[maybe_unused]] inline const ::lt::EnumTable& ltEnumTable(E) {                                             \
        using enum E;                                                                                           \
        static const E values[] = {__VA_ARGS__};                                                                \
        static const ::lt::EnumTable table = ::lt::makeEnumTable(#__VA_ARGS__, values);                         \
        return table;                                                                                           \
    }
