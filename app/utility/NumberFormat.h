#pragma once
// Numbers as text in the invariant culture ("." decimal point, "," group separator, "-" sign), with the
// standard format letters (D, X, F, N, E, G, R, P, each with an optional precision) and custom patterns
// ("0", "#", ".", ",", "%", quoted literals, "\" escapes, ";" sections). Used by StringUtility::Format.
//
// Rounding: standard formats of floating-point values round the exact binary value, ties to even (so 1.125
// with F2 is "1.12"); custom patterns round the shortest 15-digit (7 for float) decimal form half away from
// zero, and integers, being exact, always round half away from zero ("0,.#" of 1050 is "1.1").
#include <cstdint>
#include <string>
#include <string_view>

class NumberFormat {
public:
    NumberFormat() = delete;

    /// `bits` is the width of the source type (8..64): hexadecimal shows negatives in two's complement of it.
    static std::string Integer(std::int64_t value, int bits, std::string_view format);
    static std::string Integer(std::uint64_t value, std::string_view format);
    /// `isFloat` selects the precision a float carries (round-trip digits and exponent threshold).
    static std::string Floating(double value, bool isFloat, std::string_view format);
};
