/*
 * Formats integers and floating-point numbers by a format string, independent of the locale.
 * parseStandard decides the path: a letter with optional digits is a standard format, anything
 * else goes to custom, which picks a section and lets applyPattern fill it. In between, a number
 * mostly travels as a Decimal, whose digits can be scaled and rounded without binary error.
 * Integer passes on sign, magnitude and raw bits separately; Floating deals with NaN and the
 * infinities before it reads the format.
 */
#include "app/utility/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// A decimal number 0.d1d2d3... x 10^point, digits without leading or trailing zeros ("" is zero).
struct Decimal {
    // Kept when rounding leaves zero, so the writers also test isZero before they print a minus
    // sign.
    bool negative = false;
    std::string digits;
    // 1234 is "1234" with point 4, 1200 is "12" with point 4, and 0.05 is "5" with point -1.
    int point = 0;

    bool isZero() const { return digits.empty(); }

    void trim() {
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos) {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, first);
        // Only leading zeros move the point: "0050" with point 4 becomes "5" with point 2, still
        // 50.
        point -= static_cast<int>(first);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `fraction` digits after the point, rounding half away from zero.
    void roundTo(int fraction) {
        // Number of stored digits that survive. `fraction` may be negative, which rounds inside
        // the whole part: 12345 with -2 keeps 3 digits.
        const int keep = point + fraction;
        if (keep >= static_cast<int>(digits.size())) return;
        // The first digit lies at least two places beyond the last kept one, so the value is under
        // half a unit and becomes zero: 0.004 to one place.
        if (keep < 0) {
            digits.clear();
            point = 0;
            return;
        }
        // With keep 0 the first digit still decides: 0.07 to one place drops its digits, carries
        // and becomes 0.1.
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            // The carry ran past the first digit: 0.96 to one place turns "9" into "0", gains a
            // leading 1 and moves the point, giving 1.0.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[static_cast<std::size_t>(i)];
            }
        }
        trim();
    }

    // The digits of the whole part, at least one ("0").
    std::string whole() const {
        if (point <= 0) return "0";
        std::string w = digits.substr(0, static_cast<std::size_t>(point));
        // Puts back the trailing zeros that trim removed: "12" with point 4 gives "1200".
        w.resize(static_cast<std::size_t>(point), '0');
        return w;
    }

    // Exactly `n` digits after the point (the number must already be rounded to at most n).
    std::string fractionDigits(int n) const {
        std::string f;
        for (int i = 0; i < n; ++i) {
            // A negative index stands for the zeros between the point and the first digit: 0.05 to
            // two places gives "05".
            const int at = point + i;
            f += (at >= 0 && at < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(at)] : '0';
        }
        return f;
    }
};

Decimal fromMagnitude(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    // Set before trim, which drops trailing zeros without touching the point; a magnitude of 0
    // ends up with no digits.
    d.point = static_cast<int>(d.digits.size());
    d.trim();
    return d;
}

// Parses to_chars' scientific form "d.ddde+XX".
Decimal fromScientific(std::string_view s) {
    Decimal d;
    if (!s.empty() && s[0] == '-') {
        d.negative = true;
        s.remove_prefix(1);
    }
    const auto e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::string_view ex = s.substr(e + 1);
    // from_chars accepts a minus sign but not a plus sign.
    if (!ex.empty() && ex[0] == '+') ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    // The text has one digit before its point and Decimal has none, hence the extra one:
    // "1.25e+01" becomes "125" with point 2.
    d.point = exponent + 1;
    const bool neg = d.negative;
    d.trim();
    d.negative = neg;
    return d;
}

Decimal fromDouble(double v, std::optional<int> significant) {
    char buf[64];
    // The precision of to_chars counts digits after the point, one fewer than the significant
    // digits. Without a precision it writes the shortest text that reads back as the same value.
    const auto r = significant ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, *significant - 1)
                               : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    return fromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

std::string fixedDouble(double v, int precision) {
    // The largest double has 309 whole digits, so 350 covers them together with the sign and the
    // point.
    std::vector<char> buf(static_cast<std::size_t>(precision) + 350);
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, precision);
    return std::string(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
}

