/*
 * Checks names byte by byte, without allocating. The two checks are independent: isSafeEntryName
 * looks at length, forbidden bytes and path segments but lets bytes from 0x80 up through, while
 * isValidUtf8 judges only the encoding and accepts an empty text.
 */
#include "engine/assets/EntryName.h"

#include "engine/assets/BundleLimits.h"

namespace lt {

bool isSafeEntryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxEntryNameBytes) return false;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // A colon covers "C:x" drive paths and alternate data streams; a backslash is a separator on
        // Windows even inside a name that looks relative here.
        if (u < 0x20 || u == 0x7F || c == '\\' || c == ':') return false;
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is noticed: for "a/" start becomes 2, equal to the
    // size, and the empty last segment is refused. A leading or doubled slash fails the same way.
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? name.size() : slash;
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len = 0;
        unsigned lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;      // overlong
            else if (c == 0xED) hi = 0x9F; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;      // overlong
            else if (c == 0xF4) hi = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails here, before the loop below could read
        // past it.
        if (i + static_cast<std::size_t>(len) > text.size()) return false;
        for (int k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return false;
        }
        i += static_cast<std::size_t>(len);
    }
    return true;
}

} // namespace lt
