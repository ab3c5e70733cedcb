/*
 * Splits a raw query into ordered key and value pairs, decoding each side only after the
 * separators have been found.
 */
#include "tools/server/QueryString.h"

namespace lt::server {

namespace {

// Returns -1 for a character that is no hex digit, which makes the decoder keep the "%" as text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string decodeQueryComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, the byte for "/".
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> parseQuery(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const size_t eq = piece.find('=');
            // "a&b=1=2" yields ("a", "") and ("b", "1=2"); empty pieces, as in "a&&b", yield
            // nothing.
            if (eq == std::string_view::npos)
                pairs.emplace_back(decodeQueryComponent(piece), std::string());
            else
                pairs.emplace_back(decodeQueryComponent(piece.substr(0, eq)),
                                   decodeQueryComponent(piece.substr(eq + 1)));
        }
        // After the last piece this is size + 1, which ends the loop.
        start = end + 1;
    }
    return pairs;
}

} // namespace lt::server