std::string group(std::string_view whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before a digit when the digits left, including it, are a multiple of three:
        // "1234567" gives "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// "-1234.50" with grouping becomes "-1,234.50".
std::string groupFixed(std::string_view fixed) {
    std::string sign;
    if (!fixed.empty() && fixed[0] == '-') {
        sign = "-";
        fixed.remove_prefix(1);
    }
    const auto dot = fixed.find('.');
    return sign + group(fixed.substr(0, dot)) + std::string(dot == std::string_view::npos ? "" : fixed.substr(dot));
}

std::string exponentText(int exponent, char letter, int minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    // minDigits is a minimum: exponent 5 with 3 digits gives "E+005", and longer exponents are
    // written in full.
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return std::string(1, letter) + (exponent < 0 ? "-" : "+") + digits;
}

// d.ddd with `decimals` digits (exactly, or at most when `trimZeros`), then the exponent.
std::string scientific(const Decimal& d, int decimals, bool trimZeros, char letter, int minExponentDigits) {
    std::string text = d.negative && !d.isZero() ? "-" : "";
    const std::string digits = d.isZero() ? "0" : d.digits;
    text += digits[0];
    std::string rest = digits.substr(1);
    if (trimZeros) {
        rest.erase(rest.find_last_not_of('0') + 1);
    } else {
        // Callers have already rounded to decimals + 1 significant digits, so this only pads with
        // zeros.
        rest.resize(static_cast<std::size_t>(decimals), '0');
    }
    if (!rest.empty()) text += "." + rest;
    return text + exponentText(d.isZero() ? 0 : d.point - 1, letter, minExponentDigits);
}

// General format: fixed for moderate exponents, otherwise scientific; never trailing zeros.
std::string general(const Decimal& d, int threshold, char letter) {
    const int exponent = d.isZero() ? 0 : d.point - 1;
    // 0.0001 has exponent -4 and stays fixed; 0.00001 has -5 and becomes "1E-05".
    if (exponent >= threshold || exponent <= -5) return scientific(d, 0, true, letter, 2);
    std::string text = d.negative && !d.isZero() ? "-" : "";
    text += d.whole();
    // Stored digits beyond the point: 12.5 has one, while 1200 gives a negative count and prints
    // no point.
    const int fraction = static_cast<int>(d.digits.size()) - d.point;
    if (fraction > 0) text += "." + d.fractionDigits(fraction);
    return text;
}

struct Standard {
    char letter;
    int precision; // -1 when none was written
};

// A standard format is one letter and up to nine digits; anything else is a custom pattern.
std::optional<Standard> parseStandard(std::string_view f) {
    if (f.empty() || !((f[0] >= 'A' && f[0] <= 'Z') || (f[0] >= 'a' && f[0] <= 'z')) || f.size() > 10)
        return std::nullopt;
    int precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (char c : f.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            // At most nine digits get here, so the value fits an int.
            precision = precision * 10 + (c - '0');
        }
    }
    // Bounds the padding and the buffers that are sized from the precision.
    if (precision > 100000) throw std::invalid_argument("NumberFormat: precision out of range");
    return Standard{f[0], precision};
}

// Never returns, so the switches can end in it without a return value.
[[noreturn]] void badFormat(std::string_view f) {
    throw std::invalid_argument("NumberFormat: format \"" + std::string(f) + "\" does not apply to this number");
}

// ---- custom patterns --------------------------------------------------------------------------------------

std::vector<std::string_view> sections(std::string_view f) {
    // Splits at each ';' that is neither quoted nor escaped. The pieces are views into `f`, which
    // must outlive them.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    // Added even when empty, so there is a first section for custom to fall back on.
    out.push_back(f.substr(start));
    return out;
}

// What one section asks for, collected by analyse before any output, because scaling, rounding and
// padding depend on the whole section.
struct Pattern {
    int wholePlaceholders = 0;
    int minWhole = 0;      // placeholders from the first '0' to the point
    bool grouping = false; // a ',' between whole-part placeholders
    // Commas right before the point or the end of the section; each divides by 1000.
    int scaleThousands = 0;
    bool hasPoint = false;
    int maxFraction = 0;
    int minFraction = 0;
    int percent = 0;
};

Pattern analyse(std::string_view s) {
    Pattern p;
    // What a comma means is known only later: a following placeholder makes it grouping ("#,##0"),
    // the point or the end makes it scaling ("0,," divides by a million).
    int pendingCommas = 0;
    bool inFraction = false;
    int firstZero = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const auto end = s.find(c, i + 1);
            i = end == std::string_view::npos ? s.size() : end;
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                ++p.maxFraction;
                // The last '0' sets the minimum, and a '#' before it counts as required: ".0#0"
                // needs three digits.
                if (c == '0') p.minFraction = p.maxFraction;
            } else {
                if (pendingCommas > 0) p.grouping = true;
                pendingCommas = 0;
                // Placeholders from the first '0' onwards are required: "#0#" gives minWhole 2.
                if (c == '0' && firstZero < 0) firstZero = p.wholePlaceholders;
                ++p.wholePlaceholders;
            }
        } else if (c == ',' && !inFraction) {
            if (p.wholePlaceholders > 0) ++pendingCommas;
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            p.hasPoint = true;
            p.scaleThousands = pendingCommas;
            pendingCommas = 0;
        } else if (c == '%') {
            ++p.percent;
        }
    }
    if (!inFraction) p.scaleThousands = pendingCommas;
    p.minWhole = firstZero < 0 ? 0 : p.wholePlaceholders - firstZero;
    return p;
}

