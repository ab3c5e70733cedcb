#pragma once
// One argument of StringUtility::Format: a text, a number, a flag, a character or null, converted on the spot
// so that formatting never calls back into user code.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class FormatArg {
public:
    struct Signed {
        std::int64_t value;
        int bits; // width of the original type, for hexadecimal output of negative numbers
    };
    struct Unsigned {
        std::uint64_t value;
    };
    using Value = std::variant<std::monostate, std::string, bool, char, Signed, Unsigned, float, double>;

    FormatArg(std::nullptr_t) {}
    FormatArg(const char* text) {
        if (text != nullptr) value_ = std::string(text);
    }
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(bool flag) : value_(flag) {}
    FormatArg(char c) : value_(c) {}
    FormatArg(float number) : value_(number) {}
    FormatArg(double number) : value_(number) {}
    template <std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArg(T number) : value_(Signed{number, static_cast<int>(sizeof(T) * 8)}) {}
    template <std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T number) : value_(Unsigned{number}) {}

    const Value& value() const { return value_; }

    /// Appends the argument written with `format` (the part after ":" in a format item); the invariant
    /// culture throughout. Throws std::invalid_argument for a number format that cannot apply.
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Value value_;
};
