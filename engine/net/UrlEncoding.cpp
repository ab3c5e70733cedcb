/*
 * Turns text and key/value fields into percent-encoded strings; encoding keys and values
 * separately keeps a '&' or '=' inside them from reading as a separator.
 */
#include "engine/net/UrlEncoding.h"

namespace lt {

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that the shift below stays within kHex: byte 0xE9 becomes "%E9".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string formEncode(const HttpFields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Empty only before the first pair, since even an empty key and value write '='.
        if (!out.empty()) out += '&';
        out += percentEncode(key);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

} // namespace lt