std::string applyPattern(Decimal d, std::string_view s, bool writeSign) {
    const Pattern p = analyse(s);
    // Scaling only moves the point: 0.25 with "0%" goes from point 0 to 2 and prints "25%". Zero
    // must keep point 0, or whole() would return extra zeros.
    if (!d.isZero()) d.point += 2 * p.percent - 3 * p.scaleThousands;
    d.roundTo(p.maxFraction);

    // Below one the whole part is empty, so "#.##" writes 0.5 as ".5"; the padding below supplies
    // the zero for "0.##".
    std::string whole = d.point > 0 ? d.whole() : "";
    if (static_cast<int>(whole.size()) < p.minWhole)
        whole.insert(0, static_cast<std::size_t>(p.minWhole) - whole.size(), '0');
    std::string fraction = d.fractionDigits(p.maxFraction);
    // Drops optional zeros down to the required count: 1.5 with "0.0##" goes from "500" to "5".
    while (static_cast<int>(fraction.size()) > p.minFraction && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    // Tested after rounding, so -0.4 with "0" prints "0" without a sign.
    std::string out = writeSign && d.negative && !d.isZero() ? "-" : "";
    // Surplus digits all come out at the first placeholder: 12345 with "0-00" gives "123-45". When
    // negative, that many leading placeholders stay blank.
    const int extra = static_cast<int>(whole.size()) - p.wholePlaceholders;
    const auto emitWhole = [&](int j) {
        out += whole[static_cast<std::size_t>(j)];
        const int remaining = static_cast<int>(whole.size()) - 1 - j;
        if (p.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    };
    int wholeSeen = 0;
    int fractionSeen = 0;
    bool inFraction = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\\') {
            if (i + 1 < s.size()) out += s[++i];
        } else if (c == '\'' || c == '"') {
            const auto end = s.find(c, i + 1);
            const auto stop = end == std::string_view::npos ? s.size() : end;
            out += s.substr(i + 1, stop - i - 1);
            i = stop;
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                if (fractionSeen < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(fractionSeen)];
                ++fractionSeen;
            } else {
                if (wholeSeen == 0)
                    for (int j = 0; j < extra; ++j) emitWhole(j);
                const int j = extra + wholeSeen;
                if (j >= 0) emitWhole(j);
                ++wholeSeen;
            }
        } else if (c == ',' && !inFraction) {
            // grouping or scaling marker, never printed
        } else if (c == '.' && !inFraction) {
            inFraction = true;
            // The point is left out when no fraction digits remain: 3 with "0.##" prints "3".
            if (!fraction.empty()) out += '.';
        } else {
            out += c;
        }
    }
    return out;
}

std::string custom(Decimal d, std::string_view f) {
    const auto parts = sections(f);
    if (parts.size() >= 3 && d.isZero() && !parts[2].empty()) return applyPattern(d, parts[2], false);
    // A negative number in its own section loses its sign, as the section shows it: -5 with
    // "0;(0)" gives "(5)". An empty section falls back to the first.
    if (parts.size() >= 2 && d.negative && !d.isZero() && !parts[1].empty()) {
        d.negative = false;
        return applyPattern(d, parts[1], false);
    }
    return applyPattern(d, parts[0], true);
}

