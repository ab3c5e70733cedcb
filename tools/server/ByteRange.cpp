/*
 * Checks and interprets the Range header in two separate steps. rangeHeaderWellFormed judges
 * syntax without knowing the body, while parseByteRange applies a single range to a body of known
 * size. A list of ranges can therefore pass the first and still yield the whole body from the
 * second.
 */
#include "tools/server/ByteRange.h"

#include <charconv>

namespace lt::server {

namespace {

// The whole text must be one number: "12x" fails on the end pointer, and a value beyond 64 bits on
// the error code.
bool parseNumber(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// True for an empty string, which the open forms "a-" and "-n" rely on.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

bool rangeHeaderWellFormed(std::string_view header) {
    constexpr std::string_view kUnit = "bytes=";
    if (header.substr(0, kUnit.size()) != kUnit) return false;
    std::string_view set = header.substr(kUnit.size());
    for (bool first = true;; first = false) {
        if (!first) {
            // Blanks are accepted after a comma but not directly after "bytes=".
            while (!set.empty() && (set.front() == ' ' || set.front() == '\t'))
                set.remove_prefix(1);
        }
        const size_t comma = set.find(',');
        const std::string_view item = set.substr(0, comma);
        const size_t dash = item.find('-');
        if (dash == std::string_view::npos) return false;
        const std::string_view a = item.substr(0, dash);
        const std::string_view b = item.substr(dash + 1);
        if (!allDigits(a) || !allDigits(b) || (a.empty() && b.empty())) return false;
        if (!a.empty() && !b.empty()) {
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            // Numbers too long to hold cannot describe a real range.
            if (!parseNumber(a, x) || !parseNumber(b, y) || x > y) return false;
        }
        if (comma == std::string_view::npos) return true;
        set.remove_prefix(comma + 1);
    }
}

ByteRange parseByteRange(std::string_view header, std::uint64_t size) {
    header = trim(header);
    constexpr std::string_view kUnit = "bytes=";
    if (header.substr(0, kUnit.size()) != kUnit) return {};
    const std::string_view rangeSet = trim(header.substr(kUnit.size()));
    if (rangeSet.find(',') != std::string_view::npos) return {};
    const size_t dash = rangeSet.find('-');
    if (dash == std::string_view::npos) return {};
    const std::string_view firstText = trim(rangeSet.substr(0, dash));
    const std::string_view lastText = trim(rangeSet.substr(dash + 1));

    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (firstText.empty()) {
        // Suffix form: the final n bytes.
        std::uint64_t n = 0;
        if (!parseNumber(lastText, n)) return {};
        if (n == 0 || size == 0) return {ByteRange::Kind::Unsatisfiable, 0, 0};
        // A suffix longer than the body means all of it; without the clamp, size - n would wrap
        // around.
        if (n > size) n = size;
        return {ByteRange::Kind::Partial, size - n, n};
    }
    if (!parseNumber(firstText, first)) return {};
    if (lastText.empty()) {
        // Avoids size - 1 wrapping for an empty body, which is then reported as unsatisfiable
        // below.
        last = size == 0 ? 0 : size - 1;
    } else if (!parseNumber(lastText, last) || last < first) {
        return {};
    }
    if (first >= size) return {ByteRange::Kind::Unsatisfiable, 0, 0};
    // An end past the body is cut back: "bytes=900-2000" of 1000 bytes gives first 900, last 999
    // and length 100.
    if (last >= size) last = size - 1;
    return {ByteRange::Kind::Partial, first, last - first + 1};
}

} // namespace lt::server