// Hexadecimal uses bitsForHex, the two's complement bits at the original width; the other formats
// use the magnitude and the sign.
std::string integerText(bool negative, std::uint64_t magnitude, std::uint64_t bitsForHex, std::string_view f) {
    const Decimal d = fromMagnitude(magnitude, negative);
    const std::string sign = negative && magnitude != 0 ? "-" : "";
    const auto standard = parseStandard(f);
    if (f.empty()) return sign + std::to_string(magnitude);
    if (!standard) return custom(d, f);
    const int prec = standard->precision;
    switch (standard->letter) {
    case 'D':
    case 'd': {
        std::string digits = std::to_string(magnitude);
        // The sign does not count towards the width: -5 with "D3" gives "-005".
        if (static_cast<int>(digits.size()) < prec) digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
        return sign + digits;
    }
    case 'X':
    case 'x': {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, bitsForHex, 16);
        std::string digits(buf, static_cast<std::size_t>(r.ptr - buf));
        // to_chars writes lower-case letters. No sign is added, since the bits carry it: an 8-bit
        // -1 gives "FF".
        if (standard->letter == 'X')
            for (char& c : digits) c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
        if (static_cast<int>(digits.size()) < prec) digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
        return digits;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = prec < 0 ? 2 : prec;
        std::string whole = std::to_string(magnitude);
        if (standard->letter == 'N' || standard->letter == 'n') whole = group(whole);
        // An integer has no fraction, so the zeros are appended without going through Decimal.
        return sign + whole + (decimals > 0 ? "." + std::string(static_cast<std::size_t>(decimals), '0') : "");
    }
    case 'P':
    case 'p': {
        Decimal scaled = d;
        // Moving the point by two multiplies by 100: 5 gives "500.00 %".
        if (!scaled.isZero()) scaled.point += 2;
        const int decimals = prec < 0 ? 2 : prec;
        return sign + group(scaled.whole()) + (decimals > 0 ? "." + scaled.fractionDigits(decimals) : "") + " %";
    }
    case 'E':
    case 'e': {
        Decimal r = d;
        const int decimals = prec < 0 ? 6 : prec;
        // Keeps decimals + 1 significant digits wherever the point is: 12345 with "E2" rounds to
        // "123" and prints "1.23E+004".
        if (!r.isZero()) r.roundTo(decimals - r.point + 1);
        return scientific(r, decimals, false, standard->letter, 3);
    }
    case 'G':
    case 'g': {
        Decimal r = d;
        if (prec > 0 && !r.isZero()) r.roundTo(prec - r.point);
        // A 64-bit integer has at most 20 digits, so exponent 19 stays below the default threshold
        // and the number is written in full.
        return general(r, prec > 0 ? prec : 20, standard->letter == 'g' ? 'e' : 'E');
    }
    default: badFormat(f);
    }
}

} // namespace

std::string NumberFormat::Integer(std::int64_t value, int bits, std::string_view format) {
    const bool negative = value < 0;
    // Negated as unsigned because the smallest 64-bit value has no positive counterpart; this
    // yields its magnitude, 2 to the power 63.
    const std::uint64_t magnitude = negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    // Shifting a 64-bit value by 64 is undefined, so the full width gets its own case. The mask
    // removes the sign extension: -1 from 8 bits becomes 255.
    const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << bits) - 1);
    return integerText(negative, magnitude, static_cast<std::uint64_t>(value) & mask, format);
}

std::string NumberFormat::Integer(std::uint64_t value, std::string_view format) {
    return integerText(false, value, value, format);
}

std::string NumberFormat::Floating(double value, bool isFloat, std::string_view format) {
    // These values have no digits to format and return before the format is read, so even an
    // unsuitable format does not throw for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const int roundTripThreshold = isFloat ? 7 : 15;
    // A float's shortest round-trip text comes from the float itself, not from its widened double.
    const auto shortest = [&] {
        if (!isFloat) return fromDouble(value, std::nullopt);
        char buf[64];
        // 0.1f gives "0.1" here; widened to double first, it would give 0.10000000149011612.
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific);
        return fromScientific(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    };
    if (format.empty()) return general(shortest(), roundTripThreshold, 'E');
    const auto standard = parseStandard(format);
    // Custom patterns round from 7 or 15 significant digits, standard ones from the exact binary
    // value: the double 2.675 gives "2.68" with "0.00" but "2.67" with "F2".
    if (!standard) return custom(fromDouble(value, isFloat ? 7 : 15), format);
    const int prec = standard->precision;
    switch (standard->letter) {
    case 'F':
    case 'f': return fixedDouble(value, prec < 0 ? 2 : prec);
    case 'N':
    case 'n': return groupFixed(fixedDouble(value, prec < 0 ? 2 : prec));
    case 'P':
    case 'p': return groupFixed(fixedDouble(value * 100, prec < 0 ? 2 : prec)) + " %";
    case 'E':
    case 'e': {
        const int decimals = prec < 0 ? 6 : prec;
        // One digit stands before the point, hence decimals + 1 significant digits.
        return scientific(fromDouble(value, decimals + 1), decimals, false, standard->letter, 3);
    }
    case 'R':
    case 'r': return general(shortest(), roundTripThreshold, 'E');
    case 'G':
    case 'g': {
        const char letter = standard->letter == 'g' ? 'e' : 'E';
        // "G" and "G0" both mean the shortest text that reads back as the same value.
        if (prec <= 0) return general(shortest(), roundTripThreshold, letter);
        return general(fromDouble(value, prec), prec, letter);
    }
    // Integer-only letters such as D and X end here and throw.
    default: badFormat(format);
    }
}
